/*
 * Turns a text document into RTF in two passes. The first walks all blocks and reduces each
 * fragment to a run of text and format, which fills the font and colour tables as a side effect.
 * The second writes those tables as the header and then the runs, each preceded by just the
 * control words that differ from the state left by the run before. The order matters because the
 * header precedes the text but lists what the text uses. A fragment takes the same path after
 * being copied into a temporary document.
 */
#include "RtfWriter.h"

#include "Cp932.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <unordered_map>
#include <vector>

namespace velkari::rtf {
namespace {

// The character state the text starts in: no font or size named, so a reader takes its own,
// nothing set. Every run names its font and size, so the first run always writes both.
struct RunFormat {
    int font = -1;
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Index 0 is the automatic colour, so a run without a colour matches the starting state, and
    // going back to it writes \cf0 or \highlight0.
    int foreground = 0;
    int background = 0;
};

struct Run {
    QString text;
    RunFormat format;
};

QString familyOf(const QTextCharFormat& format, const QString& fallback)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    const QString family = format.stringProperty(QTextFormat::FontFamily);
    return family.isEmpty() ? fallback : family;
}

class Writer {
public:
    // The default family is registered while the table is still empty, which gives it index 0, the
    // one \deff0 in the header names. A default font sized in pixels reports no positive point
    // size and counts as 24 half-points, that is 12 points.
    explicit Writer(const QTextDocument& document) : document_(document)
    {
        defaultFamily_ = document.defaultFont().family();
        const qreal points = document.defaultFont().pointSizeF();
        defaultHalfPoints_ = points > 0 ? qRound(points * 2) : 24;
        fontIndex(defaultFamily_); // the view's own font is \f0
    }

    QByteArray write()
    {
        std::vector<std::vector<Run>> paragraphs;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            std::vector<Run> runs;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.isValid())
                    runs.push_back(Run{fragment.text(), formatOf(fragment.charFormat())});
            }
            // An empty block is kept as an empty list, so its paragraph break is still written.
            paragraphs.push_back(std::move(runs));
        }

        QByteArray out = "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041{\\fonttbl";
        for (int i = 0; i < families_.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset128 ";
            // A semicolon ends a name in the font table, so one inside a family name would cut the
            // entry short.
            appendText(out, QString(families_[i]).remove(u';'));
            out += ";}";
        }
        out += "}\r\n{\\colortbl ;";
        for (const QColor& c : colours_)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                + QByteArray::number(c.blue()) + ';';
        out += "}\r\n\\viewkind4\\uc1\\pard";
        // One state runs through all paragraphs, since \par does not reset the character format.
        RunFormat state;
        bool first = true;
        for (const auto& runs : paragraphs) {
            // The break goes between paragraphs: three paragraphs give two \par, and no empty one
            // is added at the end.
            if (!first)
                out += "\\par\r\n";
            first = false;
            for (const Run& run : runs) {
                appendChanges(out, state, run.format);
                appendText(out, run.text);
            }
        }
        out += "}\r\n";
        return out;
    }

