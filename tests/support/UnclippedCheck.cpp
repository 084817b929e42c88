/*
 * Walks the visible widgets of a window and compares the room each text has with the room its font
 * needs. clippedTexts sends the window and its descendants through checkWidget, which measures the
 * layout and position first and then picks the check for the kind of control. The checks report
 * through Faults, which appends to the caller's list. clippedTextsOnEveryTab repeats the walk with
 * each tab page in front, since widgets on a hidden page are not visible and would be passed over.
 */
#include "UnclippedCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>

namespace velkari::test {
namespace {

constexpr int NeighbourGap = 2; // blank pixels a text keeps from the control beside it

// Keeps a reference to the caller's list, which must outlive it.
class Faults {
public:
    explicit Faults(QStringList& lines) : lines_(lines) {}
    // An exact fit passes: 64 px in a room of 64 adds nothing, 65 px adds a line.
    void need(const QWidget* w, const char* what, int needed, int room)
    {
        if (needed > room)
            lines_ << QStringLiteral("%1 %2: %3 %4 px, room %5")
                          .arg(nameOf(w), QString::fromLatin1(w->metaObject()->className()), QString::fromLatin1(what))
                          .arg(needed)
                          .arg(room);
    }
    void fault(const QWidget* w, const QString& text)
    {
        lines_ << nameOf(w) + u' ' + QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(": ") + text;
    }

private:
    // Falls back from the object name to the caption, so that an unnamed label or button can still
    // be found from the fault line.
    static QString nameOf(const QWidget* w)
    {
        if (!w->objectName().isEmpty())
            return w->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(w))
            return u'"' + label->text() + u'"';
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            return u'"' + button->text() + u'"';
        return QStringLiteral("(unnamed)");
    }
    QStringList& lines_;
};

// Takes the text by value, so the mnemonic marks vanish from the copy and not from the widget.
QString shown(QString text)
{
    return text.remove(u'&');
}

// The contents of a scroll area are children of its viewport, so the area is two steps up. Its
// scroll bars are not under the viewport and do not count as scrolled.
bool insideScrollArea(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    const auto* area = parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

// What a control draws must lie inside every container around it, up to the window or a scrolled
// view; a bare container draws nothing of its own, and its children answer for themselves.
void checkInsideContainers(const QWidget& w, Faults& faults)
{
    // The meta object is compared because a cast to QWidget would succeed for every control. A
    // plain widget that fills its background does draw, so it is checked.
    if (w.metaObject() == &QWidget::staticMetaObject && !w.autoFillBackground())
        return;
    QRect drawn = w.rect();
    for (const QWidget* inner = &w; !inner->isWindow() && inner->parentWidget(); inner = inner->parentWidget()) {
        if (insideScrollArea(inner))
            return;
        // Moves the rectangle into the parent's coordinates: a control at (10, 5) in a panel at
        // (100, 0) is at (10, 5) in the first round and (110, 5) in the second.
        drawn.translate(inner->pos());
        const QWidget* outer = inner->parentWidget();
        if (!outer->rect().contains(drawn)) {
            faults.fault(&w, QStringLiteral("reaches out of ") + outer->objectName() + u' '
                                 + QString::fromLatin1(outer->metaObject()->className()));
            // The nearest container left is enough; the ones further out would repeat the same
            // fault.
            return;
        }
    }
}

// A label's text must not touch a control that stands beside it on the same line.
void checkNeighbours(const QLabel& label, const QRect& textInParent, Faults& faults)
{
    for (const QObject* object : label.parentWidget()->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        // A sibling that encloses the label, such as a frame behind it, is not beside it.
        if (!sibling || sibling == &label || !sibling->isVisible() || sibling->geometry().contains(label.geometry()))
            continue;
        const QRect other = sibling->geometry();
        // Rows shared by text and sibling, less one, as bottom() is inclusive. Text in rows 10 to
        // 21 against a sibling from row 14 down to 33 gives 7, at least half of 12, so they share
        // a line. Controls above or below give a negative number and are skipped.
        const int overlap = std::min(other.bottom(), textInParent.bottom()) - std::max(other.top(), textInParent.top());
        if (overlap < textInParent.height() / 2)
            continue;
        // Text in columns 10 to 39 is widened to 8 to 41, so a control starting at 41 is a fault
        // and one at 42 is not.
        if (textInParent.adjusted(-NeighbourGap, 0, NeighbourGap, 0).intersects(other))
            faults.fault(&label, QStringLiteral("text runs into ") + sibling->objectName()
                                     + QString::fromLatin1(sibling->metaObject()->className()));
    }
}

void checkLabel(const QLabel& label, Faults& faults)
{
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return;
    const QFontMetrics fm(label.font());
    const int margin = label.margin();
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    if (label.wordWrap()) {
        // Wrapped text adapts to the width, so the height it needs at the present width is what
        // can fall short.
        faults.need(&label, "wrapped text height", label.heightForWidth(label.width()), label.height());
        return;
    }
    const QSize text = fm.size(Qt::TextShowMnemonic, label.text());
    faults.need(&label, "text width", text.width(), room.width());
    // Allows at most one font height per line: with a font height of 15 and one line break the
    // text needs no more than 30 px.
    faults.need(&label, "text height", std::min(text.height(), fm.height() * (1 + int(label.text().count(u'\n')))),
                room.height());
    // Places the text where the alignment puts it, so the empty part of a wide label may lie near
    // a neighbour without a fault. The shift by pos() gives the parent's coordinates, in which the
    // siblings' geometry is given.
    const QRect drawn = QStyle::alignedRect(label.layoutDirection(), label.alignment(), text, room);
    checkNeighbours(label, drawn.translated(label.pos()), faults);
}

void checkButton(const QAbstractButton& button, Faults& faults)
{
    const QString text = shown(button.text());
    if (text.isEmpty())
        return;
    const QFontMetrics fm(button.font());
    faults.need(&button, "text height", fm.height(), button.height());
    const bool check = qobject_cast<const QCheckBox*>(&button) != nullptr;
    if (check || qobject_cast<const QRadioButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        // The style says what is left beside the indicator, which the full button width would
        // ignore.
        const QRect contents = button.style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, &button);
        faults.need(&button, "text width", fm.horizontalAdvance(text), contents.width());
    } else {
        // A push button keeps 8 px beyond its caption: 40 px of text needs a width of 48.
        faults.need(&button, "text width", fm.horizontalAdvance(text) + 8, button.width());
    }
}

void checkLineEdit(const QLineEdit& box, const QSet<QString>& scrolling, Faults& faults)
{
    const QFontMetrics fm(box.font());
    faults.need(&box, "text height", fm.height(), box.height());
    // Only the width check is waived for empty and scrolling boxes; the height has been checked by
    // now.
    if (box.text().isEmpty() || scrolling.contains(box.objectName()))
        return;
    QStyleOptionFrame option;
    option.initFrom(&box);
    // initFrom leaves the line width unset, and the style takes the frame off the contents by it.
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    // QLineEdit keeps two blank pixels on either side of its text.
    faults.need(&box, "text width", fm.horizontalAdvance(box.text()), contents.width() - margins.left() - margins.right() - 4);
}

void checkOneLineTextEdit(const QTextEdit& box, Faults& faults)
{
    // A wrapping edit breaks its text to fit, so it has no single line to measure.
    if (box.lineWrapMode() != QTextEdit::NoWrap || box.toPlainText().isEmpty())
        return;
    const QTextDocument& doc = *box.document();
    // Fractions are rounded up: a text of 63.2 px needs 64.
    faults.need(&box, "text width", qCeil(doc.idealWidth() + doc.documentMargin()), box.viewport()->width());
    faults.need(&box, "text height", qCeil(doc.size().height()), box.viewport()->height());
}

void checkComboBox(const QComboBox& box, Faults& faults)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    // The edit field's rectangle depends on these two, which initFrom does not fill in.
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    const QFontMetrics fm(box.font());
    // The user may choose any entry: the widest one must show whole.
    int widest = fm.horizontalAdvance(box.currentText());
    for (int i = 0; i < box.count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(box.itemText(i)));
    faults.need(&box, "widest entry", widest + 4, field.width());
    faults.need(&box, "text height", fm.height(), field.height());
}

