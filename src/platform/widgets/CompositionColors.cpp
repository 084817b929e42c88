/*
 * Recolours the text an input method is composing in a text view. One object per view sits on it
 * as an event filter; its entries start from the view's palette and take effect once they are set.
 * From then on each input-method event with composition text is replaced by a copy whose text
 * formats come from the entries, and the original is stopped.
 */
#include "platform/widgets/CompositionColors.h"

#include <QColor>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QPalette>
#include <QTextCharFormat>
#include <QTextEdit>

namespace velkari {
namespace {

constexpr std::uint32_t CFE_BOLD = 1;
constexpr std::uint32_t CFE_ITALIC = 2;
constexpr std::uint32_t CFE_UNDERLINE = 4;
constexpr std::uint32_t CFE_STRIKEOUT = 8;

// Red goes into the lowest byte: red 255, green 128, blue 0 gives 0x0080FF. fromColorref reverses
// this and ignores the top byte.
std::uint32_t colorref(const QColor& c)
{
    return static_cast<std::uint32_t>(c.red()) | static_cast<std::uint32_t>(c.green()) << 8 |
           static_cast<std::uint32_t>(c.blue()) << 16;
}

QColor fromColorref(std::uint32_t c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QTextCharFormat formatOf(const COMPCOLOR& entry)
{
    QTextCharFormat f;
    f.setForeground(fromColorref(entry.crText));
    f.setBackground(fromColorref(entry.crBackground));
    f.setFontWeight((entry.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(entry.dwEffects & CFE_ITALIC);
    f.setFontUnderline(entry.dwEffects & CFE_UNDERLINE);
    f.setFontStrikeOut(entry.dwEffects & CFE_STRIKEOUT);
    return f;
}

// The input method marks the clause it converts with a background of its own.
bool isConvertingClause(const QTextFormat& format)
{
    return format.hasProperty(QTextFormat::BackgroundBrush) &&
           format.brushProperty(QTextFormat::BackgroundBrush).style() != Qt::NoBrush;
}

} // namespace

CompositionColors::CompositionColors(QTextEdit& view) : QObject(&view), view_(view)
{
    setObjectName(QStringLiteral("CompositionColors"));
    // The palette is read once, so get returns the view's colours as they were at this moment
    // until set replaces them.
    const QPalette p = view.palette();
    const COMPCOLOR plain{colorref(p.color(QPalette::Text)), colorref(p.color(QPalette::Base)), CFE_UNDERLINE};
    const COMPCOLOR marked{colorref(p.color(QPalette::HighlightedText)), colorref(p.color(QPalette::Highlight)),
                           CFE_UNDERLINE};
    entries_ = {plain, marked, plain, marked};
    view.installEventFilter(this);
}

// The constructor makes the view the parent and sets this object name, which is how a later call
// finds the same object. The reference is good only as long as the view lives.
CompositionColors& CompositionColors::of(QTextEdit& view)
{
    if (auto* existing = view.findChild<CompositionColors*>(QStringLiteral("CompositionColors"),
                                                            Qt::FindDirectChildrenOnly))
        return *existing;
    return *new CompositionColors(view);
}

void CompositionColors::set(const Entries& entries)
{
    entries_ = entries;
    // Nothing clears this again; the new entries show from the next input-method event on.
    applied_ = true;
}

bool CompositionColors::eventFilter(QObject* watched, QEvent* event)
{
    // The copy sent below passes through this same filter; without resending_ it would be replaced
    // again without end.
    if (watched != &view_ || event->type() != QEvent::InputMethod || !applied_ || resending_)
        return false;
    const auto* original = static_cast<QInputMethodEvent*>(event);
    const QString preedit = original->preeditString();
    // With no composition text there is nothing to colour, so a plain commit or the end of a
    // composition reaches the view unchanged.
    if (preedit.isEmpty())
        return false;

    QList<QInputMethodEvent::Attribute> attributes;
    bool anyFormat = false;
    for (const QInputMethodEvent::Attribute& a : original->attributes()) {
        if (a.type != QInputMethodEvent::TextFormat) {
            // Attributes such as the cursor position are passed on as they are; only text formats
            // are exchanged.
            attributes.append(a);
            continue;
        }
        anyFormat = true;
        const COMPCOLOR& entry = entries_[isConvertingClause(a.value.value<QTextFormat>()) ? 1 : 0];
        attributes.append({QInputMethodEvent::TextFormat, a.start, a.length, formatOf(entry)});
    }
    // An input method may send no format at all; the whole composition then gets entry 0.
    if (!anyFormat)
        attributes.append({QInputMethodEvent::TextFormat, 0, static_cast<int>(preedit.size()), formatOf(entries_[0])});

    QInputMethodEvent recoloured(preedit, attributes);
    // One event can commit text and start a new composition, so the commit and its replacement
    // range must go along or that text would be lost.
    recoloured.setCommitString(original->commitString(), original->replacementStart(), original->replacementLength());
    resending_ = true;
    QCoreApplication::sendEvent(&view_, &recoloured);
    resending_ = false;
    // The view has already handled the copy; letting the original through as well would apply the
    // commit twice.
    return true;
}

} // namespace velkari
