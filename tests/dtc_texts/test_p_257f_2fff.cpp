// Powertrain texts P257F-P2FFF (fill steps 13 to 16): which codes read a text and how those texts read.

#include "CatalogueProbe.h"
#include "TextRangeFacts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velkari {
namespace {

using namespace test;

// Both bounds are inclusive code numbers. The sharing, length and wording tests below share this
// pair, so moving either end changes their expected lists and counts.
constexpr int kFirst = 0x257F;
constexpr int kLast = 0x2FFF;

// Each pair is an inclusive run in hexadecimal. A run that stops at a final digit 9 leaves the
// codes ending in A to F without a text, while 0x2810 to 0x2830 passes through those digits and
// holds 33 codes. 0x257F to 0x2589 gives 11 codes, and 0x2590 makes the 12 counted for
// P257F-P25FF.
const std::vector<CodeRun> kRuns = {
    {0x257F, 0x2589}, {0x2590, 0x2590},
    {0x2600, 0x260D}, {0x260F, 0x261D}, {0x2620, 0x2629}, {0x2630, 0x2639}, {0x2640, 0x264E}, {0x2650, 0x265E},
    {0x2660, 0x266E}, {0x2670, 0x267E}, {0x2680, 0x2689},
    {0x2700, 0x2709}, {0x2710, 0x2719}, {0x2720, 0x2729}, {0x2730, 0x273B}, {0x2740, 0x2749}, {0x2750, 0x2759},
    {0x2760, 0x2769}, {0x2770, 0x2779}, {0x2780, 0x278E}, {0x2790, 0x2799},
    {0x2800, 0x2809}, {0x2810, 0x2830},
    {0x2A00, 0x2A09}, {0x2A10, 0x2A11},
};

// The codes come from the catalogue and not from kRuns, so loops over them would check nothing if
// the texts were missing. The exact comparison in the next test catches that case.
std::vector<int> rangeCodes() { return codesWithText('P', kFirst, kLast); }

TEST(PowertrainTexts257F, ExactlyTheCodesOfTheRunsHaveAText)
{
    EXPECT_EQ(codeNames('P', rangeCodes()), codeNames('P', expandRuns(kRuns)));
}

// The scan runs past kLast to 0x3FFF and so takes in P3xxx, which rangeCodes does not reach. It
// starts at 0x2A11 itself, so a missing P2A11 fails as well as a higher code.
TEST(PowertrainTexts257F, P2A11IsTheHighestPowertrainCodeWithAText)
{
    EXPECT_EQ(codeNames('P', codesWithText('P', 0x2A11, 0x3FFF)), codeNames('P', {0x2A11}));
}

// The rows cut the same codes by hundreds, by fill steps and as a whole: 12 + 119 + 107 + 43 + 12
// = 293, and 281 + 12 = 293. Steps 13 to 15 span 800 codes each, and step 16 ends at 0x2FFF after
// 289. A text added or removed must be carried into a row of each cut.
INSTANTIATE_TEST_SUITE_P(PowertrainTexts257F, RangeCounts,
                         ::testing::Values(RangeCount{'P', 0x257F, 0x25FF, 12, "P257F-P25FF"},
                                           RangeCount{'P', 0x2600, 0x26FF, 119, "P26xx"},
                                           RangeCount{'P', 0x2700, 0x27FF, 107, "P27xx"},
                                           RangeCount{'P', 0x2800, 0x28FF, 43, "P28xx"},
                                           RangeCount{'P', 0x2900, 0x29FF, 0, "P29xx"},
                                           RangeCount{'P', 0x2A00, 0x2AFF, 12, "P2Axx"},
                                           RangeCount{'P', 0x2B00, 0x2FFF, 0, "P2Bxx-P2Fxx"},
                                           RangeCount{'P', 0x257F, 0x289E, 281, "fill step 13"},
                                           RangeCount{'P', 0x289F, 0x2BBE, 12, "fill step 14"},
                                           RangeCount{'P', 0x2BBF, 0x2EDE, 0, "fill step 15"},
                                           RangeCount{'P', 0x2EDF, 0x2FFF, 0, "fill step 16"},
                                           RangeCount{'P', 0x257F, 0x2FFF, 293, "whole range"}));

// The groups of three are the first, sixth and seventh codes of the solenoid families below, which
// all read 異常. The list is not in code order, since 0x2637 follows 0x2828, so it goes through
// sortedGroups before the comparison.
const std::vector<std::vector<int>> kSharedGroups = {
    {0x2713, 0x2718, 0x2719}, {0x2722, 0x2727, 0x2728}, {0x2731, 0x2736, 0x2737}, {0x2807, 0x2812, 0x2813},
    {0x2816, 0x281B, 0x281C}, {0x281F, 0x2824, 0x2825}, {0x2828, 0x282D, 0x282E},
    {0x2637, 0x2638}, {0x2641, 0x2642}, {0x2745, 0x2746}, {0x2749, 0x2750}, {0x2756, 0x2762},
    {0x2765, 0x2766}, {0x2771, 0x2772}, {0x278A, 0x278B}, {0x2796, 0x2797}, {0x2800, 0x2801},
};

TEST(PowertrainTexts257F, OnlyTheListedGroupsShareAText)
{
    EXPECT_EQ(groupNames('P', sharedTextGroups('P', kFirst, kLast)), groupNames('P', sortedGroups(kSharedGroups)));
    // This counts distinct texts. The 17 groups hold 41 codes, which leaves 293 - 41 = 252 texts
    // with a single code, and 252 + 17 = 269.
    EXPECT_EQ(codesByText('P', kFirst, kLast).size(), 269u);
}

TEST(PowertrainTexts257F, PowerTakeOffTextsAreThoseOfP253x)
{
    // The pairs are spelled out because no fixed offset links them: P260A matches P253A, but P260B
    // matches P253C, passing over P253B.
    for (const auto& [here, there] : std::vector<std::pair<int, int>>{{0x260A, 0x253A}, {0x260B, 0x253C}, {0x260C, 0x253D}}) {
        // Two missing texts would compare as equal, so the text must first be shown to exist.
        EXPECT_FALSE(catalogueText('P', here).isEmpty()) << codeName('P', here).toStdString();
        EXPECT_EQ(catalogueText('P', here).toStdString(), catalogueText('P', there).toStdString()) << codeName('P', here).toStdString();
    }
}

// The wording of P2706 is also pinned in QuotedTexts, so a skip here drops just the comparison
// between the two ranges.
TEST(PowertrainTexts257F, ShiftSolenoidSixTextIsThatOfP0997)
{
    // P0997 belongs to a range filled separately; compare only once it is there.
    if (catalogueText('P', 0x0997).isEmpty())
        GTEST_SKIP() << "P0997 has no text in this build";
    EXPECT_EQ(catalogueText('P', 0x2706).toStdString(), catalogueText('P', 0x0997).toStdString());
}

// The strings must match character for character, including blanks and unusual spellings. The
// U+3000 at the end of P2669, P2671 and P2686 is written as an escape because it could not be seen
// in the source.
INSTANTIATE_TEST_SUITE_P(
    PowertrainTexts257F, QuotedTexts,
    ::testing::ValuesIn(quotedTexts('P', {
        {0x257F, u"エンジンフードSW 電圧高い"}, {0x2600, u"E/G 冷却水ポンプ 断線"},
        {0x260A, u"パワーテイクオフ（PTO）制御 断線"}, {0x260D, u"パワーテイクオフ（PTO）動作ランプ異常"},
        {0x260F, u"E/G パージ システム 監視CPU 異常"}, {0x2611, u"A/C 冷媒分配バルブ制御 異常"},
        {0x261A, u"ECU内部タイマ故障"}, {0x261B, u"エンジン電動ウォータポンプ系統"},
        {0x261C, u"エンジン電動ウォータポンプ系統(Low)"}, {0x2626, u"O2センサ 電流センサ1 断線 Bank1"},
        {0x2632, u"燃料ポンプ2 断線"}, {0x2637, u"出力トルク要求 応答信号1 異常"},
        {0x2638, u"出力トルク要求 応答信号1 異常"}, {0x2641, u"出力トルク要求 応答信号2 異常"},
        {0x2642, u"出力トルク要求 応答信号2 異常"}, {0x2646, u"E/G可変カムモータ Off固着 Bank1"},
        {0x2669, u"E/G アクチュエータ 供給電圧2 断線\u3000"},
        {0x2671, u"E/G アクチュエータ 供給電圧2 電圧高い\u3000"},
        {0x2686, u"E/G アクチュエータ 供給電圧3 電圧高い\u3000"},
        {0x2700, u"T/M フリクションエレメント1 寿命"}, {0x2706, u"T/M シフトソレノイド6 異常"},
        {0x2713, u"T/M 油圧制御ソレノイド4 異常"}, {0x2714, u"T/M 油圧制御ソレノイド4 OFF固着"},
        {0x2718, u"T/M 油圧制御ソレノイド4 異常"}, {0x2719, u"T/M 油圧制御ソレノイド4 異常"},
        {0x2722, u"T/M 油圧制御ソレノイド5 異常"}, {0x2731, u"T/M 油圧制御ソレノイド6 異常"},
        {0x2745, u"T/M インタミディエイト シャフト 速度センサ2異常"},
        {0x2749, u"T/M インタミディエイト シャフト 速度センサ3異常"},
        {0x2756, u"T/M トルコン ロックアップクラッチ ソレノイド 異常"},
        {0x2762, u"T/M トルコン ロックアップクラッチ ソレノイド 異常"},
        {0x2757, u"T/M トルコン ロックアップクラッチ ソレノイド OFF固着"},
        {0x2765, u"T/M トルコンタービン 回転数センサ2 異常"}, {0x2771, u"4WD ローギヤSW 異常"},
        {0x2784, u"T/M トルコンタービン 回転数センサ1-2 不整合"}, {0x2788, u"T/M ASM制御 学習できない"},
        {0x278A, u"T/M キックダウンSW 異常"}, {0x2796, u"補助 T/M オイルポンプ異常"},
        {0x2800, u"T/M シフトレンジ センサ2 異常"}, {0x2804, u"T/M シフトレンジ センサ2 電圧かんんけつ"},
        {0x2807, u"T/M 油圧制御ソレノイド7 異常"}, {0x2816, u"T/M 油圧制御ソレノイド8 異常"},
        {0x281F, u"T/M 油圧制御ソレノイド10 異常"}, {0x2828, u"T/M 油圧制御ソレノイド11 異常"},
        {0x2A00, u"エアフローセンサ1応答劣化 Bank1"}, {0x2A09, u"エアフローセンサ1 負電圧異常 Bank2"},
        {0x2A10, u"エアフローセンサ2 負電圧異常 Bank2"}, {0x2A11, u"エアフローセンサ3 負電圧異常 Bank2"}})),
    quotedCodeName);

// Each row gives the four hexadecimal digits after the letter as values from 0 to 15, so {2, 5, 7,
// 15} is 0x257F. An empty string means that the code has no text. Many rows sit on both sides of a
// run's end or a step border, where a lookup that is off by one would show.
INSTANTIATE_TEST_SUITE_P(
    PowertrainTexts257F, DigitLookups,
    ::testing::ValuesIn(digitLookups('P', {
        {2, 5, 7, 15, u"エンジンフードSW 電圧高い"},          // P257F, first code of step 13
        {2, 5, 8, 10, u""},                                   // P258A, between two runs
        {2, 6, 3, 10, u""},                                   // P263A
        {2, 6, 0, 14, u""},                                   // P260E, the one gap of P260x
        {2, 7, 1, 4, u"T/M 油圧制御ソレノイド4 OFF固着"},     // P2714
        {2, 8, 9, 14, u""},                                   // P289E, last code of step 13
        {2, 8, 9, 15, u""},                                   // P289F, first code of step 14
        {2, 10, 0, 9, u"エアフローセンサ1 負電圧異常 Bank2"}, // P2A09
        {2, 10, 0, 10, u""},                                  // P2A0A
        {2, 10, 1, 1, u"エアフローセンサ3 負電圧異常 Bank2"}, // P2A11
        {2, 10, 1, 2, u""},                                   // P2A12
        {2, 11, 11, 15, u""},                                 // P2BBF, step 15
        {2, 14, 13, 14, u""},                                 // P2EDE, step 15
        {2, 14, 13, 15, u""},                                 // P2EDF, step 16
        {2, 15, 15, 15, u""},                                 // P2FFF
        {3, 0, 0, 0, u""},                                    // P3000, stored by no step
        {3, 15, 15, 15, u""}})));                             // P3FFF

TEST(PowertrainTexts257F, LengthsRunFromNineToThirtyOneWithMedianNineteen)
{
    // 燃料ポンプ2 断線 has 6 + 1 + 2 = 9 characters and is the shortest. With 293 lengths in order the
    // median is the 147th, a single value and not the mean of two.
    expectLengthSpread('P', rangeCodes(), {9, {0x2632}, 31, {0x2757}, {{0x2632, 9}, {0x2757, 31}}, 19.0});
}

struct SpaceEnding
{
    int code;
    // The length includes the closing ideographic space.
    qsizetype length;
};

TEST(PowertrainTexts257F, IdeographicSpaceEndsExactlyThreeTextsAndCounts)
{
    const auto codes = rangeCodes();
    // Searching the whole text instead of its end means that a U+3000 in the middle of some other
    // text would also add its code and fail.
    EXPECT_EQ(codeNames('P', codesWhere('P', codes, [](const QString& t) { return t.contains(u'\u3000'); })),
              codeNames('P', {0x2669, 0x2671, 0x2686}));
    for (const SpaceEnding& e : std::vector<SpaceEnding>{{0x2669, 21}, {0x2671, 23}, {0x2686, 23}}) {
        const QString t = catalogueText('P', e.code);
        // For P2669, E/G, アクチュエータ, 供給電圧2 and 断線 make 3 + 7 + 5 + 2 = 17 characters. Three blanks
        // between them and the final U+3000 bring it to 21.
        EXPECT_EQ(t.size(), e.length) << codeName('P', e.code).toStdString();
        EXPECT_TRUE(t.endsWith(u'\u3000')) << codeName('P', e.code).toStdString();
    }
    EXPECT_TRUE(catalogueText('P', 0x2670).endsWith(QStringLiteral("電圧低い")));
}

TEST(PowertrainTexts257F, BlanksAreSingleAndNeverAtTheEnds)
{
    const auto codes = rangeCodes();
    // A blank is U+0020 here, so these five texts have none between their words. The ideographic
    // space is a different character and does not count.
    EXPECT_EQ(codeNames('P', codesWhere('P', codes, [](const QString& t) { return !t.contains(u' '); })),
              codeNames('P', {0x260D, 0x261A, 0x261B, 0x261C, 0x261D}));
    // P2669 passes although it ends in U+3000, because the comparison is with the ASCII blank.
    EXPECT_TRUE(codesWhere('P', codes, [](const QString& t) {
                    return t.startsWith(u' ') || t.endsWith(u' ') || t.contains(QStringLiteral("  "));
                }).empty());
}

// The number goes into the expected text, and the codes must stand in the order of the fault list
// in the test, since the two are matched by position.
struct SolenoidFamily
{
    int number;
    std::vector<int> codes;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SolenoidFamily. Failures then name the solenoid.
void PrintTo(const SolenoidFamily& f, std::ostream* os) { *os << "solenoid " << f.number; }

class PowertrainTexts257FSolenoids : public ::testing::TestWithParam<SolenoidFamily>
{
};

TEST_P(PowertrainTexts257FSolenoids, NineCodesEndInTheFamilyFaults)
{
    // 異常 appears at positions 0, 5 and 6. For solenoid 4 these are P2713, P2718 and P2719, one of
    // the groups in kSharedGroups, so a change here must agree with that list.
    static const char16_t* const faults[] = {u"異常", u"OFF固着", u"ON固着", u"電気系異常", u"チャタリング",
                                             u"異常", u"異常", u"電圧低い", u"電圧高い"};
    const SolenoidFamily& f = GetParam();
    // The loop indexes faults with the position in codes, so a longer code list would read past
    // the end of the array. The assertion stops the test before that.
    ASSERT_EQ(f.codes.size(), std::size(faults));
    for (std::size_t k = 0; k < f.codes.size(); ++k) {
        const QString expected = QStringLiteral("T/M 油圧制御ソレノイド%1 ").arg(f.number) + QString::fromUtf16(faults[k]);
        EXPECT_EQ(catalogueText('P', f.codes[k]).toStdString(), expected.toStdString()) << codeName('P', f.codes[k]).toStdString();
    }
}

// The codes are listed in full because they cannot be computed as first code plus position.
// Solenoid 4 goes from 0x2719 to 0x2720, while solenoid 8 goes from 0x2819 to 0x281A.
INSTANTIATE_TEST_SUITE_P(
    PressureControlSolenoids, PowertrainTexts257FSolenoids,
    ::testing::Values(SolenoidFamily{4, {0x2713, 0x2714, 0x2715, 0x2716, 0x2717, 0x2718, 0x2719, 0x2720, 0x2721}},
                      SolenoidFamily{5, {0x2722, 0x2723, 0x2724, 0x2725, 0x2726, 0x2727, 0x2728, 0x2729, 0x2730}},
                      SolenoidFamily{6, {0x2731, 0x2732, 0x2733, 0x2734, 0x2735, 0x2736, 0x2737, 0x2738, 0x2739}},
                      SolenoidFamily{7, {0x2807, 0x2808, 0x2809, 0x2810, 0x2811, 0x2812, 0x2813, 0x2814, 0x2815}},
                      SolenoidFamily{8, {0x2816, 0x2817, 0x2818, 0x2819, 0x281A, 0x281B, 0x281C, 0x281D, 0x281E}},
                      SolenoidFamily{10, {0x281F, 0x2820, 0x2821, 0x2822, 0x2823, 0x2824, 0x2825, 0x2826, 0x2827}},
                      SolenoidFamily{11, {0x2828, 0x2829, 0x282A, 0x282B, 0x282C, 0x282D, 0x282E, 0x282F, 0x2830}}));

// The families above go from solenoid 8 to solenoid 10. The search covers P0001 to P2FFF, so a
// solenoid 9 in a range tested elsewhere would fail here too.
TEST(PowertrainTexts257F, NoTextOfTheCatalogueNamesASolenoidNine)
{
    EXPECT_TRUE(codesWhere('P', codesWithText('P', 0x0001, 0x2FFF), [](const QString& t) {
                    return t.contains(QStringLiteral("油圧制御ソレノイド9"));
                }).empty());
}

TEST(PowertrainTexts257F, CharactersComeFromTheStatedRepertoire)
{
    const std::set<int> ptoParentheses = {0x260A, 0x260B, 0x260C, 0x260D};
    static const QRegularExpression asciiParentheses(QStringLiteral("\\((Low|High)\\)"));
    for (int code : rangeCodes()) {
        const QString t = catalogueText('P', code);
        const std::string name = codeName('P', code).toStdString();
        for (QChar ch : t) {
            // isLetterOrNumber also accepts kana, kanji and full-width letters, so the limit of
            // 0x80 is what confines this branch to ASCII.
            const bool ascii = ch.unicode() < 0x80 && (ch.isLetterOrNumber() || QStringLiteral(" /-()").contains(ch));
            const bool allowed = isJapaneseScript(ch) || ascii || ((ch == u'（' || ch == u'）') && ptoParentheses.count(code))
                                 || ch == u'\u3000';
            EXPECT_TRUE(allowed) << name << " U+" << std::hex << static_cast<int>(ch.unicode());
        }
        // The equality works in both directions: the four listed codes must contain （PTO）, and no
        // other code of the range may.
        EXPECT_EQ(t.contains(QStringLiteral("（PTO）")), ptoParentheses.count(code) == 1) << name;
        // A hyphen is accepted just as part of 1-2, as in the sensor pair of P2784.
        if (t.contains(u'-')) {
            EXPECT_TRUE(t.contains(QStringLiteral("1-2"))) << name;
        }
        if (t.contains(u'(')) {
            EXPECT_TRUE(asciiParentheses.match(t).hasMatch()) << name;
        }
    }
}

TEST(PowertrainTexts257F, AsciiWordsAreExactlyTheStatedOnes)
{
    // Digits are not part of a word, so O2センサ yields O and 4WD yields WD, while a slash keeps E/G,
    // T/M and A/C whole.
    EXPECT_EQ(asciiWordNames('P', rangeCodes()),
              (std::set<std::string>{"E/G", "T/M", "A/C", "SW", "ECU", "CPU", "O", "PTO", "WD", "ASM", "Low", "High",
                                     "OFF", "ON", "Off", "On", "Bank"}));
}

TEST(PowertrainTexts257F, OnAndOffStandBeforeStuckAndMixedCaseOnlyInTheRockerTexts)
{
    const auto codes = rangeCodes();
    // The lookarounds refuse a match that touches another ASCII letter, so ON or Off inside a
    // longer word is not taken for a switch state.
    static const QRegularExpression switchWord(QStringLiteral("(?<![A-Za-z])(ON|OFF|On|Off)(?![A-Za-z])"));
    for (int code : codes) {
        const QString t = catalogueText('P', code);
        for (auto it = switchWord.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            // capturedEnd is the position just after the match. In P2646 Off is followed at once
            // by 固着, so even a blank between them would fail.
            EXPECT_EQ(t.mid(m.capturedEnd(), 2), QStringLiteral("固着")) << codeName('P', code).toStdString();
        }
    }
    // Static storage lets the lambda below use the expression without capturing it.
    static const QRegularExpression mixedCase(QStringLiteral("(On|Off)固着"));
    EXPECT_EQ(codeNames('P', codesWhere('P', codes, [](const QString& t) { return mixedCase.match(t).hasMatch(); })),
              codeNames('P', {0x2646, 0x2647, 0x2651, 0x2652, 0x2656, 0x2657, 0x2661, 0x2662}));
}

TEST(PowertrainTexts257F, BankComesLastAndOtherWordingsAreWhereStated)
{
    const auto codes = rangeCodes();
    static const QRegularExpression bankLast(QStringLiteral("Bank[12]\u3000?$"));
    for (int code : codes) {
        const QString t = catalogueText('P', code);
        if (t.contains(QStringLiteral("Bank"))) {
            EXPECT_TRUE(bankLast.match(t).hasMatch()) << codeName('P', code).toStdString();
        }
    }
    // These lists pin single wordings: 故障 belongs to P261A alone and the hiragana spelling to
    // P2804 alone, while the three codes checked last write 電圧間欠. Unifying the wording of the
    // texts would fail here.
    EXPECT_EQ(codeNames('P', codesWhere('P', codes, [](const QString& t) { return t.contains(QStringLiteral("故障")); })),
              codeNames('P', {0x261A}));
    EXPECT_EQ(codeNames('P', codesWhere('P', codes, [](const QString& t) { return t.contains(QStringLiteral("かんんけつ")); })),
              codeNames('P', {0x2804}));
    for (int code : {0x2778, 0x2782, 0x278E})
        EXPECT_TRUE(catalogueText('P', code).endsWith(QStringLiteral("電圧間欠"))) << codeName('P', code).toStdString();
}

} // namespace
} // namespace velkari