void checkWidget(const QWidget& w, const QSet<QString>& scrolling, Faults& faults)
{
    // Stands before the return for windows, so the window's own layout is measured as well.
    if (const QLayout* layout = w.layout()) {
        faults.need(&w, "layout width", layout->minimumSize().width(), w.width());
        faults.need(&w, "layout height", layout->minimumSize().height(), w.height());
    }
    // A window has no container to reach out of. Past this point a parent exists, which
    // checkNeighbours relies on.
    if (w.isWindow() || !w.parentWidget())
        return;
    checkInsideContainers(w, faults);
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        checkLabel(*label, faults);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
        checkButton(*button, faults);
    else if (const auto* line = qobject_cast<const QLineEdit*>(&w))
        checkLineEdit(*line, scrolling, faults);
    else if (const auto* edit = qobject_cast<const QTextEdit*>(&w))
        checkOneLineTextEdit(*edit, faults);
    else if (const auto* combo = qobject_cast<const QComboBox*>(&w))
        checkComboBox(*combo, faults);
    // Separate from the chain above, which has no branch for group boxes, tab bars or menu bars.
    if (const auto* box = qobject_cast<const QGroupBox*>(&w); box && !box->title().trimmed().isEmpty())
        faults.need(box, "title width", QFontMetrics(box->font()).horizontalAdvance(box->title()) + 8, box->width());
    if (const auto* bar = qobject_cast<const QTabBar*>(&w)) {
        for (int i = 0; i < bar->count(); ++i)
            faults.need(bar, "tab caption width", bar->fontMetrics().horizontalAdvance(shown(bar->tabText(i))),
                        bar->tabRect(i).width());
    }
    if (const auto* bar = qobject_cast<const QMenuBar*>(&w)) {
        for (QAction* action : bar->actions())
            if (action->isVisible())
                faults.need(bar, "menu caption width", bar->fontMetrics().horizontalAdvance(shown(action->text())),
                            bar->actionGeometry(action).width());
    }
}

} // namespace

