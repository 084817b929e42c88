/*
 * Checks the RTF writer and reader against each other and the reader alone on input the writer
 * would not produce. The round-trip tests build a document, write it with writeRtf, read it back
 * through read() and compare the text and the described runs. The other tests feed hand-written,
 * cut or random bytes and look at the text, the colours or the accepted flag. Documents made here
 * start from the same default font, so a run that names no font means the same on both sides of a
 * round trip.
 */
#include "ShellTestSupport.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

using namespace velkari;
using velkari::test::describeRuns;

namespace {

// Returns an owning raw pointer, which the callers put into a unique_ptr at once. The default font
// stands in for runs that set none: its 9 points are the \fs18 that the writer test expects, as
// RTF counts in half points.
QTextDocument* newDocument()
{
    auto* document = new QTextDocument;
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    document->setDefaultFont(font);
    return document;
}

// An invalid colour leaves its property unset, which is not the same as black: unset text has the
// automatic colour, while QColor(0, 0, 0) is a colour of its own and must survive as such.
QTextCharFormat coloured(const QColor& foreground, const QColor& background = QColor())
{
    QTextCharFormat format;
    if (foreground.isValid())
        format.setForeground(foreground);
    if (background.isValid())
        format.setBackground(background);
    return format;
}

// Reads RTF into a fresh document.
std::unique_ptr<QTextDocument> read(const QByteArray& rtf, bool* accepted = nullptr)
{
    std::unique_ptr<QTextDocument> document(newDocument());
    QTextCursor cursor(document.get());
    // The flag is handed out only on request. Callers that want just the text leave the pointer
    // null.
    const bool ok = rtf::insertRtf(cursor, rtf);
    if (accepted)
        *accepted = ok;
    return document;
}

// The text read, paragraphs separated by LF; line separators and no-break spaces kept.
QString readText(const QByteArray& rtf)
{
    // toPlainText would turn the line separator U+2028 into LF and the no-break space into a
    // blank. With the raw text the cases can tell \line from \par and \~ from a space.
    return read(rtf)->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// No half of a surrogate pair alone and no NUL: what the reader promises of any input.
bool wholeText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0)
            return false;
        // A pair is checked from both halves: the high one looks ahead, the low one looks back.
        // D83D DE00 passes, D83D followed by x fails here, and DE00 at the start fails in the next
        // check. The index tests keep at() inside the text.
        if (c.isHighSurrogate() && (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()))
            return false;
        if (c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate()))
            return false;
    }
    return true;
}

} // namespace

TEST(Rtf, ColouredAndHighlightedJapaneseTextSurvivesWriteAndRead)
{
    std::unique_ptr<QTextDocument> original(newDocument());
    QTextCursor c(original.get());
    c.insertText(QStringLiteral("車両との通信を開始しました"), coloured(QColor(255, 0, 0)));
    c.insertBlock();
    c.insertText(QStringLiteral("マーカー 黄"), coloured(QColor(), QColor(255, 250, 163)));
    // Black on black is set explicitly, to show that the writer does not take it for the automatic
    // colours.
    c.insertText(QStringLiteral("と黒字に黒"), coloured(QColor(0, 0, 0), QColor(0, 0, 0)));
    c.insertBlock();
    c.insertText(QStringLiteral("記号 \\ { } ; と\tタブ、ｱｸｾﾙ半角"), QTextCharFormat());
    // Two breaks in a row leave an empty paragraph in the middle, and the break after the last
    // text leaves one at the end. The block count below fails if either gets lost.
    c.insertBlock();
    c.insertBlock();
    // Characters without an exact CP932 form: wave dash, an emoji, a Latin accent, a Korean syllable.
    c.insertText(QStringLiteral("①〜😀é한"), coloured(QColor(0, 0, 255), QColor(255, 211, 248)));
    QTextCharFormat styled;
    styled.setFontWeight(QFont::Bold);
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    styled.setFontPointSize(12);
    styled.setFontFamilies({QStringLiteral("ＭＳ Ｐゴシック")});
    c.insertText(QStringLiteral("太字"), styled);
    c.insertBlock();

    const QByteArray rtf = rtf::writeRtf(*original);
    // The cast matters where char is signed: a byte such as 0x82 would be negative there and pass
    // the comparison.
    for (const char byte : rtf)
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "RTF is seven-bit text";
    const std::unique_ptr<QTextDocument> back = read(rtf);
    EXPECT_EQ(back->toPlainText(), original->toPlainText());
    EXPECT_EQ(back->blockCount(), original->blockCount());
    EXPECT_EQ(describeRuns(*back), describeRuns(*original));
}

