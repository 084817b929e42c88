/*
 * Builds the display boxes of a meter from read-only widgets that never take the focus.
 * captionedMeter makes a holder widget with a grid and a caption, and addMeterBoxes fills two grid
 * columns: the value box, then a column with the two extremes. Boxes are created without a parent
 * here and pass to the widget that owns the grid. Each box gets its font before keepTextWhole is
 * called, because that call records the current font as the size to return to.
 */
#include "shell/forms/MeterBoxes.h"

#include "platform/widgets/ControlArray.h"
#include "platform/widgets/RichTextView.h"
#include "shell/forms/WholeText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QVBoxLayout>

namespace velkari {
namespace {

constexpr int kValueHeight = 29;
// Fixed width of both extreme boxes, so only the value box can grow.
constexpr int kMaxMinWidth = 46;

void setTextColour(QWidget* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, colour);
    box->setPalette(palette);
}

RichTextView* lockedRichBox(const QString& name, QWidget* parent)
{
    auto* box = new RichTextView(parent);
    box->setObjectName(name);
    box->setLocked(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->document()->setDocumentMargin(0);
    // The alignment goes into the document's default option rather than into one paragraph, so
    // texts set later are right-aligned too.
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    box->document()->setDefaultTextOption(option);
    box->setFocusPolicy(Qt::NoFocus);
    // A scroll area asks for 70 pixels; a meter box is only as wide as its layout gives it.
    box->setMinimumSize(8, 8);
    return box;
}

} // namespace

QWidget* makeLockedBox(const QString& name, const QString& text, QWidget* parent)
{
    // The name's prefix alone picks the kind of box; a name without "RTB_" gives a line edit,
    // whatever else it starts with.
    if (name.startsWith(QLatin1String("RTB_"))) {
        RichTextView* box = lockedRichBox(name, parent);
        box->setText(text);
        return box;
    }
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setFocusPolicy(Qt::NoFocus);
    box->setTextMargins(0, 0, 0, 0);
    return box;
}

RichTextView* addMeterBoxes(QGridLayout* grid, int row, int column, const MeterNames& names)
{
    RichTextView* value = lockedRichBox(controlArrayName(names.value, names.element), nullptr);
    value->setFrameShape(QFrame::StyledPanel);
    value->document()->setDocumentMargin(1);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(16);
    value->setFont(verdana);
    value->setText(QStringLiteral("---"));
    value->setFixedHeight(kValueHeight);
    value->setMinimumWidth(56);
    // Must follow setFont: the fitter takes Verdana 16 as the full size, and shrinks from there
    // when a value is too wide.
    keepTextWhole(value);

    auto* column2 = new QVBoxLayout;
    column2->setContentsMargins(0, 0, 0, 0);
    column2->setSpacing(1);
    const struct {
        const QString& name;
        QColor colour;
    } sides[] = {{names.maximum, QColor(192, 0, 0)}, {names.minimum, QColor(0, 0, 255)}};
    for (const auto& side : sides) {
        QWidget* box = makeLockedBox(controlArrayName(side.name, names.element), QStringLiteral("---"));
        QFont small = box->font();
        small.setPointSize(8);
        box->setFont(small);
        setTextColour(box, side.colour);
        // Each box is (29 - 1) / 2 = 14 high, so two boxes and the 1 pixel of spacing add up to
        // the 29 of the value box.
        box->setFixedSize(kMaxMinWidth, (kValueHeight - 1) / 2);
        keepTextWhole(box);
        column2->addWidget(box);
    }
    grid->addWidget(value, row, column);
    grid->addLayout(column2, row, column + 1);
    return value;
}

QWidget* captionedMeter(const QString& captionName, const QString& caption, const MeterNames& names)
{
    auto* meter = new QWidget;
    auto* grid = new QGridLayout(meter);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(0);
    auto* label = new QLabel(caption);
    label->setObjectName(controlArrayName(captionName, names.element));
    grid->addWidget(label, 0, 0, 1, 2);
    addMeterBoxes(grid, 1, 0, names);
    // Extra width goes to the value column; the column of extremes stays at its fixed width.
    grid->setColumnStretch(0, 1);
    return meter;
}

} // namespace velkari
