/*
 * Pins down the Japanese catalogue texts of codes P0C7F to P1F3E from several sides: which codes
 * have a text, how chosen texts read, which codes share one, and what blanks, lengths, endings,
 * prefixes, characters and abbreviations occur. The set checks begin with the codes of the range
 * that have a text, narrow that list with a predicate and compare the result as code names. The
 * expected side is spelled out by hand as runs, quoted rows or small numbering rules. Tests hand
 * nothing on to each other, but they overlap, so one changed text can require several expectations
 * to change together.
 */
#include "CatalogueProbe.h"
#include "TextRangeFacts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

// Powertrain texts P0C7F to P1F3E: hybrid battery, plug-in charging and the maker-specific codes.
namespace velkari {
namespace {

using namespace test;

// Both bounds are inclusive, so the range spans 0x12C0 = 4800 codes, with or without a text.
constexpr int kFirst = 0x0C7F;
constexpr int kLast = 0x1F3E;

// A code is the number formed by its four hex digits, so arithmetic on it carries in hex: 0x1A8A +
// 3 is 0x1A8D, which reads P1A8D.
QString textOf(int code) { return catalogueText('P', code); }

std::vector<int> rangeCodes() { return codesWithText('P', kFirst, kLast); }

// The predicate is a plain function pointer, so only free functions and lambdas without captures
// fit. Tests whose predicate captures something call codesWhere directly with rangeCodes().
std::vector<int> rangeCodesWhere(bool (*pred)(const QString&)) { return codesWhere('P', rangeCodes(), pred); }

bool between(int code, int first, int last) { return code >= first && code <= last; }

// Both ends of a run are inclusive: {0x0C82, 0x0C84} stands for three codes and {0x0C7F, 0x0C7F}
// for one. The runs ascend and do not overlap; keep that when adding one, because the expanded
// list is compared with the codes found in the catalogue.
const std::vector<CodeRun> kRuns = {
    {0x0C7F, 0x0C7F}, {0x0C82, 0x0C84}, {0x0C89, 0x0C8B}, {0x0C8E, 0x0C90}, {0x0C93, 0x0C95}, {0x0C98, 0x0C9A},
    {0x0D08, 0x0D08}, {0x0D0F, 0x0D0F}, {0x0D20, 0x0D20}, {0x0D3E, 0x0D40}, {0x0D4D, 0x0D4F}, {0x0D52, 0x0D54},
    {0x0D58, 0x0D59}, {0x0D5C, 0x0D5C}, {0x0D67, 0x0D67}, {0x0D81, 0x0D81},
    {0x1009, 0x1009}, {0x101D, 0x101D}, {0x102D, 0x102D}, {0x1046, 0x1047}, {0x1049, 0x104A}, {0x1055, 0x1055},
    {0x1065, 0x1065},
    {0x1109, 0x1109}, {0x1111, 0x1111}, {0x1121, 0x1122}, {0x1124, 0x1124}, {0x1126, 0x1126}, {0x1128, 0x1129},
    {0x1143, 0x1144}, {0x1157, 0x1157},
    {0x1212, 0x1212}, {0x1217, 0x1217}, {0x1225, 0x1226}, {0x1229, 0x1229}, {0x1235, 0x1235}, {0x1276, 0x1279},
    {0x1297, 0x1298},
    {0x1300, 0x1301}, {0x1351, 0x1354},
    {0x1402, 0x1402}, {0x148F, 0x148F},
    {0x1501, 0x1502}, {0x1517, 0x1518}, {0x1549, 0x154B}, {0x1550, 0x1557}, {0x1570, 0x1570}, {0x1572, 0x1572},
    {0x1575, 0x1575}, {0x1578, 0x1578}, {0x1585, 0x1586}, {0x1589, 0x1589}, {0x15AB, 0x15AB}, {0x15AE, 0x15AE},
    {0x15B0, 0x15B0}, {0x15BD, 0x15C0}, {0x15C5, 0x15C5}, {0x15C7, 0x15C7}, {0x15C9, 0x15C9},
    {0x1602, 0x1606}, {0x1615, 0x1617}, {0x1630, 0x1631}, {0x1638, 0x1638}, {0x1658, 0x1659}, {0x1683, 0x1684},
    {0x169A, 0x169B}, {0x16BB, 0x16BC}, {0x16C4, 0x16C6}, {0x16E2, 0x16E5}, {0x16F3, 0x16F6},
    {0x1702, 0x1703}, {0x1706, 0x1706}, {0x1715, 0x1715}, {0x1717, 0x1717}, {0x1720, 0x1720}, {0x1726, 0x1726},
    {0x1741, 0x1741}, {0x1743, 0x1747}, {0x1750, 0x1750}, {0x1759, 0x1759}, {0x1780, 0x1780},
    {0x1805, 0x1805}, {0x181A, 0x181B}, {0x182B, 0x182C}, {0x182E, 0x182F}, {0x1840, 0x1841}, {0x1844, 0x1845},
    {0x1855, 0x1855}, {0x1890, 0x1890},
    {0x1900, 0x1900}, {0x1971, 0x1971},
    {0x1A00, 0x1A00}, {0x1A05, 0x1A05}, {0x1A0A, 0x1A0A}, {0x1A40, 0x1A43}, {0x1A60, 0x1A68}, {0x1A80, 0x1A83},
    {0x1A85, 0x1A88}, {0x1A8A, 0x1A8D}, {0x1A90, 0x1A93}, {0x1AD0, 0x1AD7},
    {0x1B00, 0x1B07},
};

TEST(PowertrainTexts0C7F, ExactlyTheListedRunsHaveATextAndTheOthersReadEmpty)
{
    // Comparing the complete lists catches a lost text as well as a surplus one, and names show
    // the codes involved in a failure message.
    EXPECT_EQ(codeNames('P', rangeCodes()), codeNames('P', expandRuns(kRuns)));
    // The fixed total also guards the run table: editing the catalogue and the runs together still
    // fails here until the count is changed deliberately.
    EXPECT_EQ(rangeCodes().size(), 214u);
}

// The six windows of 800 codes adjoin without gap or overlap and cover the whole range. Their
// counts 33 + 32 + 40 + 59 + 50 + 0 add up to the 214 expected above, so a text moved across a
// window border shows even though the total stays the same.
INSTANTIATE_TEST_SUITE_P(PowertrainTexts0C7F, RangeCounts,
                         ::testing::Values(RangeCount{'P', 0x0C7F, 0x0F9E, 33, "fill step 5"},
                                           RangeCount{'P', 0x0F9F, 0x12BE, 32, "fill step 6"},
                                           RangeCount{'P', 0x12BF, 0x15DE, 40, "fill step 7"},
                                           RangeCount{'P', 0x15DF, 0x18FE, 59, "fill step 8"},
                                           RangeCount{'P', 0x18FF, 0x1C1E, 50, "fill step 9"},
                                           RangeCount{'P', 0x1C1F, 0x1F3E, 0, "fill step 10"}));

TEST(PowertrainTexts0C7F, WholeEmptyStretchesStayEmpty)
{
    // This is the gap between the first run, which ends at 0x0C7F, and the second, which starts at
    // 0x0C82.
    EXPECT_EQ(codesWithText('P', 0x0C80, 0x0C81), std::vector<int>{});
    EXPECT_EQ(codesWithText('P', 0x0E00, 0x0FFF), std::vector<int>{});
    // The last run ends at 0x1B07, so everything from the next code to the end of the range has to
    // read empty.
    EXPECT_EQ(codesWithText('P', 0x1B08, 0x1F3E), std::vector<int>{});
}

// Quoted rows and the texts their notes give by rule (numbered sensors, stacks, blocks and the plug-in families).
std::map<int, QString> expectedTexts()
{
    // These rows are written out because their wording follows no shared numbering. Spelling
    // oddities count: 0x1551 ends in a blank while 0x1552 does not, and the later comparison is
    // exact. The loops below assign with operator[], so a code that is also listed here would
    // silently lose its row.
    std::map<int, QString> t = {
        {0x0C7F, QStringLiteral("HV電池温度センサ6(High)")},
        {0x0D08, QStringLiteral("プラグインHV充電リレー閉固着(+B側)")},
        {0x1009, QStringLiteral("VTC異常進角")},
        {0x101D, QStringLiteral("A/Fセンサヒータ回路異常B1S1")},
        {0x1046, QStringLiteral("E/G可変カム動作異常")},
        {0x1055, QStringLiteral("E/G可変カム動作異常 E/G ECU")},
        {0x1109, QStringLiteral("大気圧センサ特性異常")},
        {0x1111, QStringLiteral("インテークバルブタイミングコントロ－ルソレノイドバルブ回路異常")},
        {0x1212, QStringLiteral("E/G TCS通信系統異常")},
        {0x1300, QStringLiteral("E/G 点火回路異常")},
        {0x1301, QStringLiteral("E/G シリンダ１失火")},
        {0x1351, QStringLiteral("1/4シリンダ インテーク 点火コイル 1次回路")},
        {0x1352, QStringLiteral("1/4シリンダ エキゾースト点火コイル 1次回路")},
        {0x1353, QStringLiteral("2/3シリンダ インテーク 点火コイル 1次回路")},
        {0x1354, QStringLiteral("2/3シリンダ エキゾースト点火コイル 1次回路")},
        {0x1402, QStringLiteral("EGR バルブ系統開固着")},
        {0x1501, QStringLiteral("電流センサ系統Low異常")},
        {0x1551, QStringLiteral("バッテリ電流センサ系統電圧低い ")},
        {0x1552, QStringLiteral("バッテリ電流センサ系統電圧高い")},
        {0x1555, QStringLiteral("インバーター リアクトル温度センサ系統（Low）")},
        {0x1556, QStringLiteral("インバーター リアクトル温度センサ系統（High）")},
        {0x1585, QStringLiteral("勾配用Gセンサ異常")},
        {0x15AE, QStringLiteral("VTECスプール バルブSCPA断線")},
        {0x15BD, QStringLiteral("VTECスプール バルブSCPC断線")},
        {0x15C5, QStringLiteral("ブレーキマスタ負圧センサA特性異常（Lo側）")},
        {0x15C7, QStringLiteral("ブレーキマスタ負圧センサA特性異常（Hi側）")},
        {0x15C9, QStringLiteral("ブレーキマスタ負圧センサA特性異常（固着）")},
        {0x1602, QStringLiteral("バッテリ劣化")},
        {0x1603, QStringLiteral("エンスト検出")},
        {0x16C4, QStringLiteral("アクティブ コントロール エンジン マウントソレノイドOFF故障")},
        {0x16C5, QStringLiteral("アクティブ コントロール エンジン マウントソレノイドON故障")},
        {0x16E2, QStringLiteral("LIN通信エラー（ACジェネレータ）")},
        {0x16E3, QStringLiteral("LIN通信エラー（EBS）")},
        {0x16E5, QStringLiteral("LIN通信エラー（DCDC）")},
        {0x16F3, QStringLiteral("スタータ カット リレー1 電圧低い")},
        {0x16F4, QStringLiteral("スタータ カット リレー2 電圧低い")},
        {0x16F5, QStringLiteral("スタータ カット リレー1 電圧高い")},
        {0x16F6, QStringLiteral("スタータ カット リレー2 電圧高い")},
        {0x1702, QStringLiteral("CVTコントローラ内部異常(メモリエラー) ")},
        {0x1720, QStringLiteral("車速センサ（AT、CVT）異常")},
        {0x1743, QStringLiteral("ATシフト異常")},
        {0x1746, QStringLiteral("T/M 油圧制御機能不良")},
        {0x1805, QStringLiteral("ブレーキスイッチ 異常")},
        {0x182B, QStringLiteral("シフトポジションセンサ(横方向No.2)異常（Low）")},
        {0x182C, QStringLiteral("シフトポジションセンサ(横方向No.2)異常（High）")},
        {0x182E, QStringLiteral("シフトポジションセンサ(縦方向No.2)異常（Low）")},
        {0x182F, QStringLiteral("シフトポジションセンサ(縦方向No.2)異常（High）")},
        {0x1900, QStringLiteral("CVT電動オイル ポンプ リレー ON 固着")},
    };
    // First code and sensor number are paired in a table because the distance between them is
    // uneven: from 0x0C82 to 0x0C89 it is seven, afterwards five. Sensor 6 is not generated; its
    // (High) text at 0x0C7F is one of the rows above.
    const std::vector<std::pair<int, int>> sensors = {{0x0C82, 7}, {0x0C89, 8}, {0x0C8E, 9}, {0x0C93, 10}, {0x0C98, 11}};
    // Three consecutive codes carry the fault, Low and High texts. For {0x0C89, 8} they are
    // 0x0C89, 0x0C8A and 0x0C8B, all naming sensor 8.
    for (const auto& [first, n] : sensors) {
        t[first] = QStringLiteral("HV電池温度センサ%1異常").arg(n);
        t[first + 1] = QStringLiteral("HV電池温度センサ%1(Low)").arg(n);
        t[first + 2] = QStringLiteral("HV電池温度センサ%1(High)").arg(n);
    }
    // The blank after プラグイン belongs to these names. The row for 0x0D08 has none, and the prefix
    // test further down relies on that difference.
    const std::vector<std::pair<int, QString>> chargers = {
        {0x0D3E, QStringLiteral("プラグイン HV充電器AC入力電圧センサ")},
        {0x0D4D, QStringLiteral("プラグイン HV充電器出力電圧センサ")},
        {0x0D52, QStringLiteral("プラグイン HV充電器出力電流センサ")},
    };
    // The order of the suffixes is tied to the code: out of range first, then Low, then High, so
    // 0x0D4E is the Low text of the output voltage sensor.
    for (const auto& [first, sensor] : chargers) {
        t[first] = sensor + QStringLiteral("(レンジ外れ)");
        t[first + 1] = sensor + QStringLiteral("(Low)");
        t[first + 2] = sensor + QStringLiteral("(High)");
    }
    t[0x0D58] = QStringLiteral("プラグイン HV充電器接続状態電圧(Low)");
    t[0x0D59] = QStringLiteral("プラグイン HV充電器接続状態電圧(High)");
    // The base lies one below the first code because counting starts at 1: k = 1 gives 0x1276 with
    // #1, and k = 4 gives 0x1279 with #4.
    for (int k = 1; k <= 4; ++k)
        t[0x1275 + k] = QStringLiteral("E/G ポートインジェクタ断線検出#%1").arg(k);
    // Stack numbers start at 2 here, and the codes are five apart.
    const std::vector<std::pair<int, int>> brokenLines = {{0x1A00, 2}, {0x1A05, 3}, {0x1A0A, 4}};
    for (const auto& [code, stack] : brokenLines)
        t[code] = QStringLiteral("HV電池セル電圧検出線断線スタック%1").arg(stack);
    // Again the base is one below the first code: stack 1 lands on 0x1A40 and stack 4 on 0x1A43.
    for (int stack = 1; stack <= 4; ++stack)
        t[0x1A3F + stack] = QStringLiteral("HV電池内部抵抗異常スタック%1").arg(stack);
    const std::vector<std::pair<int, int>> cellVoltages = {{0x1A60, 2}, {0x1A63, 3}, {0x1A66, 4}};
    // Each stack takes three codes in the order high voltage, low voltage, then the 大 form of high
    // voltage. Stack 3 therefore fills 0x1A63 to 0x1A65.
    for (const auto& [first, stack] : cellVoltages) {
        t[first] = QStringLiteral("HV電池セル高電圧異常スタック%1").arg(stack);
        t[first + 1] = QStringLiteral("HV電池セル低電圧異常スタック%1").arg(stack);
        t[first + 2] = QStringLiteral("HV電池セル高電圧異常大スタック%1").arg(stack);
    }
    // The first three starts are five apart but the fourth is six further on, at 0x1A90, so a
    // computed start would miss stack 4.
    const std::vector<std::pair<int, int>> capacities = {{0x1A80, 1}, {0x1A85, 2}, {0x1A8A, 3}, {0x1A90, 4}};
    for (const auto& [first, stack] : capacities) {
        // Only the two capacity texts of stack 2, at 0x1A85 and 0x1A86, have a blank after HV. The
        // two texts that follow have it for all four stacks, hence their fixed literals.
        const QString hv = stack == 2 ? QStringLiteral("HV ") : QStringLiteral("HV");
        t[first] = hv + QStringLiteral("電池容量差異常スタック%1").arg(stack);
        t[first + 1] = hv + QStringLiteral("電池容量差異常大スタック%1").arg(stack);
        t[first + 2] = QStringLiteral("HV IGOFF中電池電圧低下スタック%1").arg(stack);
        t[first + 3] = QStringLiteral("HV 外部充電中電池電圧低下スタック%1").arg(stack);
    }
    // Blocks count from 0, unlike the stacks, so the block number is also the offset: block 7 is
    // 0x1AD7 and 0x1B07.
    for (int block = 0; block <= 7; ++block) {
        t[0x1AD0 + block] = QStringLiteral("HV電池内部抵抗異常ブロック%1").arg(block);
        t[0x1B00 + block] = QStringLiteral("HV電池ブロック%1満充電容量低下").arg(block);
    }
    return t;
}

TEST(PowertrainTexts0C7F, QuotedRowsAndRuleTextsReadVerbatim)
{
    // Only codes in the map are checked, so a text of the range that is neither quoted nor
    // generated passes here whatever it reads.
    for (const auto& [code, text] : expectedTexts())
        EXPECT_EQ(textOf(code), text) << codeName('P', code).toStdString();
    // These two codes come out of the loops above. Stating them as full literals checks the offset
    // arithmetic as well: 0x1A8A + 3 for stack 3 and 0x1B00 + 7 for block 7.
    EXPECT_EQ(textOf(0x1A8D), QStringLiteral("HV 外部充電中電池電圧低下スタック3"));
    EXPECT_EQ(textOf(0x1B07), QStringLiteral("HV電池ブロック7満充電容量低下"));
}

// The four numbers are the hex digits of the code, each in decimal: 1, 10, 8, 13 is P1A8D. The
// empty texts sit just past the last run and on window borders, such as P0F9E and P0F9F.
INSTANTIATE_TEST_SUITE_P(
    PowertrainTexts0C7F, DigitLookups,
    ::testing::ValuesIn(digitLookups('P', {
        {0, 12, 7, 15, u"HV電池温度センサ6(High)"},
        {1, 10, 8, 13, u"HV 外部充電中電池電圧低下スタック3"},
        {1, 11, 0, 8, u""}, {0, 15, 9, 14, u""},
        {0, 15, 9, 15, u""}, {1, 12, 1, 14, u""},
        {1, 12, 1, 15, u""}, {1, 15, 3, 14, u""}})));

TEST(PowertrainTexts0C7F, OnlyTheFourNamedGroupsShareATextAndNoneReachesOutside)
{
    const std::vector<std::vector<int>> groups = {{0x1585, 0x1586}, {0x16C5, 0x16C6}, {0x1743, 0x1744, 0x1745}, {0x1746, 0x1747}};
    // The groups go through sortedGroups first, so the order in which they are listed above does
    // not matter.
    EXPECT_EQ(groupNames('P', sharedTextGroups('P', kFirst, kLast)), groupNames('P', sortedGroups(groups)));
    const auto byText = codesByText('P', kFirst, kLast);
    // 214 codes less the five repeats in the groups (1 + 1 + 2 + 1) leave 209 distinct texts. An
    // entry for the empty text would make it 210.
    EXPECT_EQ(byText.size(), 209u);
    // The scan reaches beyond the range on both sides. Codes without a text read empty and pass,
    // because the empty text is no key of the map.
    for (int code = 0x0001; code <= 0x2FFF; ++code) {
        if (between(code, kFirst, kLast))
            continue;
        EXPECT_FALSE(byText.count(textOf(code))) << codeName('P', code).toStdString() << " repeats a text of this range";
    }
}

TEST(PowertrainTexts0C7F, BlanksStandOnlyWhereTheTextsKeepThem)
{
    // Trailing blanks are part of the stored text, so trimming the catalogue would break this list
    // and the verbatim rows.
    EXPECT_EQ(codeNames('P', rangeCodesWhere([](const QString& t) { return t.endsWith(u' '); })),
              codeNames('P', {0x1551, 0x1702}));
    const auto oddBlanks = rangeCodesWhere([](const QString& t) {
        // Covers a leading blank, a doubled one, the ideographic space and the tab. A single ASCII
        // blank inside a text is allowed.
        return t.startsWith(u' ') || t.contains(QStringLiteral("  ")) || t.contains(u'\u3000') || t.contains(u'\t');
    });
    EXPECT_EQ(codeNames('P', oddBlanks), codeNames('P', {}));
}

TEST(PowertrainTexts0C7F, LengthsRunFromSixToThirtyTwoWithMedianSixteen)
{
    expectLengthSpread('P', rangeCodes(),
                       {6, {0x1602, 0x1603}, 32, {0x16C4},
                        {{0x1602, 6}, {0x1603, 6}, {0x16C4, 32}, {0x0C7F, 16}, {0x1551, 16}, {0x1702, 22}, {0x1111, 31}}, 16.0});
    // Position 17 of this text holds a full-width hyphen-minus where ordinary katakana spelling
    // has the long vowel mark. The two look alike, so the code point is checked.
    EXPECT_EQ(textOf(0x1111).at(17), u'\uFF0D');
}

TEST(PowertrainTexts0C7F, EndingsCountBeforeAnyTrailingBlank)
{
    auto endingIn = [](const char16_t* suffix) {
        const QString s = QString::fromUtf16(suffix);
        // The text is taken by value because the lambda shortens its own copy. Blanks are chopped
        // first so that one at the end cannot hide the ending.
        return codesWhere('P', rangeCodes(), [&](QString t) {
            while (t.endsWith(u' '))
                t.chop(1);
            return t.endsWith(s);
        }).size();
    };
    EXPECT_EQ(endingIn(u"異常"), 63u);
    EXPECT_EQ(endingIn(u"故障"), 11u);
}

TEST(PowertrainTexts0C7F, PrefixesMarkHybridPlugInAndEngineTexts)
{
    const auto hv = rangeCodesWhere([](const QString& t) { return t.startsWith(QStringLiteral("HV")); });
    std::vector<int> hybridBlocks;
    // The blocks are derived from code numbers and the other list from the texts, so equality
    // works both ways: no HV text outside these blocks, and no text inside them that starts
    // otherwise. Charger texts in P0Dxx contain HV later on and do not count.
    for (int code : rangeCodes())
        if (between(code, 0x0C00, 0x0CFF) || between(code, 0x1A00, 0x1BFF))
            hybridBlocks.push_back(code);
    EXPECT_EQ(codeNames('P', hv), codeNames('P', hybridBlocks));
    EXPECT_EQ(hv.size(), 64u);

    const auto plugIn = codesWithText('P', 0x0D00, 0x0DFF);
    // Filtering must leave the list unchanged, which means that every P0Dxx text starts with the
    // word. The next check then singles out those with no blank after it.
    EXPECT_EQ(codesWhere('P', plugIn, [](const QString& t) { return t.startsWith(QStringLiteral("プラグイン")); }), plugIn);
    EXPECT_EQ(codeNames('P', codesWhere('P', plugIn, [](const QString& t) { return !t.startsWith(QStringLiteral("プラグイン ")); })),
              codeNames('P', {0x0D08, 0x0D0F, 0x0D20}));

    const auto engine = rangeCodesWhere([](const QString& t) { return t.startsWith(QStringLiteral("E/G")); });
    EXPECT_EQ(engine.size(), 13u);
    // all_of is true for an empty list, so it is the count before it that gives this check its
    // weight.
    EXPECT_TRUE(std::all_of(engine.begin(), engine.end(), [](int c) { return between(c, 0x1000, 0x16FF); }));
}

bool hasHiragana(const QString& t)
{
    // The bounds enclose hiragana only. Katakana starts at 0x30A0, so a text of katakana and kanji
    // alone is not counted.
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x309F; });
}