TEST(Rtf, WritesTheCodePageTablesAndCp932Bytes)
{
    std::unique_ptr<QTextDocument> document(newDocument());
    QTextCursor c(document.get());
    c.insertText(QStringLiteral("赤"), coloured(QColor(255, 0, 0)));
    c.insertText(QStringLiteral("あ"), coloured(QColor(), QColor(255, 250, 163)));
    c.insertBlock();
    c.insertText(QStringLiteral("〜"), QTextCharFormat());
    EXPECT_EQ(rtf::writeRtf(*document),
              QByteArray("{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041"
                         "{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}\r\n"
                         "{\\colortbl ;\\red255\\green0\\blue0;\\red255\\green250\\blue163;}\r\n"
                         "\\viewkind4\\uc1\\pard\\f0\\fs18\\cf1 \\'90\\'d4\\cf0\\highlight2 \\'82\\'a0\\par\r\n"
                         "\\highlight0 \\u12316?}\r\n"));
}

// Every format a line of the view can have reads back as written: on the first line alone, followed
// by a line of the same format (nothing changes at the paragraph break), and before or after a line
// in the view's own format. Lines start with a word and digits, which a control word left
// undelimited would swallow.
TEST(Rtf, EveryFormatReadsBackOnTheFirstLineAndAcrossParagraphs)
{
    constexpr int kLargestHalfPoints = 3276; // 1638 points, the largest size RTF names
    std::vector<std::pair<QString, QTextCharFormat>> formats;
    const auto add = [&](const QString& name, const std::function<void(QTextCharFormat&)>& set) {
        QTextCharFormat format;
        set(format);
        formats.emplace_back(name, format);
    };
    add(QStringLiteral("the view's own"), [](QTextCharFormat&) {});
    add(QStringLiteral("bold"), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    add(QStringLiteral("italic"), [](QTextCharFormat& f) { f.setFontItalic(true); });
    add(QStringLiteral("underline"), [](QTextCharFormat& f) { f.setFontUnderline(true); });
    add(QStringLiteral("red"), [](QTextCharFormat& f) { f.setForeground(QColor(255, 0, 0)); });
    add(QStringLiteral("yellow marker"), [](QTextCharFormat& f) { f.setBackground(QColor(255, 250, 163)); });
    add(QStringLiteral("another font"), [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("ＭＳ Ｐゴシック")}); });
    // Sizes go in half-point steps, from 0.5 to 1638 points. Together with the seven formats above
    // this makes 3283 formats, each tried in all four layouts.
    for (int halfPoints = 1; halfPoints <= kLargestHalfPoints; ++halfPoints)
        add(QStringLiteral("%1 points").arg(halfPoints / 2.0),
            [=](QTextCharFormat& f) { f.setFontPointSize(halfPoints / 2.0); });

    // If the space after a size were missing, \fs18 followed by this text would read as \fs1812.
    const QString text = QStringLiteral("12 Hello 車両");
    const QTextCharFormat own;
    const struct {
        const char* name;
        bool sameNext;   // a second line of the same format
        bool ownNext;    // a second line in the view's own format
        bool ownBefore;  // the format on the second line, after one in the view's own
    } layouts[] = {
        {"alone", false, false, false},
        {"same format on the next line", true, false, false},
        {"the view's own format next", false, true, false},
        {"after a line in the view's own format", false, false, true},
    };
    for (const auto& layout : layouts) {
        // Failures are gathered per layout, so that one message gives their number and the first
        // of them instead of thousands of lines.
        QStringList failures;
        for (const auto& [name, format] : formats) {
            std::unique_ptr<QTextDocument> original(newDocument());
            QTextCursor c(original.get());
            if (layout.ownBefore) {
                c.insertText(text, own);
                c.insertBlock();
            }
            c.insertText(text, format);
            if (layout.sameNext || layout.ownNext) {
                c.insertBlock();
                c.insertText(text, layout.sameNext ? format : own);
            }
            const std::unique_ptr<QTextDocument> back = read(rtf::writeRtf(*original));
            if (back->toPlainText() != original->toPlainText() || describeRuns(*back) != describeRuns(*original))
                failures << name + QStringLiteral(": ") + describeRuns(*back).join(u' ');
        }
        // The streamed part is evaluated only when the expectation fails, so first() is not called
        // on an empty list.
        EXPECT_TRUE(failures.isEmpty()) << layout.name << ", " << failures.size() << " formats read back otherwise, first "
                                        << failures.first().toStdString();
    }
}

