// Powertrain texts P1F3F-P257E (fill steps 11 and 12): which codes read a text and how those texts read.

#include "CatalogueProbe.h"
#include "TextRangeFacts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace velkari {
namespace {

using namespace test;

// The inclusive range spans 0x640 = 1600 codes, twice the 800 of one fill step; step 12 begins at
// 0x225F.
constexpr int kFirst = 0x1F3F;
constexpr int kLast = 0x257E;

// Both ends of a run are inclusive, and the steps are hexadecimal: {0x2030, 0x204E} holds 31
// codes, including 0x203A to 0x203F. Many runs stop at a last digit of 9, which leaves the six
// codes up to the next multiple of 0x10 empty. Keep the runs ascending and apart, since their
// expansion is compared with the codes found.
const std::vector<CodeRun> kRuns = {
    {0x2000, 0x2009}, {0x2010, 0x2019}, {0x2020, 0x2029}, {0x2030, 0x204E}, {0x2050, 0x205E}, {0x2060, 0x2069},
    {0x206E, 0x207E}, {0x2080, 0x2089}, {0x2090, 0x2099},
    {0x2100, 0x2109}, {0x2110, 0x2119}, {0x2120, 0x2129}, {0x2130, 0x213D}, {0x2140, 0x2149}, {0x2150, 0x215B},
    {0x2160, 0x2169}, {0x2170, 0x2179}, {0x2180, 0x2189}, {0x2190, 0x2199},
    {0x2200, 0x2209}, {0x2210, 0x2219}, {0x2220, 0x2229}, {0x2230, 0x2239}, {0x2240, 0x2249}, {0x2250, 0x2259},
    {0x2260, 0x2269}, {0x2270, 0x2279}, {0x2280, 0x2289}, {0x2290, 0x2299},
    {0x2300, 0x2309}, {0x2310, 0x2319}, {0x2320, 0x2329}, {0x2330, 0x2339}, {0x2340, 0x2347},
    {0x2400, 0x240C}, {0x2410, 0x2419}, {0x2420, 0x2439}, {0x2440, 0x2449}, {0x2450, 0x245D},
    {0x2500, 0x255E}, {0x2560, 0x256E}, {0x2570, 0x257E},
};

// The list is read anew from the catalogue at each call. The tests that need it several times keep
// a local copy.
std::vector<int> rangeCodes() { return codesWithText('P', kFirst, kLast); }

TEST(PowertrainTexts1F3F, ExactlyTheCodesOfTheRunsHaveAText)
{
    // Works in both directions: a run code without a text and a text outside the runs both make
    // the lists differ.
    EXPECT_EQ(codeNames('P', rangeCodes()), codeNames('P', expandRuns(kRuns)));
}

// The windows divide the same codes in two ways. By hundreds the counts are 0 + 123 + 106 + 100 +
// 48 + 73 + 125 = 575, and by fill step 289 + 286 = 575. Adding or removing a text therefore
// changes one hundreds row, one step row and the total.
INSTANTIATE_TEST_SUITE_P(PowertrainTexts1F3F, RangeCounts,
                         ::testing::Values(RangeCount{'P', 0x1F3F, 0x1FFF, 0, "P1F3F-P1FFF"},
                                           RangeCount{'P', 0x2000, 0x20FF, 123, "P20xx"},
                                           RangeCount{'P', 0x2100, 0x21FF, 106, "P21xx"},
                                           RangeCount{'P', 0x2200, 0x22FF, 100, "P22xx"},
                                           RangeCount{'P', 0x2300, 0x23FF, 48, "P23xx"},
                                           RangeCount{'P', 0x2400, 0x24FF, 73, "P24xx"},
                                           RangeCount{'P', 0x2500, 0x257E, 125, "P2500-P257E"},
                                           RangeCount{'P', 0x1F3F, 0x225E, 289, "fill step 11"},
                                           RangeCount{'P', 0x225F, 0x257E, 286, "fill step 12"},
                                           RangeCount{'P', 0x1F3F, 0x257E, 575, "whole range"}));

// In most pairs the codes are neighbours. P2019 and P2020 have the empty codes P201A to P201F
// between them, while P2422/P2451 and P254F/P257D lie far apart, so a search limited to adjacent
// codes would not find them all.
const std::vector<std::vector<int>> kSharedPairs = {
    {0x2014, 0x2015}, {0x2019, 0x2020}, {0x2024, 0x2025}, {0x2037, 0x2038}, {0x203A, 0x203B}, {0x2042, 0x2043},
    {0x204A, 0x204B}, {0x205A, 0x205B}, {0x2065, 0x2066}, {0x2075, 0x2076}, {0x207A, 0x207B}, {0x2100, 0x2101},
    {0x2107, 0x2108}, {0x2120, 0x2121}, {0x2125, 0x2126}, {0x2130, 0x2131}, {0x2158, 0x2159}, {0x2182, 0x2183},
    {0x2208, 0x2209}, {0x2221, 0x2222}, {0x2226, 0x2227}, {0x2243, 0x2244}, {0x2247, 0x2248}, {0x2264, 0x2265},
    {0x2283, 0x2284}, {0x2408, 0x2409}, {0x2422, 0x2451}, {0x2430, 0x2431}, {0x2435, 0x2436}, {0x2452, 0x2453},
    {0x245A, 0x245B}, {0x2505, 0x2506}, {0x250A, 0x250B}, {0x2515, 0x2516}, {0x2525, 0x2526}, {0x252A, 0x252B},
    {0x2544, 0x2545}, {0x2548, 0x2549}, {0x254A, 0x254B}, {0x254F, 0x257D}, {0x2552, 0x2553}, {0x255A, 0x255B},
    {0x2567, 0x2568}, {0x256A, 0x256B},
};

TEST(PowertrainTexts1F3F, OnlyTheListedPairsShareATextAndNoTextStandsUnderThree)
{
    // Groups are compared whole, so a third code with the same text turns a pair into a group of
    // three and fails, just as a new pair does.
    EXPECT_EQ(groupNames('P', sharedTextGroups('P', kFirst, kLast)), groupNames('P', sortedGroups(kSharedPairs)));
    // 575 codes less one repeat for each of the 44 pairs leave 531 distinct texts.
    EXPECT_EQ(codesByText('P', kFirst, kLast).size(), 531u);
}

// The rows keep irregular spelling on purpose of comparison: P2338 has a blank after #3 but P2339
// none after #4, P2231 writes bank in lower case, and P2050 ends in a blank while P2051 does not.
// Tidying a literal here makes the row fail.
INSTANTIATE_TEST_SUITE_P(
    PowertrainTexts1F3F, QuotedTexts,
    ::testing::ValuesIn(quotedTexts('P', {
        {0x2000, u"NOx 除去効率 低い Bank1"}, {0x2019, u"エンジン IMRCポジションセンサ Bank2 異常"},
        {0x2020, u"エンジン IMRCポジションセンサ Bank2 異常"},
        {0x2024, u"E/G EVAP 気化燃料温度センサ 異常"}, {0x2025, u"E/G EVAP 気化燃料温度センサ 異常"},
        {0x2026, u"E/G EVAP 気化燃料温度センサ 電圧低い"}, {0x2027, u"E/G EVAP 気化燃料温度センサ 電圧高い"},
        {0x2028, u"E/G EVAP 気化燃料温度センサ 値間欠"}, {0x2047, u"E/G 還元剤注入装置1 制御異常 Bank1 "},
        {0x2048, u"E/G 還元剤注入装置1 制御電圧低い Bank1 "}, {0x2049, u"E/G 還元剤注入装置1 制御電圧高い Bank1 "},
        {0x2050, u"E/G 還元剤注入装置1 制御異常 Bank2 "}, {0x2051, u"E/G 還元剤注入装置1 制御電圧低い Bank2"},
        {0x2053, u"E/G 還元剤注入装置2 制御異常 Bank1 "}, {0x2054, u"E/G 還元剤注入装置2 制御電圧低い Bank1 "},
        {0x2055, u"E/G 還元剤注入装置2 制御電圧高い Bank1 "}, {0x2056, u"E/G 還元剤注入装置2 制御異常 Bank2 "},
        {0x2063, u"E/G 還 装置 制御電圧低い"}, {0x2064, u"E/G 還 装置 制御電圧高い"},
        {0x2088, u"E/G カムポジションアクチュエータ１ 電圧低い Bank1"},
        {0x2090, u"E/G カムポジションアクチュエータ2 電圧低い Bank1"},
        {0x2100, u"スロットル制御モータ 異常"}, {0x2101, u"スロットル制御モータ 異常"},
        {0x215A, u"車速、車輪速度 異常"}, {0x2200, u"NOxセンサ Bank1 異常"},
        {0x2231, u"O2センサ ヒーターショート bank1 センサ1"},
        {0x2259, u"E/G 二次エアインジェクション制御2 電圧低い"},
        {0x2260, u"E/G 二次エアインジェクション制御2 電圧高い"}, {0x2269, u"燃料への水混"},
        {0x2280, u"エアフィルタからエアフロセンサーまでの間に エア抜け、エアフロー制限"},
        {0x2300, u"イグニッションコイル1 1次回路 電圧低い"}, {0x2338, u"シリンダ #3 ノッキング異常"},
        {0x2339, u"シリンダ #4ノッキング異常"}, {0x2400, u"パージコントロールタンク 漏れ検知制御 異常"},
        {0x2401, u"パージコントロールタンク 漏れ検知制御  値低い"}, {0x2418, u"パージコントロールバルブ 開閉異常 "},
        // the same texts as P0458/P0498 and P0459/P0499
        {0x2419, u"パージコントロールバルブ 電圧低い"}, {0x2420, u"パージコントロールバルブ 電圧高い"},
        {0x2422, u"パージコントロールバルブ 閉固着"}, {0x2451, u"パージコントロールバルブ 閉固着"},
        {0x2423, u"HC(炭化水素) 吸着触媒 効率低下 Bank1 "},
        {0x2444, u"二次空気インジェクション ポンプOn固着  Bank1"}, {0x2500, u"オルタネータ L端子 電圧低い"},
        {0x2515, u"A/C 冷媒圧センサ2 異常"}, {0x2516, u"A/C 冷媒圧センサ2 異常"},
        {0x251A, u"パワーテイクオフ（PTO）スイッチ 断線"}, {0x2533, u"イグニッションスイッチ 始動接点STR 異常"},
        {0x254F, u"エンジンフードSW 異常"}, {0x257D, u"エンジンフードSW 異常"},
        {0x257E, u"エンジンフードSW 電圧低い"}})),
    quotedCodeName);

// Digits above 9 are given in decimal, so 10 stands for A and {2, 0, 1, 10} is P201A. The
// selection sits on the edges of the range, of the fill steps and of runs, where an offset of one
// would show first.
INSTANTIATE_TEST_SUITE_P(
    PowertrainTexts1F3F, DigitLookups,
    ::testing::ValuesIn(digitLookups('P', {
        {1, 15, 3, 15, u""},                                         // P1F3F, first code of step 11
        {1, 15, 15, 15, u""},                                        // P1FFF
        {2, 0, 0, 0, u"NOx 除去効率 低い Bank1"},                    // P2000
        {2, 0, 0, 10, u""},                                          // P200A, between two runs
        {2, 0, 1, 10, u""},                                          // P201A, inside the gap of the pair P2019/P2020
        {2, 2, 5, 9, u"E/G 二次エアインジェクション制御2 電圧低い"}, // P2259, last text of step 11
        {2, 2, 5, 14, u""},                                          // P225E, last code of step 11
        {2, 2, 5, 15, u""},                                          // P225F, first code of step 12
        {2, 2, 6, 0, u"E/G 二次エアインジェクション制御2 電圧高い"}, // P2260
        {2, 3, 4, 8, u""},                                           // P2348, after the last run of P23xx
        {2, 5, 7, 14, u"エンジンフードSW 電圧低い"}})));             // P257E, last code of the range

TEST(PowertrainTexts1F3F, LengthsRunFromSixToThirtyFourWithMedianTwenty)
{
    // The single codes name the only holders of the shortest and the longest text, so another text
    // of 6 or 34 characters fails as well as a shorter or longer one.
    expectLengthSpread('P', rangeCodes(), {6, {0x2269}, 34, {0x2280}, {{0x2269, 6}, {0x2280, 34}}, 20.0});
}

TEST(PowertrainTexts1F3F, TrailingBlankBelongsToTheText)
{
    const QString text = catalogueText('P', 0x2047);
    // A fatal assertion, because back() and chopped(1) below need a text that is not empty. The 24
    // characters include the blank at the end; without it there are 23.
    ASSERT_EQ(text.size(), 24);
    EXPECT_EQ(text.back(), u' ');
    // Shows that the comparison itself tells the two forms apart, so a lookup that trimmed its
    // result could not pass unnoticed.
    EXPECT_NE(text, text.chopped(1));
    EXPECT_EQ(text.chopped(1), QStringLiteral("E/G 還元剤注入装置1 制御異常 Bank1"));
}

TEST(PowertrainTexts1F3F, BlanksStandWhereStated)
{
    const auto codes = rangeCodes();
    // The list is exact, so a blank newly added to or trimmed from the end of any text in the
    // range is reported by its code.
    EXPECT_EQ(codeNames('P', codesWhere('P', codes, [](const QString& t) { return t.endsWith(u' '); })),
              codeNames('P', {0x2047, 0x2048, 0x2049, 0x2050, 0x2053, 0x2054, 0x2055, 0x2056, 0x2418, 0x2423}));
    // The doubled blank stands inside these texts, as in P2401 before 値低い and in P2444 before
    // Bank1. It is a separate trait from the trailing blank, and no code is in both lists.
    EXPECT_EQ(codeNames('P', codesWhere('P', codes, [](const QString& t) { return t.contains(QStringLiteral("  ")); })),
              codeNames('P', {0x2401, 0x2402, 0x240B, 0x240C, 0x2444, 0x2445, 0x2446, 0x2447, 0x2448, 0x2449}));
    EXPECT_TRUE(codesWhere('P', codes, [](const QString& t) { return t.startsWith(u' ') || t.contains(u'\u3000'); }).empty());
    // the twins of the blank-ended texts end without one
    for (int twin : {0x2051, 0x2052, 0x2057, 0x2058, 0x2424})
        EXPECT_FALSE(catalogueText('P', twin).endsWith(u' ')) << codeName('P', twin).toStdString();
}

// Shared circuit text ending in 異常, then low, high and intermittent, on five consecutive codes.
bool opensSetOfFive(const std::vector<int>& codes, std::size_t i)
{
    // The size test comes first so that codes[i + 4] is never read past the end. Codes must be
    // ascending and distinct: then a difference of 4 over four steps proves that all five are
    // consecutive. 0x2019 fails, because the next code with a text is 0x2020.
    if (i + 4 >= codes.size() || codes[i + 4] - codes[i] != 4)
        return false;
    const auto text = [&](std::size_t k) { return catalogueText('P', codes[i + k]); };
    // The dollar sign ties each wording to the end of the text, so a text that goes on with a bank
    // or sensor name does not match. Either 値 or 電圧 may come before it.
    static const QRegularExpression low(QStringLiteral("(値|電圧)低い$"));
    static const QRegularExpression high(QStringLiteral("(値|電圧)高い$"));
    static const QRegularExpression intermittent(QStringLiteral("(値|電圧)間欠$"));
    // For 0x2024 the first two texts are equal and end in 異常, 0x2026 ends in 電圧低い, 0x2027 in 電圧高い
    // and 0x2028 in 値間欠. The last three may mix the two nouns, as they do here.
    return text(0) == text(1) && text(0).endsWith(QStringLiteral("異常")) && low.match(text(2)).hasMatch()
           && high.match(text(3)).hasMatch() && intermittent.match(text(4)).hasMatch();
}

TEST(PowertrainTexts1F3F, SetsOfFiveOpenExactlyAtTheListedCodes)
{
    const auto codes = rangeCodes();
    std::vector<int> openers;
    // Adding 4 on the left keeps the unsigned arithmetic from wrapping; size() - 4 would become
    // huge for a list of fewer than four codes.
    for (std::size_t i = 0; i + 4 < codes.size(); ++i)
        if (opensSetOfFive(codes, i))
            openers.push_back(codes[i]);
    // Each opener is also the first code of a pair in kSharedPairs, since a set needs two equal
    // texts at its start. The reverse does not hold: P2100 and P2101 share a text but open no set.
    EXPECT_EQ(codeNames('P', openers),
              codeNames('P', {0x2014, 0x2024, 0x203A, 0x2042, 0x204A, 0x205A, 0x2065, 0x2075, 0x207A, 0x2120, 0x2125, 0x2130,
                              0x2182, 0x2221, 0x2264, 0x2283, 0x2452, 0x250A, 0x2525, 0x252A, 0x254A, 0x255A, 0x256A}));
}

TEST(PowertrainTexts1F3F, CharactersComeFromTheStatedRepertoire)
{
    // Full-width characters are permitted code by code, not for the range as a whole. P2088 writes
    // its actuator number with the full-width digit, while P2090 uses an ASCII 2.
    const std::set<int> fullWidthOne = {0x2088, 0x2089, 0x2092, 0x2093, 0x2257, 0x2258};
    std::set<int> fullWidthParentheses;
    // The four runs expand to 6 + 5 + 5 + 5 = 21 codes.
    for (int c : expandRuns({{0x251A, 0x251F}, {0x253A, 0x253E}, {0x254A, 0x254E}, {0x255A, 0x255E}}))
        fullWidthParentheses.insert(c);
    const std::set<int> ideographicComma = {0x215A, 0x215B, 0x2280};
    for (int code : rangeCodes()) {
        const QString t = catalogueText('P', code);
        for (QChar ch : t) {
            // The limit of 0x80 is needed because isLetterOrNumber also accepts letters and digits
            // of other scripts, full-width ones included.
            const bool ascii = ch.unicode() < 0x80 && (ch.isLetterOrNumber() || QStringLiteral(" /-#()").contains(ch));
            const bool allowed = isJapaneseScript(ch) || ascii || (ch == u'１' && fullWidthOne.count(code))
                                 || ((ch == u'（' || ch == u'）') && fullWidthParentheses.count(code))
                                 || (ch == u'、' && ideographicComma.count(code));
            EXPECT_TRUE(allowed) << codeName('P', code).toStdString() << " U+" << std::hex << static_cast<int>(ch.unicode());
        }
        // The loop above only permits the special characters. These three comparisons also demand
        // them, so a listed code whose text lost its full-width digit, （PTO） or comma fails too.
        EXPECT_EQ(t.contains(u'１'), fullWidthOne.count(code) == 1) << codeName('P', code).toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("（PTO）")), fullWidthParentheses.count(code) == 1) << codeName('P', code).toStdString();
        EXPECT_EQ(t.contains(u'、'), ideographicComma.count(code) == 1) << codeName('P', code).toStdString();
    }
}