struct Sign
{
    const char* pattern;
    std::vector<int> codes;
};

TEST(PowertrainTexts0C7F, UsesOnlyItsCharacterRepertoire)
{
    // The string lists the characters permitted besides those the helper itself accepts. The table
    // of signs below then ties some of them to single codes.
    EXPECT_EQ(codeNames('P', rangeCodesWhere([](const QString& t) {
                  return !writtenWith(t, QStringLiteral(" /()+#.（）－１、"));
              })),
              codeNames('P', {}));
    EXPECT_EQ(rangeCodesWhere(hasHiragana).size(), 16u);
    const auto paired = rangeCodesWhere([](const QString& t) { return t.contains(u'（') && t.contains(u'）'); });
    const auto either = rangeCodesWhere([](const QString& t) { return t.contains(u'（') || t.contains(u'）'); });
    EXPECT_EQ(paired.size(), 15u);
    // A text with just one of the two full-width parentheses would appear in this list but not in
    // the paired one.
    EXPECT_EQ(either, paired);
    // An empty code list means the pattern must match nowhere. The last pattern finds a plus sign
    // not followed by B, so a plus may stand only in +B.
    const std::vector<Sign> signs = {{"－", {0x1111}}, {"１", {0x1301}}, {"、", {0x1720}}, {"\\+(?!B)", {}}};
    for (const Sign& s : signs) {
        const QRegularExpression re(QString::fromUtf8(s.pattern));
        EXPECT_EQ(codeNames('P', codesWhere('P', rangeCodes(), [&](const QString& t) { return re.match(t).hasMatch(); })),
                  codeNames('P', s.codes))
            << s.pattern;
    }
}

