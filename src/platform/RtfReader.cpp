/*
 * Turns RTF bytes into formatted text at a QTextCursor, in a single forward pass without building
 * a tree. insertRtf checks the signature, replaces the selection and runs a Reader, which sorts
 * input into braces, control words, symbols and plain bytes. Text collects in a buffer until
 * formatting changes, a group opens or closes, or a paragraph ends; only then is it decoded,
 * cleaned and inserted. Font and colour tables are filled as they are met and looked up at
 * insertion, so they take effect only for text that follows them.
 */
#include "RtfReader.h"

#include "Cp932.h"

#include <QColor>
#include <QHash>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velkari::rtf {
namespace {

// Nesting deeper than this never occurs in a real document; such groups are skipped whole.
constexpr std::size_t kMaxDepth = 200;
// Longer than every name in the word table, so a name cut to this length matches nothing and is
// ignored like any unknown word.
constexpr int kMaxWordLength = 32;
// Ten digits reach past the 32-bit range yet stay far inside the 64-bit accumulator, so the sum
// cannot overflow before it is clamped.
constexpr int kMaxDigits = 10;
// Bounds how much input one Unicode character can swallow as its fallback when the document gives
// a huge count.
constexpr int kMaxUnicodeSkip = 16;

// Where the bytes of the current group go. It is part of the group state, so nested groups inherit
// it: everything inside a skipped group is skipped too.
enum class Destination { Text, Skip, FontTable, ColorTable };

// Character formatting as the document states it, with table indexes not yet resolved. The
// equality decides whether neighbouring runs count as one format, so a new property must be a
// member here to be noticed.
struct CharProps {
    int font = -1;      // -1: no font named, the view's own
    int halfPoints = 0; // 0: the view's own size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int foreground = 0; // colour-table index, 0 automatic
    int background = 0;
    bool operator==(const CharProps&) const = default;
};

// The state that braces scope: copied on "{" and put back on "}". Anything kept in Reader instead,
// such as the document code page, outlives the group that set it.
struct Group {
    Destination destination = Destination::Text;
    CharProps chars;
    int unicodeSkip = 1;
};

struct Font {
    QString name;
    int codePage = 0; // 0: the document's code page
};

// Meanings rather than spellings: several control words may share one, as "par" and "sect" both
// end a paragraph and "cb" and "highlight" both set the background.
enum class Word {
    Ansi, AnsiCodePage, DefaultFont, FontTable, ColorTable, SkipDestination,
    Font, Charset, Red, Green, Blue,
    Par, Line, Tab, Plain, Bold, Italic, Underline, UnderlineNone, FontSize,
    Foreground, Highlight, UnicodeSkip, Unicode, Binary,
    EmDash, EnDash, LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote, Bullet,
};

const std::unordered_map<std::string_view, Word>& wordTable()
{
    // Built once, on first use. The keys are views of string literals, so they stay valid as long
    // as the table.
    static const std::unordered_map<std::string_view, Word> table = {
        {"ansi", Word::Ansi}, {"ansicpg", Word::AnsiCodePage}, {"deff", Word::DefaultFont},
        {"fonttbl", Word::FontTable}, {"colortbl", Word::ColorTable},
        {"stylesheet", Word::SkipDestination}, {"info", Word::SkipDestination},
        {"pict", Word::SkipDestination}, {"object", Word::SkipDestination},
        {"header", Word::SkipDestination}, {"headerl", Word::SkipDestination},
        {"headerr", Word::SkipDestination}, {"headerf", Word::SkipDestination},
        {"footer", Word::SkipDestination}, {"footerl", Word::SkipDestination},
        {"footerr", Word::SkipDestination}, {"footerf", Word::SkipDestination},
        {"footnote", Word::SkipDestination}, {"listtable", Word::SkipDestination},
        {"listoverridetable", Word::SkipDestination}, {"rsidtbl", Word::SkipDestination},
        {"revtbl", Word::SkipDestination}, {"filetbl", Word::SkipDestination},
        {"fldinst", Word::SkipDestination}, {"xmlnstbl", Word::SkipDestination},
        {"themedata", Word::SkipDestination}, {"colorschememapping", Word::SkipDestination},
        {"latentstyles", Word::SkipDestination}, {"datastore", Word::SkipDestination},
        {"generator", Word::SkipDestination}, {"nonshppict", Word::SkipDestination},
        {"f", Word::Font}, {"fcharset", Word::Charset},
        {"red", Word::Red}, {"green", Word::Green}, {"blue", Word::Blue},
        {"par", Word::Par}, {"sect", Word::Par}, {"line", Word::Line}, {"tab", Word::Tab},
        {"plain", Word::Plain}, {"b", Word::Bold}, {"i", Word::Italic},
        {"ul", Word::Underline}, {"ulnone", Word::UnderlineNone}, {"fs", Word::FontSize},
        {"cf", Word::Foreground}, {"highlight", Word::Highlight}, {"cb", Word::Highlight},
        {"chcbpat", Word::Highlight}, {"uc", Word::UnicodeSkip}, {"u", Word::Unicode},
        {"bin", Word::Binary}, {"emdash", Word::EmDash}, {"endash", Word::EnDash},
        {"lquote", Word::LeftQuote}, {"rquote", Word::RightQuote},
        {"ldblquote", Word::LeftDoubleQuote}, {"rdblquote", Word::RightDoubleQuote},
        {"bullet", Word::Bullet},
    };
    return table;
}

// Zero means the charset decides nothing and the document's code page applies. For example,
// \fcharset128 gives 932, while \fcharset2 gives 0.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 128: return 932;  // SHIFTJIS_CHARSET
    case 0: return 1252;   // ANSI_CHARSET
    default: return 0;
    }
}

