/*
 * Fits a box's font to its text by attaching a helper object to the box. The helper listens for
 * text changes, resizes and shows, measures the room inside the box, and asks fittingPointSize for
 * the size to use. It starts from the font recorded at attachment each time, so repeated shrinking
 * does not add up and a short text regains the full size.
 */
#include "shell/forms/WholeText.h"

#include "platform/widgets/FontFit.h"
#include "platform/widgets/RichTextView.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>

namespace velkari {
namespace {

constexpr int LineEditMargin = 2; // QLineEdit keeps this much blank on each side of its text

// Text width left after frame, text margins and the built-in blanks: a contents width of 46
// without text margins leaves 46 - 4 = 42.
int lineEditRoom(const QLineEdit& box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins text = box.textMargins();
    return contents.width() - text.left() - text.right() - 2 * LineEditMargin;
}

// A viewport 56 wide with a document margin of 1 leaves 56 - 2 - 1 = 53.
int richTextRoom(const RichTextView& box)
{
    // One pixel stays for the caret at the end of the line.
    return box.viewport()->width() - 2 * qRound(box.document()->documentMargin()) - 1;
}

// Owned by its box as a QObject child, so box_ stays valid as long as the fitter handles events.
class TextFitter : public QObject {
public:
    explicit TextFitter(QWidget* box) : QObject(box), box_(box), font_(box->font())
    {
        box->installEventFilter(this);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            connect(line, &QLineEdit::textChanged, this, &TextFitter::fit);
        else if (auto* rich = qobject_cast<RichTextView*>(box))
            connect(rich->document(), &QTextDocument::contentsChanged, this, &TextFitter::fit);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Either event can change the room without any change of text.
        if (watched == box_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        QString text;
        int room = 0;
        if (auto* line = qobject_cast<QLineEdit*>(box_)) {
            text = line->text();
            room = lineEditRoom(*line);
        } else if (auto* rich = qobject_cast<RichTextView*>(box_)) {
            text = rich->toPlainText();
            room = richTextRoom(*rich);
        }
        if (font_.pointSizeF() <= 0)
            return; // a font given in pixels keeps its size
        QFont font = font_;
        font.setPointSizeF(fittingPointSize(font_, text, room));
        // Sets the font only when it differs, so a fit that changes nothing causes no new font
        // change.
        if (box_->font() != font)
            box_->setFont(font);
    }

    QWidget* box_;
    QFont font_;
};

} // namespace

qreal fittingPointSize(const QFont& font, const QString& text, int room)
{
    return shrunkPointSize(font, font.pointSizeF(),
                           [&](const QFont& trial) { return QFontMetricsF(trial).horizontalAdvance(text) <= room; });
}

// Call it once per box, after the font is final: a second fitter would record a possibly shrunk
// font as the full size. Null is ignored.
void keepTextWhole(QWidget* box)
{
    if (box)
        new TextFitter(box);
}

} // namespace velkari
