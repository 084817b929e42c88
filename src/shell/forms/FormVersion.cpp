#include "shell/forms/FormVersion.h"

#include "core/ELM327_Info.h"
#include "platform/Desktop.h"
#include "resources/ResourcePictures.h"

#include <QLabel>
#include <QMouseEvent>

namespace velkari {
namespace {

QLabel* centredLine(QWidget* parent, const char* name, const QColor& colour, int top, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // The left edge of 4 and width of 304 leave an equal margin of 4 in the 312-pixel window.
    label->setGeometry(4, top, 304, height);
    return label;
}

} // namespace

FormVersion::FormVersion(const ELM327_Info& device, QWidget* owner)
    : PopupWindow(owner, Qt::Tool), device_(device)
{
    setObjectName(QStringLiteral("FormVersion"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 64));
    setPalette(palette);
    setFixedSize(312, 213);

    Lb_App_Title = centredLine(this, "Lb_App_Title", Qt::white, 36, 28);
    QFont title = Lb_App_Title->font();
    title.setPointSizeF(14);
    title.setBold(true);
    Lb_App_Title->setFont(title);
    Lb_copylight = centredLine(this, "Lb_copylight", Qt::white, 88, 18);
    Lb_URL = centredLine(this, "Lb_URL", QColor(128, 128, 255), 112, 18);
    Lb_URL->setCursor(Qt::PointingHandCursor);
    QFont link = Lb_URL->font();
    link.setUnderline(true);
    Lb_URL->setFont(link);

    Img_OK = new QLabel(this);
    Img_OK->setObjectName(QStringLiteral("Img_OK"));
    Img_OK->setGeometry((312 - 80) / 2, 166, 80, 24);
    Lb_OK = new QLabel(QStringLiteral("OK"), this);
    Lb_OK->setObjectName(QStringLiteral("Lb_OK"));
    Lb_OK->setAlignment(Qt::AlignCenter);
    // Created after the picture, the caption lies on top of it with the same rectangle, so both
    // are registered as OK controls below.
    Lb_OK->setGeometry(Img_OK->geometry());
    Lb_OK->setCursor(Qt::PointingHandCursor);

    // Load step: it runs once; later showings reuse what it set.
    Img_OK->setPixmap(LoadResPicture(201));
    setWindowTitle(device_.Application_title);
    // Reads back the title set just above, so the heading and the window title show the same text.
    Lb_App_Title->setText(windowTitle());
    Lb_copylight->setText(device_.Copy_light);
    Lb_URL->setText(device_.Homepage_URL);

    addDragHandle(Lb_App_Title);
    addDragHandle(Lb_copylight);
    addOkControl(Lb_OK);
    addOkControl(Img_OK);
    Lb_URL->installEventFilter(this);
}

bool FormVersion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lb_URL && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The link has no failure report: an address the desktop cannot open does nothing.
        Desktop::open(device_.Homepage_URL);
        // The press is consumed here, so PopupWindow does not see it; other buttons and other
        // events go on to the base class.
        return true;
    }
    return PopupWindow::eventFilter(watched, event);
}

} // namespace velkari