QString decodeBytes(const QByteArray& bytes, int codePage)
{
    if (codePage == 932)
        return Cp932::decode(bytes);
    return QString::fromLatin1(bytes);
}

// Replaces halves of surrogate pairs that stand alone, so the document only holds whole characters;
// drops NUL and the object placeholder, which no text holds and the writer does not write.
QString wholeCharacters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // A valid pair is copied as two units and the index moves past both; a high half at the very
    // end has no partner and becomes the replacement character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate()) {
            out += QChar::ReplacementCharacter;
        } else if (c.unicode() != 0 && c != QChar::ObjectReplacementCharacter) {
            out += c;
        }
    }
    return out;
}

// Text gathered in pieces: bytes wait for the code page they are to be read in.
class TextBuffer {
public:
    void addByte(char b) { bytes_ += b; }
    // Waiting bytes are decoded before the unit is appended, which keeps bytes and Unicode units
    // in document order.
    void addUnit(char16_t unit, int codePage)
    {
        settle(codePage);
        text_ += QChar(unit);
    }
    // Bytes are decoded together, not one by one, because a code page 932 character can take two:
    // \'83 followed by a plain A is the pair 83 41, one katakana letter.
    void settle(int codePage)
    {
        if (!bytes_.isEmpty()) {
            text_ += decodeBytes(bytes_, codePage);
            bytes_.clear();
        }
    }
    QString take(int codePage)
    {
        settle(codePage);
        QString t = text_;
        text_.clear();
        return t;
    }
    bool empty() const { return bytes_.isEmpty() && text_.isEmpty(); }

private:
    QByteArray bytes_;
    QString text_;
};

// The parser for one document; use an instance for a single run. It keeps pointers into the
// caller's bytes and a reference to the cursor, so both must outlive it.
class Reader {
public:
    Reader(const QByteArray& in, qsizetype start, QTextCursor& cursor)
        : p_(in.constData() + start), end_(in.constData() + in.size()), cursor_(cursor)
    {
    }