// ASCII words with their digits ("B1S1", "No.2"); bare numbers and single capitals are not abbreviations.
std::set<QString> abbreviationsOf(const std::vector<int>& codes)
{
    // A dot or slash joins a word only between letters or digits, so E/G and No.2 stay whole.
    // Japanese characters end a word: Low異常 yields Low.
    static const QRegularExpression word(QStringLiteral("\\+?[A-Za-z0-9]+(?:[./][A-Za-z0-9]+)*"));
    // The anchors make the pattern cover the whole word. 1/4 and a lone A are dropped, while A/F
    // and B1S1 remain.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[0-9/]+|[A-Z]|#?[0-9]+")));
    return termsOf('P', codes, word, plain);
}

TEST(PowertrainTexts0C7F, AsciiAbbreviationsAreExactlyTheListedOnes)
{
    std::set<QString> listed;
    for (const char* w : {"HV", "E/G", "ECU", "AC", "CVT", "AT", "T/M", "O2", "A/F", "IGOFF", "LIN", "IACV", "VTEC", "VTC",
                          "TDC", "DBW", "EGR", "TCS", "AFS", "RAM", "ASSY", "ABS", "CAN", "EBS", "DCDC", "FR", "IGP", "ID",
                          "GND", "+B", "ON", "OFF", "Low", "High", "Lo", "Hi", "No.2", "B1S1", "SCPA", "SCPC"})
        listed.insert(QString::fromLatin1(w));
    // Equality of the sets also fails for a listed abbreviation that no text uses any more. Case
    // matters, so Lo and Low are separate entries.
    EXPECT_EQ(abbreviationsOf(rangeCodes()), listed);
}

} // namespace
} // namespace velkari