// One paragraph of n one-character runs, bold and plain in turn, then a short paragraph of its own
// two runs; the text of the first paragraph goes to *text.
QByteArray paragraphOfRuns(int n, QString* text)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg932\\deff0\\pard ";
    for (int k = 0; k < n; ++k) {
        // The 17 characters repeat out of step with the two formats, so a lost or doubled run
        // shows up as a shifted text.
        const char c = "P0123456789ABCDEF"[k % 17];
        // Even runs are bold, odd ones plain; the bound test relies on this. The space ends the
        // control word and is not text: without it, \b before the character 0 would read as \b0.
        rtf += k % 2 ? "\\b0 " : "\\b ";
        rtf += c;
        *text += QLatin1Char(c);
    }
    // The space after \b0 is a delimiter, the one after next is text, so the second paragraph
    // reads "next bold" with a plain run and a bold one.
    return rtf + "\\par\\b0 next \\b bold}";
}

// Whether each run of a paragraph is bold, runs of equal formats joined.
std::vector<bool> boldRuns(const QTextBlock& block)
{
    std::vector<bool> runs;
    QTextCharFormat previous;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        // The first run is always taken, even if its format equals the empty one that previous
        // starts with. After that only a change of the whole format starts a new run.
        if (runs.empty() || format != previous)
            runs.push_back(format.fontWeight() >= QFont::DemiBold);
        previous = format;
    }
    return runs;
}

// A paragraph keeps its runs up to the bound; past it every character is still there, in the
// format of the last run kept, and the next paragraph has its own runs again.
TEST(Rtf, AParagraphOfMoreRunsThanTheBoundKeepsItsWholeText)
{
    // Exactly at the bound, one run past it, and far beyond.
    for (const int n : {rtf::kMaxRunsPerParagraph, rtf::kMaxRunsPerParagraph + 1, 200000}) {
        QString text;
        const std::unique_ptr<QTextDocument> document = read(paragraphOfRuns(n, &text));
        ASSERT_EQ(document->blockCount(), 2) << n;
        EXPECT_EQ(document->firstBlock().text(), text) << n;
        const std::vector<bool> runs = boldRuns(document->firstBlock());
        // With one run too many, the last character takes the format of the run before it and
        // joins that run, so the count stays at the bound.
        EXPECT_EQ(static_cast<int>(runs.size()), std::min(n, rtf::kMaxRunsPerParagraph)) << n;
        for (std::size_t k = 0; k < runs.size(); ++k)
            ASSERT_EQ(runs[k], k % 2 == 0) << n << " runs, run " << k << " kept with its own format";
        const QTextBlock first = document->firstBlock();
        QTextCursor end(first);
        // charFormat() gives the format of the character before the cursor, so at the end of the
        // block it is that of the paragraph's last character.
        end.movePosition(QTextCursor::EndOfBlock);
        EXPECT_EQ(end.charFormat().fontWeight() >= QFont::DemiBold, runs.back()) << n << ": the rest as the last run kept";
        EXPECT_EQ(document->lastBlock().text(), QStringLiteral("next bold"));
        EXPECT_EQ(boldRuns(document->lastBlock()), (std::vector<bool>{false, true})) << n;
    }
}

// One piece of RTF and the text that readText must give for it, with LF between paragraphs.
struct ForeignCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    QByteArray rtf;
    QString text;
};