    void run()
    {
        while (p_ < end_ && !ended_) {
            const char c = *p_;
            ++p_;
            // Raw line breaks only wrap the source and are not text. They are passed over before
            // the group-start flag is cleared, so "{", a line break and "\*" still mark an
            // ignorable group.
            if (c == '\r' || c == '\n')
                continue;
            const bool groupStart = atGroupStart_;
            atGroupStart_ = false;
            if (c == '{')
                openGroup();
            else if (c == '}')
                closeGroup();
            else if (c == '\\')
                control(groupStart);
            else
                textByte(c);
        }
        // Input cut off before its last brace still delivers the text read so far.
        flushRun();
    }

private:
    // True in a skipped destination and below the depth bound. Braces and binary data must still
    // be followed there, or the end of the skipped part would be missed.
    bool skipping() const { return overflowDepth_ > 0 || group_.destination == Destination::Skip; }

    // The pending run is flushed first because the new group may change its format. A fallback
    // count never crosses a brace, so it is cleared here and in closeGroup.
    void openGroup()
    {
        flushRun();
        skip_ = 0;
        atGroupStart_ = true;
        // Past the bound, groups are only counted, not stored. With 200 states on the stack, the
        // next "{" makes the count 1 and its "}" brings it back to 0, where reading resumes with
        // the state untouched.
        if (overflowDepth_ > 0 || stack_.size() >= kMaxDepth) {
            ++overflowDepth_;
            return;
        }
        stack_.push_back(group_);
    }

    void closeGroup()
    {
        // Must come before the saved state returns: the run is formatted and decoded with the
        // properties of the group that is closing.
        flushRun();
        skip_ = 0;
        if (overflowDepth_ > 0) {
            --overflowDepth_;
            return;
        }
        // Keeps a font entry that lacks its closing semicolon. If the semicolon already stored the
        // entry, this call finds no font number and only empties the name buffer.
        if (group_.destination == Destination::FontTable)
            finishFont();
        if (stack_.empty()) {
            ended_ = true;
            return;
        }
        group_ = stack_.back();
        stack_.pop_back();
        if (stack_.empty())
            ended_ = true; // the document's own group has closed
    }

    bool consumeFallback()
    {
        if (skip_ <= 0)
            return false;
        --skip_;
        return true;
    }

