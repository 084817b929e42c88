/*
 * Builds a fixed-size help window once and reuses it: callers hand in a text, which replaces the
 * previous one, and OK merely hides the window. The owner is not the Qt parent; it is kept only to
 * set the stacking order at each show.
 */
#include "shell/forms/FormHelp.h"

#include "platform/SystemFonts.h"
#include "platform/widgets/WindowPlacement.h"
#include "core/ELM327_Info.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkari {

FormHelp::FormHelp(const ELM327_Info& device, QWidget* owner)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
                           | Qt::MSWindowsFixedSizeDialogHint),
      owner_(owner)
{
    setObjectName(QStringLiteral("FormHelp"));
    setFixedSize(434, 306);
    setFont(systemWindowFont());
    setWindowTitle(device.Application_title);

    TB_View = new QPlainTextEdit(this);
    TB_View->setObjectName(QStringLiteral("TB_View"));
    TB_View->setReadOnly(true);
    TB_View->setFrameShape(QFrame::NoFrame);
    TB_View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Bt_Close = new QPushButton(QStringLiteral("OK"), this);
    Bt_Close->setObjectName(QStringLiteral("Bt_Close"));
    Bt_Close->setFixedWidth(88);
    // Hiding keeps the widget and its text alive, so a later showText works on the same window.
    connect(Bt_Close, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(TB_View, 1);
    layout->addWidget(Bt_Close, 0, Qt::AlignHCenter);

    // Load step: top left of the screen, size unchanged.
    moveToTopLeftOfScreen(this);
}

void FormHelp::showEvent(QShowEvent* event)
{
    // Repeated at every show, since the window is hidden and shown again during its life.
    keepInFrontOf(this, owner_);
    QWidget::showEvent(event);
}

void FormHelp::showText(const QString& text)
{
    show();
    raise();
    // setPlainText discards the old contents, so texts never accumulate from one call to the next.
    TB_View->setPlainText(text);
}

} // namespace velkari