class RtfReadsForeignDocuments : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(RtfReadsForeignDocuments, Text)
{
    EXPECT_EQ(readText(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReadsForeignDocuments,
    ::testing::Values(
        ForeignCase{"TrailBytesWrittenAsLetters",
                    "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72;}}\\f0 \\'83e\\'83X\\'83g}",
                    QStringLiteral("テスト")},
        ForeignCase{"TrailByteBackslash", "{\\rtf1\\ansi\\ansicpg932 \\'83\\\\\\'95\\\\}", QStringLiteral("ソ表")},
        ForeignCase{"UnicodeWithTwoByteFallback", "{\\rtf1\\ansicpg932\\uc2\\u12354\\'82\\'a0x}", QStringLiteral("あx")},
        ForeignCase{"UnicodeWithoutFallback", "{\\rtf1\\uc0\\u12354 x}", QStringLiteral("あx")},
        ForeignCase{"FallbackCountEndsAtTheGroup", "{\\rtf1{\\uc3\\u12354 a}bc}", QStringLiteral("あbc")},
        ForeignCase{"NegativeUnicode", "{\\rtf1\\u-3?z}", QString(QChar(0xFFFD)) + u'z'},
        ForeignCase{"UnicodeOutOfRange", "{\\rtf1\\u99999999999999?z}", QString(QChar(0xFFFD)) + u'z'},
        ForeignCase{"SurrogatePair", "{\\rtf1\\u-10179?\\u-8704?}", QStringLiteral("😀")},
        ForeignCase{"LoneSurrogate", "{\\rtf1\\u-10179?x}", QString(QChar(0xFFFD)) + u'x'},
        ForeignCase{"SkippedDestinations",
                    "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title t}}{\\*\\generator Riched20;}"
                    "{\\pict\\bin4 }}}}}a{\\*\\unknown hidden{\\nested x}}b}",
                    QStringLiteral("ab")},
        ForeignCase{"UnknownWordsKeepTheirText", "{\\rtf1{\\lang1041\\foo12\\xyz kept}\\pard\\sa200 more}",
                    QStringLiteral("keptmore")},
        ForeignCase{"ParagraphsLinesTabs", "{\\rtf1 a\\par b\\line c\\tab d\\\r\ne}", QStringLiteral("a\nb\u2028c\td\ne")},
        ForeignCase{"LineBreaksInTheFileAreNotText", "{\\rtf1 a\r\nb\rc\nd}", QStringLiteral("abcd")},
        ForeignCase{"Latin1CodePage", "{\\rtf1\\ansi \\'e9t\\'e9\\~!}", QStringLiteral("été\u00A0!")},
        ForeignCase{"FieldShowsItsResult", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}}",
                    QStringLiteral("shown")},
        ForeignCase{"TextAfterTheDocumentIsIgnored", "{\\rtf1 in}out", QStringLiteral("in")},
        ForeignCase{"LeadingBlanks", "  \r\n{\\rtf1 x}", QStringLiteral("x")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rtf, EveryCharacterTheReaderTakesInTheWriterWritesBack)
{
    const struct {
        const char* name;
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"form feed", "{\\rtf1 a\\u12?b}", QStringLiteral("a\fb")},
        {"delete", "{\\rtf1 a\\u127?b}", QStringLiteral("a\x7F" "b")},
        {"start of heading and unit separator", "{\\rtf1 \\u1?\\u31?}", QStringLiteral("\x01\x1F")},
        {"escape between Japanese", "{\\rtf1\\ansicpg932 \\'82\\'a0\\u27?\\'82\\'a2}", QStringLiteral("あ\x1Bい")},
        {"an object placeholder is no text", "{\\rtf1 a\\u-4?b}", QStringLiteral("ab")},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<QTextDocument> first = read(c.rtf);
        EXPECT_EQ(first->toPlainText(), c.text) << c.name;
        // The second pass is compared with the expected text as well, so a character lost by the
        // writer shows apart from one lost by the reader.
        const std::unique_ptr<QTextDocument> again = read(rtf::writeRtf(*first));
        EXPECT_EQ(again->toPlainText(), c.text) << c.name;
    }
}

TEST(Rtf, ColourTableIndexesGiveTextAndHighlightColours)
{
    // The r is red, and the b is blue on red. \cb0 takes the background away again but leaves the
    // text colour, so the n is still blue. Index 9 is not in the table of two colours.
    const auto document = read("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                               "\\cf1 r\\cf2\\highlight1 b\\cb0 n\\cf9 x}");
    ASSERT_EQ(document->toPlainText(), QStringLiteral("rbnx"));
    EXPECT_EQ(test::foregroundAt(*document, 0), QColor(255, 0, 0));
    EXPECT_FALSE(test::backgroundAt(*document, 0).isValid());
    EXPECT_EQ(test::foregroundAt(*document, 1), QColor(0, 0, 255));
    EXPECT_EQ(test::backgroundAt(*document, 1), QColor(255, 0, 0));
    EXPECT_EQ(test::foregroundAt(*document, 2), QColor(0, 0, 255));
    EXPECT_FALSE(test::backgroundAt(*document, 2).isValid());
    EXPECT_FALSE(test::foregroundAt(*document, 3).isValid()) << "an index past the table is automatic";
}

TEST(Rtf, BytesThatAreNotRtfAreRefusedAndNothingIsInserted)
{
    // Nothing at all, plain text, a header cut short, and a header with a letter before it.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("plain text"), QByteArray("{\\rt"), QByteArray("x{\\rtf1 a}")}) {
        // Starts as true, so the check below passes only if the reader really reported a refusal.
        bool accepted = true;
        EXPECT_TRUE(read(bytes, &accepted)->isEmpty());
        EXPECT_FALSE(accepted) << bytes.constData();
        EXPECT_FALSE(rtf::looksLikeRtf(bytes));
    }
}

