// The view's line wrapping: at word boundaries, except while its text holds a word so long that
// laying it out that way would hold the window for many seconds.
#include "platform/widgets/RichTextView.h"

#include <QString>
#include <QTextOption>

#include <functional>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

// Whole pieces are appended until the length is reached, then the surplus is cut, so the result
// has exactly the requested length and may end inside a piece. The piece must not be empty, or the
// loop would never end.
QString repeated(const QString& piece, qsizetype characters)
{
    QString text;
    while (text.size() < characters)
        text += piece;
    return text.left(characters);
}

// The text goes in unescaped and as Latin-1, so it must hold no backslash, brace or character
// outside that set.
QByteArray rtfOf(const QString& text)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil MS UI Gothic;}}\\pard\\f0\\fs18 " + text.toLatin1() + "}";
}

struct WrapCase {
    // Also becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    std::function<void(RichTextView&)> fill;
    QTextOption::WrapMode expected;
};
// Found by GoogleTest through the argument's namespace; it shows the name where the raw bytes of
// the struct would be printed otherwise.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

// 50000 copies of 16 digits without a space, so the layout finds no word boundary anywhere in it.
const QString hexWord = repeated(QStringLiteral("7E8064100BE3FA81"), 800000);

class ViewWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ViewWrap, BreaksAnywhereOnlyWhileAnOverlongWordIsThere)
{
    RichTextView view;
    const QTextOption::WrapMode boundaries = view.wordWrapMode();
    ASSERT_EQ(boundaries, QTextOption::WrapAtWordBoundaryOrAnywhere);
    // An assertion that fails inside a fill leaves only that lambda, and the mode is still
    // compared afterwards.
    GetParam().fill(view);
    EXPECT_EQ(view.wordWrapMode(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ViewWrap,
    ::testing::Values(
        WrapCase{"MainViewFileOfOneWord", [](RichTextView& v) { ASSERT_TRUE(v.setTextRtf(rtfOf(hexWord))); },
                 QTextOption::WrapAnywhere},
        WrapCase{"PlainTextOfOneWord", [](RichTextView& v) { v.setText(hexWord); }, QTextOption::WrapAnywhere},
        WrapCase{"PastedWord", [](RichTextView& v) {
                     v.setText(QStringLiteral("12:00 接続\r\n"));
                     ASSERT_TRUE(v.insertRtf(rtfOf(hexWord)));
                 }, QTextOption::WrapAnywhere},
        WrapCase{"LongParagraphOfWords", [](RichTextView& v) { v.setText(repeated(QStringLiteral("P0123 high "), 800000)); },
                 QTextOption::WrapAtWordBoundaryOrAnywhere},
        WrapCase{"LongJapaneseParagraph", [](RichTextView& v) { v.setText(repeated(QStringLiteral("車両との通信を開始しました"), 800000)); },
                 QTextOption::WrapAtWordBoundaryOrAnywhere},
        WrapCase{"TraceLineOfAFewThousandDigits", [](RichTextView& v) { v.setText(hexWord.left(4000)); },
                 QTextOption::WrapAtWordBoundaryOrAnywhere},
        WrapCase{"WordReplacedByALog", [](RichTextView& v) {
                     // The mode has to be judged anew for each text: the long word switches it,
                     // and the short log must switch it back.
                     v.setText(hexWord);
                     ASSERT_TRUE(v.setTextRtf(rtfOf(QStringLiteral("12:00 P0133 high"))));
                 }, QTextOption::WrapAtWordBoundaryOrAnywhere}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(OverlongWord, IsKeptWholeInTheView)
{
    RichTextView view;
    ASSERT_TRUE(view.setTextRtf(rtfOf(hexWord)));
    EXPECT_EQ(view.text(), hexWord);
}

} // namespace