private:
    // Both tables are looked up by hash: a document may name thousands of fonts and colours.
    int fontIndex(const QString& family)
    {
        // The size is taken before the append, so it is the position the new family is about to
        // occupy.
        const auto [entry, added] = fontIndexes_.try_emplace(family, static_cast<int>(families_.size()));
        if (added)
            families_.append(family);
        return entry->second;
    }

    // Colour table entry 0 is "automatic", so the colours count from 1.
    int colourIndex(const QColor& colour)
    {
        // The RGB value carries no transparency, so colours that differ only in opacity share one
        // entry.
        const QRgb rgb = colour.rgb();
        const auto [entry, added] = colourIndexes_.try_emplace(rgb, static_cast<int>(colours_.size() + 1));
        if (added)
            colours_.push_back(QColor(rgb));
        return entry->second;
    }

    RunFormat formatOf(const QTextCharFormat& format)
    {
        RunFormat run;
        run.font = fontIndex(familyOf(format, defaultFamily_));
        const qreal points = format.fontPointSize();
        // RTF counts sizes in half-points: 10.5 points become \fs21. A format without a point size
        // gets the document's default.
        run.halfPoints = points > 0 ? qRound(points * 2) : defaultHalfPoints_;
        run.bold = format.fontWeight() >= QFont::DemiBold;
        run.italic = format.fontItalic();
        run.underline = format.fontUnderline();
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            run.foreground = colourIndex(format.foreground().color());
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
            run.background = colourIndex(format.background().color());
        return run;
    }

    static void appendChanges(QByteArray& out, RunFormat& state, const RunFormat& next)
    {
        const qsizetype before = out.size();
        if (next.font != state.font)
            out += "\\f" + QByteArray::number(next.font);
        if (next.halfPoints != state.halfPoints)
            out += "\\fs" + QByteArray::number(next.halfPoints);
        if (next.bold != state.bold)
            out += next.bold ? "\\b" : "\\b0";
        if (next.italic != state.italic)
            out += next.italic ? "\\i" : "\\i0";
        if (next.underline != state.underline)
            out += next.underline ? "\\ul" : "\\ulnone";
        if (next.foreground != state.foreground)
            out += "\\cf" + QByteArray::number(next.foreground);
        if (next.background != state.background)
            out += "\\highlight" + QByteArray::number(next.background);
        // The space ends the last control word and is swallowed by the reader. Without it, \fs24
        // before the text "5" would read as \fs245. When nothing changed no space is written, as
        // it would show up as text.
        if (out.size() != before)
            out += ' ';
        state = next;
    }

    // The CP932 bytes of one character when they read back as the same character, else empty.
    QByteArray exactCp932(QChar c)
    {
        // Empty results are cached too, so a character without a CP932 form is also converted only
        // once.
        const auto cached = cp932_.constFind(c.unicode());
        if (cached != cp932_.constEnd())
            return *cached;
        const QString one(c);
        QByteArray bytes = Cp932::encode(one);
        if (Cp932::decode(bytes) != one)
            bytes.clear();
        cp932_.insert(c.unicode(), bytes);
        return bytes;
    }

    void appendText(QByteArray& out, const QString& text)
    {
        static const char hex[] = "0123456789abcdef";
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const char16_t u = c.unicode();
            // These three lie within the printable range tested further down, so they must be
            // caught first or they would go out unescaped.
            if (u == u'\\' || u == u'{' || u == u'}') {
                out += '\\';
                out += static_cast<char>(u);
            } else if (u == u'\t') {
                out += "\\tab ";
            } else if (u == 0x2028) {
                out += "\\line ";
            } else if (u >= 0x20 && u < 0x7F) {
                out += static_cast<char>(u);
            } else if (u == QChar::ObjectReplacementCharacter) {
                continue; // an embedded object has no text form, and the reader takes none
            } else if (u < 0x20 || u == 0x7F) {
                appendUnicode(out, u); // a control byte in the text would be skipped by any reader
            } else if (const QByteArray bytes = c.isSurrogate() ? QByteArray() : exactCp932(c); !bytes.isEmpty()) {
                for (const char b : bytes) {
                    // Plain char may be signed, and a negative value would index outside the digit
                    // table. "あ" has the bytes 82 A0 and becomes \'82\'a0.
                    const auto v = static_cast<unsigned char>(b);
                    out += "\\'";
                    out += hex[v >> 4];
                    out += hex[v & 0xF];
                }
            } else {
                appendUnicode(out, u);
            }
        }
    }

    static void appendUnicode(QByteArray& out, char16_t u)
    {
        out += "\\u" + QByteArray::number(u > 32767 ? int(u) - 65536 : int(u)) + '?';
    }

    const QTextDocument& document_;
    QString defaultFamily_;
    int defaultHalfPoints_ = 24;
    QStringList families_;
    std::unordered_map<QString, int> fontIndexes_;
    std::vector<QColor> colours_;
    std::unordered_map<QRgb, int> colourIndexes_;
    QHash<char16_t, QByteArray> cp932_;
};

} // namespace

QByteArray writeRtf(const QTextDocument& document)
{
    return Writer(document).write();
}

// The default font has to be set before the writer is built, because its constructor reads the
// fallback family and size from it.
QByteArray writeRtf(const QTextDocumentFragment& fragment, const QTextDocument& source)
{
    QTextDocument piece;
    piece.setDefaultFont(source.defaultFont());
    QTextCursor(&piece).insertFragment(fragment);
    return writeRtf(piece);
}

} // namespace velkari::rtf