TEST(Rtf, EveryCutOfADocumentReadsAsAPrefixOfIt)
{
    std::unique_ptr<QTextDocument> original(newDocument());
    QTextCursor c(original.get());
    c.insertText(QStringLiteral("異常ダイアグ：2件"), coloured(QColor(255, 0, 0)));
    c.insertBlock();
    // The leading and double blanks, the escaped braces, the wave dash and the emoji give the cuts
    // many kinds of escapes to fall into.
    c.insertText(QStringLiteral(" P0123  〜😀{x}"), coloured(QColor(), QColor(255, 250, 163)));
    const QByteArray rtf = rtf::writeRtf(*original);
    const QString whole = readText(rtf);
    ASSERT_EQ(whole, original->toPlainText());
    for (qsizetype cut = 0; cut < rtf.size(); ++cut) {
        const QString text = readText(rtf.left(cut));
        // The last two units may come from a cut escape (a cut pair of \\u is two); the rest is the document's.
        EXPECT_TRUE(whole.startsWith(text.chopped(std::min<qsizetype>(2, text.size())))) << "cut at " << cut;
        // Covers the last two units too, which the comparison above leaves out.
        EXPECT_TRUE(wholeText(text)) << "cut at " << cut;
    }
}

TEST(Rtf, HostileInputsEndWithoutHarm)
{
    // The x lies too deep and is dropped, but the y after the 100000 closing braces must appear.
    // So the reader has to keep count of the levels even while it skips them.
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "y}";
    EXPECT_EQ(readText(deep), QStringLiteral("y")) << "groups nested past any real document are skipped";
    // The word announces far more data bytes than are left, so the rest of the input counts as
    // data and nothing after the a is text.
    EXPECT_EQ(readText("{\\rtf1 a\\bin999999999 bc}"), QStringLiteral("a"));
    // The 5000 backslashes form 2500 escaped pairs, and the brace after them still closes the
    // document.
    EXPECT_EQ(readText("{\\rtf1 a" + QByteArray(5000, '\\') + "}"), QStringLiteral("a") + QString(2500, u'\\'));
    EXPECT_EQ(readText("{\\rtf1 \\'"), QString());
    EXPECT_EQ(readText("{\\rtf1 \\'zz\\'4"), QStringLiteral("zz")) << "a broken escape is dropped, what follows is text";
    // The first closing brace ends the document; the spare ones and the b are ignored.
    EXPECT_EQ(readText("{\\rtf1 a}}}}b"), QStringLiteral("a"));
    EXPECT_EQ(readText("{\\rtf1 \\" + QByteArray(100, 'a') + "99999999999999999999 x}"), QStringLiteral("x"));
    EXPECT_EQ(readText("{\\rtf1 \\fs-5 \\uc-3 \\cf-1 \\u-99999 a}"), QString(QChar(0xFFFD)) + u'a');

    // The seed is fixed and the standard defines the generator's sequence, so each run tries the
    // same inputs and a failure can be repeated.
    std::mt19937 random(20250303);
    const QByteArray alphabet("{}\\'abcfu0123456789;- \r\n\x82\xa0\x83");
    for (int round = 0; round < 2000; ++round) {
        // No space follows the header word, so the random bytes may also lengthen it.
        QByteArray bytes("{\\rtf1");
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i)
            bytes += alphabet.at(static_cast<qsizetype>(random() % static_cast<unsigned>(alphabet.size())));
        // No particular text is expected, only one without NUL and lone surrogates. The input is
        // printed as hex because it can hold bytes that do not print.
        ASSERT_TRUE(wholeText(readText(bytes))) << bytes.toHex().constData();
    }
}