QStringList clippedTexts(const QWidget& window, const QSet<QString>& scrolling)
{
    QStringList lines;
    Faults faults(lines);
    checkWidget(window, scrolling, faults);
    // findChildren also returns widgets in child dialogs; these have another window() and are left
    // out.
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible() && w->window() == &window)
            checkWidget(*w, scrolling, faults);
    return lines;
}

QStringList clippedTextsOnEveryTab(QWidget& window, const QSet<QString>& scrolling)
{
    // This pass includes the pages in front at the start, so their faults are listed without a tab
    // name and are not repeated below.
    const QStringList outsideTabs = clippedTexts(window, scrolling);
    QStringList lines = outsideTabs;
    for (QTabWidget* panel : window.findChildren<QTabWidget*>()) {
        const int shownBefore = panel->currentIndex();
        for (int tab = 0; tab < panel->count(); ++tab) {
            panel->setCurrentIndex(tab);
            // Lets the new page be laid out before it is measured.
            QCoreApplication::processEvents();
            for (const QString& line : clippedTexts(window, scrolling))
                if (!outsideTabs.contains(line))
                    lines << QStringLiteral("tab \"%1\": ").arg(panel->tabText(tab)) + line;
        }
        // Puts the page back, so the other panels are measured with the window as it was.
        panel->setCurrentIndex(shownBefore);
        QCoreApplication::processEvents();
    }
    return lines;
}

} // namespace velkari::test