    // Plain bytes, hex escapes and escaped braces or backslashes all end up here, so each counts
    // once as fallback and goes to the table or run of the current destination.
    void textByte(char c)
    {
        if (skipping() || consumeFallback())
            return;
        switch (group_.destination) {
        case Destination::FontTable:
            if (c == ';')
                finishFont();
            else if (static_cast<unsigned char>(c) >= 0x20)
                fontName_.addByte(c);
            break;
        case Destination::ColorTable:
            if (c == ';') {
                // Each semicolon adds one entry, even without components, so indexes stay aligned
                // with the document. The usual leading ";" adds an invalid colour as entry 0, the
                // automatic one.
                colours_.push_back(colourSet_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colourSet_ = false;
            }
            break;
        case Destination::Text:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                run_.addByte(c);
            break;
        case Destination::Skip:
            break;
        }
    }

    void unicodeUnit(char16_t unit)
    {
        if (group_.destination == Destination::Text)
            run_.addUnit(unit, runCodePage());
        else if (group_.destination == Destination::FontTable)
            fontName_.addUnit(unit, fontCodePage());
    }

    // Handles what follows a backslash. Letters start a control word; otherwise one character
    // decides. groupStart says the backslash came directly after "{", the only place where "\*"
    // counts.
    void control(bool groupStart)
    {
        if (p_ >= end_)
            return;
        const char c = *p_;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            controlWord();
            return;
        }
        ++p_;
        if (c == '\'') {
            // Both digits are checked against the end of input. \'e9 gives 14 * 16 + 9 = 233; in
            // \'4g the 4 is dropped and g is read as ordinary text.
            const int high = p_ < end_ ? hexValue(*p_) : -1;
            const int low = p_ + 1 < end_ ? hexValue(p_[1]) : -1;
            if (high < 0 || low < 0) {
                p_ += high < 0 ? 0 : 1; // a broken escape is dropped with the hex digit it has
                return;
            }
            p_ += 2;
            textByte(static_cast<char>(high * 16 + low));
            return;
        }
        if (c == '\\' || c == '{' || c == '}') {
            textByte(c);
            return;
        }
        if (skipping() || consumeFallback())
            return;
        if (c == '*') {
            // An ignorable destination: its group is skipped whole.
            if (groupStart)
                group_.destination = Destination::Skip;
        } else if (c == '~') {
            unicodeUnit(0x00A0);
        } else if (c == '_') {
            unicodeUnit(0x2011);
        } else if (c == '\r' || c == '\n') {
            paragraph();
        }
    }

    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Reads a name, an optional signed number and one optional space that belongs to the word.
    // Excess letters and digits are consumed but not stored, so they cannot leak into the text.
    void controlWord()
    {
        char name[kMaxWordLength + 1];
        int length = 0;
        while (p_ < end_ && ((*p_ >= 'a' && *p_ <= 'z') || (*p_ >= 'A' && *p_ <= 'Z'))) {
            if (length < kMaxWordLength)
                name[length++] = *p_;
            ++p_;
        }
        bool hasParam = false;
        bool negative = false;
        std::int64_t value = 0;
        // The minus belongs to the word only when a digit follows; otherwise it stays in the input
        // as text.
        if (p_ < end_ && *p_ == '-' && p_ + 1 < end_ && p_[1] >= '0' && p_[1] <= '9') {
            negative = true;
            ++p_;
        }
        int digits = 0;
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            if (digits++ < kMaxDigits)
                value = value * 10 + (*p_ - '0');
            hasParam = true;
            ++p_;
        }
        if (p_ < end_ && *p_ == ' ')
            ++p_;
        value = std::clamp<std::int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX);
        const auto& table = wordTable();
        const auto found = table.find(std::string_view(name, static_cast<std::size_t>(length)));
        // Tested before the skipping check, because raw data inside a skipped picture may hold
        // brace bytes that would upset the group count. The length is held between 0 and the bytes
        // left, so the position cannot pass the end.
        if (found != table.end() && found->second == Word::Binary) {
            // Binary data is skipped by its length, whatever group it sits in.
            const std::int64_t left = end_ - p_;
            p_ += std::clamp<std::int64_t>(value, 0, left);
            return;
        }
        // Words in skipped groups and words standing in as fallback must not reach apply, where
        // they would change the state.
        if (skipping() || consumeFallback())
            return;
        if (found == table.end())
            return; // unknown control words are ignored
        apply(found->second, hasParam, static_cast<int>(value));
    }

    // Works in stages: words valid in any destination first, then those of the font and colour
    // tables, and last those for text. The table branches return early, so \f inside the font
    // table defines a font instead of selecting one.
    void apply(Word word, bool hasParam, int value)
    {
        CharProps& chars = group_.chars;
        // A toggle without a number switches on, and 0 switches off: \b is bold, \b0 is not.
        const bool on = !hasParam || value != 0;
        switch (word) {
        case Word::Unicode:
            // Negative values count from 65536; anything outside a UTF-16 unit cannot be shown.
            unicodeUnit(value < -32768 || value > 65535 ? char16_t(0xFFFD)
                                                        : static_cast<char16_t>(value < 0 ? value + 65536 : value));
            skip_ = group_.unicodeSkip;
            return;
        case Word::UnicodeSkip:
            group_.unicodeSkip = std::clamp(value, 0, kMaxUnicodeSkip);
            return;
        case Word::Ansi: documentCodePage_ = 1252; return;
        case Word::AnsiCodePage: documentCodePage_ = value; return;
        case Word::DefaultFont: defaultFont_ = value; return;
        default: break;
        }
        if (group_.destination == Destination::FontTable) {
            if (word == Word::Font) {
                // A new number also ends the previous entry, so its name and charset are settled
                // before they are reset for this one.
                finishFont();
                fontNumber_ = value;
                fontEntryCodePage_ = 0;
            } else if (word == Word::Charset) {
                fontEntryCodePage_ = codePageOfCharset(value);
            }
            return;
        }
        if (group_.destination == Destination::ColorTable) {
            const int component = std::clamp(value, 0, 255);
            if (word == Word::Red)
                red_ = component;
            else if (word == Word::Green)
                green_ = component;
            else if (word == Word::Blue)
                blue_ = component;
            // Remembers that a component was named, even with value 0: \red0\green0\blue0 is real
            // black, while a bare semicolon is the automatic colour.
            colourSet_ = colourSet_ || word == Word::Red || word == Word::Green || word == Word::Blue;
            return;
        }
        // Text gathered so far belongs to the old format and font code page, so it goes out before
        // anything changes.
        flushRun();
        switch (word) {
        case Word::FontTable: group_.destination = Destination::FontTable; break;
        case Word::ColorTable: group_.destination = Destination::ColorTable; break;
        case Word::SkipDestination: group_.destination = Destination::Skip; break;
        case Word::Par: paragraph(); break;
        case Word::Line: unicodeUnit(0x2028); break;
        case Word::Tab: unicodeUnit(u'\t'); break;
        case Word::EmDash: unicodeUnit(0x2014); break;
        case Word::EnDash: unicodeUnit(0x2013); break;
        case Word::LeftQuote: unicodeUnit(0x2018); break;
        case Word::RightQuote: unicodeUnit(0x2019); break;
        case Word::LeftDoubleQuote: unicodeUnit(0x201C); break;
        case Word::RightDoubleQuote: unicodeUnit(0x201D); break;
        case Word::Bullet: unicodeUnit(0x2022); break;
        case Word::Plain: chars = CharProps{}; break;
        case Word::Bold: chars.bold = on; break;
        case Word::Italic: chars.italic = on; break;
        case Word::Underline: chars.underline = on; break;
        case Word::UnderlineNone: chars.underline = false; break;
        case Word::FontSize: chars.halfPoints = hasParam ? std::clamp(value, 0, 3276) : 0; break;
        case Word::Font: chars.font = value; break;
        case Word::Foreground: chars.foreground = std::max(value, 0); break;
        case Word::Highlight: chars.background = std::max(value, 0); break;
        default: break;
        }
    }

    void paragraph()
    {
        // A backslash before a line break also arrives here from inside the tables, where it must
        // not add a paragraph to the document.
        if (group_.destination != Destination::Text)
            return;
        flushRun();
        cursor_.insertBlock();
        paragraphRuns_ = 0;
    }

    // Stores the current entry under its number, replacing an earlier font with the same one.
    // Without a number the gathered name is still taken out, or it would be joined to the next
    // font's name.
    void finishFont()
    {
        if (fontNumber_ >= 0)
            fonts_.insert(fontNumber_, Font{fontName_.take(fontCodePage()).trimmed(), fontEntryCodePage_});
        else
            fontName_.take(fontCodePage());
        fontNumber_ = -1;
    }

    int fontCodePage() const { return fontEntryCodePage_ ? fontEntryCodePage_ : documentCodePage_; }

    // The run's own font decides, then the default font, then the document. A font stored with
    // code page 0 also falls through to the document's.
    int runCodePage() const
    {
        const int number = group_.chars.font >= 0 ? group_.chars.font : defaultFont_;
        const auto it = fonts_.constFind(number);
        if (it != fonts_.constEnd() && it->codePage != 0)
            return it->codePage;
        return documentCodePage_;
    }

    // Index 0, and an index past the table, give an invalid colour, which formatOf leaves unset.
    QColor colourAt(int index) const
    {
        if (index <= 0 || static_cast<std::size_t>(index) >= colours_.size())
            return QColor();
        return colours_[static_cast<std::size_t>(index)];
    }

    // Sets only what the document names; whatever is left unset falls to the view's own look.
    // Sizes are halved: \fs24 becomes 12 points.
    QTextCharFormat formatOf(const CharProps& chars) const
    {
        QTextCharFormat format;
        const auto font = fonts_.constFind(chars.font);
        // Qt finds a document's equal formats by hash, and it hashes a family list by its type
        // alone: with a family name, which hashes by its text, thousands of fonts stay cheap.
        if (chars.font >= 0 && font != fonts_.constEnd() && !font->name.isEmpty())
            format.setProperty(QTextFormat::FontFamily, font->name);
        if (chars.halfPoints > 0)
            format.setFontPointSize(chars.halfPoints / 2.0);
        if (chars.bold)
            format.setFontWeight(QFont::Bold);
        if (chars.italic)
            format.setFontItalic(true);
        if (chars.underline)
            format.setFontUnderline(true);
        if (const QColor fg = colourAt(chars.foreground); fg.isValid())
            format.setForeground(fg);
        if (const QColor bg = colourAt(chars.background); bg.isValid())
            format.setBackground(bg);
        return format;
    }

    // The single place where text enters the document. It does nothing when no text waits, so
    // callers may flush freely before each change of state.
    void flushRun()
    {
        if (run_.empty())
            return;
        const QString text = wholeCharacters(run_.take(runCodePage()));
        if (text.isEmpty())
            return;
        CharProps chars = group_.chars;
        // The count grows only when the format differs from the last run, so text split by braces
        // without a change of format costs nothing. lastRun_ holds the format actually used, which
        // is why, past the bound, it carries on unchanged.
        if (paragraphRuns_ == 0 || chars != lastRun_) {
            // Past the bound the paragraph's text goes on in the format of its last run kept.
            if (paragraphRuns_ < kMaxRunsPerParagraph)
                ++paragraphRuns_;
            else
                chars = lastRun_;
        }
        lastRun_ = chars;
        cursor_.insertText(text, formatOf(chars));
    }

    const char* p_;
    const char* end_;
    QTextCursor& cursor_;
    // States of the enclosing groups; the current one is in group_. When it empties again, the
    // document's outer group has closed and reading stops, so trailing bytes are ignored.
    std::vector<Group> stack_;
    Group group_;
    std::size_t overflowDepth_ = 0;
    bool ended_ = false;
    bool atGroupStart_ = false;
    // Fallback items still to be dropped after the last Unicode character.
    int skip_ = 0;
    int documentCodePage_ = 1252;
    // Used only to choose a code page; text without a font of its own keeps the view's font.
    int defaultFont_ = 0;
    QHash<int, Font> fonts_;
    std::vector<QColor> colours_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colourSet_ = false;
    // The font entry being read, or -1 between entries.
    int fontNumber_ = -1;
    int fontEntryCodePage_ = 0;
    TextBuffer fontName_;
    TextBuffer run_;
    int paragraphRuns_ = 0; // runs of differing formats inserted into the current paragraph
    CharProps lastRun_;
};

// Offset of the opening brace after leading blanks, or -1. Input shorter than the signature simply
// fails the comparison.
qsizetype rtfStart(const QByteArray& bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf" ? i : -1;
}

} // namespace

// Checks the signature only; the rest of the bytes may still be incomplete.
bool looksLikeRtf(const QByteArray& bytes)
{
    return rtfStart(bytes) >= 0;
}

bool insertRtf(QTextCursor& cursor, const QByteArray& rtf)
{
    const qsizetype start = rtfStart(rtf);
    // Refused before the cursor is touched, so the selection survives when the bytes are not RTF.
    if (start < 0)
        return false;
    // Groups the removal and all insertions into one edit, which a single undo takes back.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    Reader(rtf, start, cursor).run();
    cursor.endEditBlock();
    return true;
}

} // namespace velkari::rtf