TEST(PowertrainTexts1F3F, AsciiWordsAreExactlyTheStatedOnes)
{
    // The words appear without their digits: Bank1 is listed as Bank and the O2 of the sensor
    // texts as O, while the slash stays in E/G and A/C. Case is kept, so Bank and bank, or Off and
    // OFF, are separate entries, and the set must match exactly.
    EXPECT_EQ(asciiWordNames('P', rangeCodes()),
              (std::set<std::string>{"E/G", "Bank", "bank", "NOx", "IMRC", "EVAP", "ECU", "O", "HC", "A/C", "PTO", "SW",
                                     "IG", "STR", "ACC", "L", "On", "Off", "OFF"}));
}

TEST(PowertrainTexts1F3F, EngineAndBankWordsCountAndSpellAsStated)
{
    const auto codes = rangeCodes();
    const auto engine = codesWhere('P', codes, [](const QString& t) { return t.contains(QStringLiteral("E/G")); });
    EXPECT_EQ(engine.size(), 148u);
    // The lookahead consumes nothing and also succeeds at the end of the text, so it finds each
    // E/G that has no blank directly behind it.
    static const QRegularExpression tightEngine(QStringLiteral("E/G(?! )"));
    EXPECT_EQ(codeNames('P', codesWhere('P', codes, [](const QString& t) { return tightEngine.match(t).hasMatch(); })),
              codeNames('P', {0x2556, 0x2557, 0x2558, 0x2559, 0x2560}));

    static const QRegularExpression anyBank(QStringLiteral("[Bb]ank[12]"));
    static const QRegularExpression lowerBank(QStringLiteral("bank[12]"));
    // This count takes in both spellings, so the lower-case texts of P2231 to P2236 are part of
    // the 176.
    EXPECT_EQ(codesWhere('P', codes, [](const QString& t) { return anyBank.match(t).hasMatch(); }).size(), 176u);
    EXPECT_EQ(codeNames('P', codesWhere('P', codes, [](const QString& t) { return lowerBank.match(t).hasMatch(); })),
              codeNames('P', {0x2231, 0x2232, 0x2233, 0x2234, 0x2235, 0x2236}));
}

TEST(PowertrainTexts1F3F, PurgeValveTextsAreThoseOfTheEarlierCodes)
{
    // Both ends must be filled for the comparison to mean anything.
    for (const auto& [here, there] : std::vector<std::pair<int, int>>{{0x2419, 0x0458}, {0x2419, 0x0498}, {0x2420, 0x0459}, {0x2420, 0x0499}}) {
        // Skipping leaves the whole test, not just this pair, so the pairs after it are not
        // compared either. Only the earlier code is tested for an empty text: if the code of this
        // range were empty while its partner is filled, the comparison below would fail.
        if (catalogueText('P', there).isEmpty())
            GTEST_SKIP() << codeName('P', there).toStdString() << " has no text in this build";
        // Each purge valve text is held against two earlier codes, so P0458 and P0498 must agree
        // with each other as well, and likewise P0459 and P0499. Changing one of these texts means
        // changing all three.
        EXPECT_EQ(catalogueText('P', here).toStdString(), catalogueText('P', there).toStdString())
            << codeName('P', here).toStdString() << " vs " << codeName('P', there).toStdString();
    }
}

} // namespace
} // namespace velkari
