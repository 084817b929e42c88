/*
 * Pins down the body catalogue: which codes have a text, how they spread over the fill steps, what
 * chosen texts say, and which traits of spelling they show. Most checks read the kept catalogue
 * through the probe, either by scanning a range or through bodyTexts(), a map built once and
 * iterated in ascending code order. BodyDigitLookup instead fills a new catalogue for each case
 * and compares the two. The tables depend on one another: the run list, the block counts, the
 * trait counts and the shared-text lists describe the same 690 texts, so a changed text can touch
 * several of them.
 */
#include "CatalogueProbe.h"
#include "DiagDataBase.h"
#include "TextRangeFacts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <vector>

namespace velkari {
namespace {

using namespace test;

constexpr char kBody = 'B';
constexpr int kFirstFilled = 0x0001;
constexpr int kLastFilled = 0x2FFF;
// The highest number catalogueText accepts. Scans go up to here and not just to kLastFilled, so a
// text at 0x3000 or above would be noticed.
constexpr int kLastCode = 0x3FFF;

std::string nameOf(int code)
{
    return codeName(kBody, code).toStdString();
}

// The body codes that have a text, as runs of consecutive code numbers.
const std::vector<CodeRun> kRuns = {
    {0x0001, 0x0005}, {0x0010, 0x0013}, {0x0020, 0x0022}, {0x0028, 0x002A}, {0x0030, 0x0033}, {0x0038, 0x003B}, {0x0040, 0x0043},
    {0x0048, 0x004B}, {0x0050, 0x0058}, {0x0060, 0x0061}, {0x0070, 0x007A}, {0x0080, 0x0088}, {0x0090, 0x0099}, {0x00A0, 0x00A1},
    {0x00B0, 0x00BB}, {0x00C0, 0x00CB}, {0x00D0, 0x00D5}, {0x00DF, 0x00DF}, {0x0100, 0x0103}, {0x0105, 0x0108}, {0x0110, 0x0113},
    {0x0115, 0x0118}, {0x0121, 0x0121}, {0x0130, 0x0133}, {0x0135, 0x0138}, {0x0AA6, 0x0AA6}, {0x1000, 0x1000}, {0x1002, 0x1003},
    {0x1032, 0x1032}, {0x1036, 0x1036}, {0x1077, 0x1077}, {0x1081, 0x1084}, {0x10A2, 0x10A2}, {0x1100, 0x1100}, {0x1125, 0x1129},
    {0x1130, 0x1131}, {0x1135, 0x1135}, {0x1140, 0x1142}, {0x1145, 0x1145}, {0x1148, 0x1149}, {0x1152, 0x1155}, {0x1160, 0x1163},
    {0x1165, 0x1168}, {0x1175, 0x1176}, {0x1180, 0x1183}, {0x1185, 0x1188}, {0x11A2, 0x11A2}, {0x11C7, 0x11C7}, {0x1200, 0x1200},
    {0x1205, 0x1207}, {0x1210, 0x1210}, {0x1213, 0x1215}, {0x121A, 0x121B}, {0x121D, 0x121E}, {0x1220, 0x1220}, {0x1225, 0x1229},
    {0x1230, 0x1238}, {0x123F, 0x1245}, {0x1248, 0x1248}, {0x1262, 0x1262}, {0x1266, 0x1267}, {0x1269, 0x126A}, {0x1271, 0x1271},
    {0x1273, 0x1273}, {0x1275, 0x127C}, {0x1280, 0x1284}, {0x1287, 0x1287}, {0x1294, 0x1294}, {0x12A1, 0x12A1}, {0x12C5, 0x12C7},
    {0x12D0, 0x12D3}, {0x12E0, 0x12E4}, {0x12F0, 0x12F1}, {0x1302, 0x1302}, {0x1325, 0x1325}, {0x1411, 0x1413}, {0x1417, 0x1419},
    {0x1421, 0x1421}, {0x1423, 0x1424}, {0x1431, 0x1433}, {0x1436, 0x1436}, {0x1441, 0x1443}, {0x1445, 0x1447}, {0x1449, 0x1449},
    {0x1451, 0x1451}, {0x1461, 0x1462}, {0x1471, 0x1477}, {0x1479, 0x1479}, {0x1497, 0x1499}, {0x14A1, 0x14A3}, {0x1500, 0x1500},
    {0x1503, 0x1504}, {0x1553, 0x1555}, {0x1566, 0x1566}, {0x156B, 0x156B}, {0x156E, 0x156E}, {0x1574, 0x1575}, {0x1579, 0x1579},
    {0x157B, 0x157C}, {0x1580, 0x1580}, {0x1585, 0x1585}, {0x1588, 0x1589}, {0x1593, 0x1594}, {0x1597, 0x1599}, {0x15A0, 0x15A0},
    {0x15A3, 0x15A3}, {0x15A6, 0x15A8}, {0x15AA, 0x15AA}, {0x15AC, 0x15AD}, {0x15B0, 0x15B0}, {0x15B2, 0x15B5}, {0x15B7, 0x15B8},
    {0x15BB, 0x15BB}, {0x15C0, 0x15C3}, {0x15C5, 0x15CB}, {0x15CD, 0x15CD}, {0x15CF, 0x15D0}, {0x15D3, 0x15D4}, {0x15D6, 0x15D8},
    {0x15DA, 0x15DB}, {0x15DE, 0x15DF}, {0x15E1, 0x15E5}, {0x15E7, 0x15EB}, {0x15EE, 0x15EF}, {0x15F1, 0x15F8}, {0x15FA, 0x15FC},
    {0x1600, 0x1603}, {0x1608, 0x1608}, {0x1610, 0x1610}, {0x1612, 0x1613}, {0x1615, 0x1615}, {0x1617, 0x1618}, {0x161A, 0x161A},
    {0x1620, 0x1620}, {0x1622, 0x1623}, {0x1625, 0x1628}, {0x1630, 0x1630}, {0x1632, 0x1635}, {0x1637, 0x1639}, {0x1640, 0x1649},
    {0x1650, 0x1653}, {0x1655, 0x1659}, {0x1660, 0x1660}, {0x1663, 0x1668}, {0x1670, 0x1675}, {0x1678, 0x1679}, {0x1684, 0x1684},
    {0x1689, 0x1689}, {0x1690, 0x1690}, {0x1692, 0x1693}, {0x1695, 0x1695}, {0x1697, 0x1698}, {0x1800, 0x1803}, {0x1805, 0x1808},
    {0x1810, 0x1813}, {0x1815, 0x1818}, {0x1820, 0x1823}, {0x1825, 0x1828}, {0x1830, 0x1833}, {0x1835, 0x1838}, {0x1850, 0x1853},
    {0x1855, 0x1858}, {0x1860, 0x1863}, {0x1865, 0x1868}, {0x1875, 0x1878}, {0x1890, 0x1893}, {0x1900, 0x1903}, {0x1905, 0x1908},
    {0x1920, 0x1923}, {0x1925, 0x1928}, {0x1931, 0x1931}, {0x1C55, 0x1C58}, {0x1C60, 0x1C63}, {0x1C68, 0x1C69}, {0x1C70, 0x1C71},
    {0x1F00, 0x1F02}, {0x2000, 0x2002}, {0x2005, 0x2007}, {0x2015, 0x2016}, {0x2020, 0x2021}, {0x2025, 0x2027}, {0x2030, 0x2032},
    {0x2035, 0x2036}, {0x2040, 0x2041}, {0x2043, 0x2043}, {0x2047, 0x2047}, {0x2060, 0x2060}, {0x2064, 0x2064}, {0x2074, 0x2075},
    {0x2085, 0x2085}, {0x2090, 0x2090}, {0x2215, 0x2216}, {0x2222, 0x2225}, {0x2250, 0x2251}, {0x2254, 0x2254}, {0x2271, 0x2278},
    {0x2281, 0x2289}, {0x228C, 0x228C}, {0x2311, 0x2313}, {0x2321, 0x2325}, {0x2341, 0x2344}, {0x23A0, 0x23A1}, {0x2410, 0x241A},
    {0x241C, 0x241C}, {0x2420, 0x2420}, {0x2424, 0x2425}, {0x2430, 0x2431}, {0x2450, 0x2453}, {0x2475, 0x2477}, {0x2479, 0x2479},
    {0x2480, 0x2482}, {0x2602, 0x2603}, {0x2606, 0x2606}, {0x2610, 0x2611}, {0x2620, 0x2621}, {0x2624, 0x2624}, {0x2650, 0x2650},
    {0x2658, 0x2658}, {0x2761, 0x2762}, {0x2764, 0x2764}, {0x2779, 0x2779}, {0x2780, 0x278A}, {0x278C, 0x278C}, {0x2790, 0x2790},
    {0x2793, 0x279A}, {0x279C, 0x279C}, {0x27A1, 0x27A8}, {0x280A, 0x280A}, {0x2811, 0x2815}, {0x281A, 0x281C}, {0x2821, 0x2821},
    {0x2824, 0x2825}, {0x2983, 0x2983}, {0x2986, 0x2986}, {0x2AA0, 0x2AA0},
};

// Every body text of the filled catalogue, by code number.
const std::map<int, QString>& bodyTexts()
{
    // The scan covers 16,384 code numbers, so its result is kept for the tests that walk over all
    // texts. The map holds only codes with a text.
    static const std::map<int, QString> texts = [] {
        std::map<int, QString> all;
        for (int code : codesWithText(kBody, 0, kLastCode))
            all.emplace(code, catalogueText(kBody, code));
        return all;
    }();
    return texts;
}

TEST(BodyCatalogue, CodesWithATextAreExactlyTheListedRuns)
{
    const std::vector<int> actual = codesWithText(kBody, 0, kLastCode);
    EXPECT_EQ(actual, expandRuns(kRuns));
    EXPECT_EQ(actual.size(), 690u);
    // Counted from the codes found, so it does not depend on how kRuns is cut: two listed runs
    // that touch would expand to the same codes and still count as one here.
    EXPECT_EQ(runsOf(actual).size(), 235u);
}

// One fill step with its bounds and expected counts. The bounds are written out as numbers and
// agree with fillStepFirst and fillStepLast, for example 800 * 7 - 801 = 4799 = 0x12BF for step 7.
struct FillBlock
{
    int step;
    int first, last;
    std::size_t texts;
    std::size_t runs;
};

void PrintTo(const FillBlock& b, std::ostream* os)
{
    *os << "step " << b.step << " " << nameOf(b.first) << "-" << nameOf(b.last);
}

class BodyFillBlock : public ::testing::TestWithParam<FillBlock>
{
};

// A run that crosses a block border counts in both blocks.
TEST_P(BodyFillBlock, HoldsItsTextsInItsRuns)
{
    const FillBlock& b = GetParam();
    const std::vector<int> inBlock = codesWithText(kBody, b.first, b.last);
    EXPECT_EQ(inBlock.size(), b.texts);
    // Runs are taken over the whole filled range and then tested for overlap with the block. The
    // run 0x15DE to 0x15DF ends one past step 7, yet it overlaps both step 7 and step 8.
    const std::vector<CodeRun> all = runsOf(codesWithText(kBody, kFirstFilled, kLastFilled));
    const auto touching =
        std::count_if(all.begin(), all.end(), [&](const CodeRun& r) { return r.last >= b.first && r.first <= b.last; });
    EXPECT_EQ(static_cast<std::size_t>(touching), b.runs);
}

// The blocks follow each other without gaps from 0x0001 to 0x2FFF. Their texts add up to the 690
// of the whole catalogue, while their runs add up to 236, one more than 235, because the run
// 0x15DE to 0x15DF is counted twice.
INSTANTIATE_TEST_SUITE_P(AllSteps, BodyFillBlock,
                         ::testing::Values(FillBlock{1, 0x0001, 0x031E, 130, 25}, FillBlock{2, 0x031F, 0x063E, 0, 0},
                                           FillBlock{3, 0x063F, 0x095E, 0, 0}, FillBlock{4, 0x095F, 0x0C7E, 1, 1},
                                           FillBlock{5, 0x0C7F, 0x0F9E, 0, 0}, FillBlock{6, 0x0F9F, 0x12BE, 108, 43},
                                           FillBlock{7, 0x12BF, 0x15DE, 114, 52}, FillBlock{8, 0x15DF, 0x18FE, 149, 46},
                                           FillBlock{9, 0x18FF, 0x1C1E, 17, 5}, FillBlock{10, 0x1C1F, 0x1F3E, 15, 5},
                                           FillBlock{11, 0x1F3F, 0x225E, 37, 19}, FillBlock{12, 0x225F, 0x257E, 60, 16},
                                           FillBlock{13, 0x257F, 0x289E, 56, 21}, FillBlock{14, 0x289F, 0x2BBE, 3, 3},
                                           FillBlock{15, 0x2BBF, 0x2EDE, 0, 0}, FillBlock{16, 0x2EDF, 0x2FFF, 0, 0}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

// These three texts are kept as constants because the quoted-text cases and the sharing test both
// use them.
constexpr const char16_t* kBeltComputer = u"シートベルトコントロールコンピュータの内部異常";
constexpr const char16_t* kImmobiliser = u"イモビ通信異常";
constexpr const char16_t* kPowerControlSilent = u"電源制御ECU応答無し";

// The codes that read each of the three quoted shared texts.
const std::vector<int> kBeltComputerCodes = {0x2015, 0x2016, 0x2020, 0x2021, 0x2025, 0x2026, 0x2027, 0x2030,
                                             0x2031, 0x2032, 0x2035, 0x2036, 0x2040, 0x2041, 0x2043, 0x2047};
// 0x2795 is left out on purpose: it lies inside this stretch but reads a different text, which a
// test below confirms.
const std::vector<int> kImmobiliserCodes = {0x2793, 0x2794, 0x2796, 0x2797, 0x2798};
// With only two codes this text stays under the limit of the sharing test, so that test compares
// its code list separately.
const std::vector<int> kPowerControlSilentCodes = {0x228C, 0x278C};

// Makes 37 cases: 14 single codes, then 16, 5 and 2 codes for the shared texts. The spelling is
// part of the check and must not be tidied: 0x2225 ends in a blank, 0x1175 has full-width
// parentheses, 0x1213 a full-width ampersand and 0x2287 an ideographic space.
INSTANTIATE_TEST_SUITE_P(
    BodyCatalogue, QuotedTexts,
    ::testing::ValuesIn(joined({quotedTexts(kBody, {
        {0x0001, u"運転席 頭部エアバッグ 1 展開"},
        {0x0100, u"運転席エアバッグ点火回路(D+-D-端子間短絡)"},
        {0x0AA6, u"エアコン 高電圧系絶縁異常"},
        {0x1175, u"コンビネーション メータ 回路異常（断線）"},
        {0x1213, u"チルト＆テレスコECU未接続"},
        {0x1220, u"A/C 内外気切換モーター短絡"},
        {0x1225, u"A/C 内気温センサ不良、断線"},
        {0x12E2, u"MTR-CUT1 Lo故障"},
        {0x1566, u"送信途絶(カーナビ→ブレーキ系ECU)"},
        {0x15FC, u"ステレオコンポイコライザASSY-アクティブノイズコントロールシステム接続機器不一致"},
        {0x2225, u"バックドアモータ異常 "},
        {0x2277, u"水没検知"},
        {0x2287, u"電源制御ECU\u3000LIN通信マスタ異常"},
        {0x2AA0, u"自動ブレーキシステムによるブレーキ要求頻度過多"}}),
                                      sharedText(kBody, kBeltComputer, kBeltComputerCodes),
                                      sharedText(kBody, kImmobiliser, kImmobiliserCodes),
                                      sharedText(kBody, kPowerControlSilent, kPowerControlSilentCodes)})),
    quotedCodeName);

// The same code in two forms, which must be kept in step by hand: digits 2, 10, 10, 0 belong to
// 0x2AA0. The code gives the case its name and the text to compare with.
struct BodyLookup
{
    qint16 d1, d2, d3, d4;
    int code;
    bool hasText;
};

void PrintTo(const BodyLookup& l, std::ostream* os)
{
    *os << nameOf(l.code);
}

class BodyDigitLookup : public ::testing::TestWithParam<BodyLookup>
{
};

// The lookup the code-list printing makes: the four digits of a record, one index per digit.
TEST_P(BodyDigitLookup, FindsTheCodeOfItsFourDigits)
{
    const BodyLookup& l = GetParam();
    DiagDataBase_B body;
    body.Param_ALL_Clear();
    const QString text = body.DTC_Mean_B(l.d1, l.d2, l.d3, l.d4);
    // Stated separately because the comparison below would also pass if both lookups returned an
    // empty text for a code that should have one.
    EXPECT_EQ(!text.isEmpty(), l.hasText);
    EXPECT_EQ(text, catalogueText(kBody, l.code));
}

// The cases sit on borders: the first and last codes with a text, 0x0AA5 and 0x0AA7 around the
// lone 0x0AA6, 0x15DE and 0x15DF on either side of a fill step border, and the codes just past the
// runs ending at 0x0005 and 0x0138. The two with first digit 3 lie above the filled range.
INSTANTIATE_TEST_SUITE_P(EdgeCodes, BodyDigitLookup,
                         ::testing::Values(BodyLookup{0, 0, 0, 1, 0x0001, true}, BodyLookup{2, 10, 10, 0, 0x2AA0, true},
                                           BodyLookup{1, 5, 15, 12, 0x15FC, true}, BodyLookup{0, 10, 10, 6, 0x0AA6, true},
                                           BodyLookup{1, 5, 13, 14, 0x15DE, true}, BodyLookup{1, 5, 13, 15, 0x15DF, true},
                                           BodyLookup{0, 0, 0, 0, 0x0000, false}, BodyLookup{0, 0, 0, 6, 0x0006, false},
                                           BodyLookup{0, 1, 3, 9, 0x0139, false}, BodyLookup{0, 10, 10, 5, 0x0AA5, false},
                                           BodyLookup{0, 10, 10, 7, 0x0AA7, false}, BodyLookup{0, 15, 15, 15, 0x0FFF, false},
                                           BodyLookup{2, 10, 10, 1, 0x2AA1, false}, BodyLookup{2, 15, 15, 15, 0x2FFF, false},
                                           BodyLookup{3, 0, 0, 0, 0x3000, false}, BodyLookup{3, 15, 15, 15, 0x3FFF, false}),
                         [](const auto& info) { return codeName(kBody, info.param.code).toStdString(); });

TEST(BodyCatalogue, LongestAndShortestTextsAreTheQuotedOnes)
{
    std::vector<int> longest, shortest;
    std::vector<qsizetype> lengths;
    for (const auto& [code, text] : bodyTexts()) {
        lengths.push_back(text.size());
        // The expected extremes are written as literals here and confirmed after the sort. If the
        // longest text changes, this 42 and the one below must change together.
        if (text.size() == 42)
            longest.push_back(code);
        if (text.size() == 4)
            shortest.push_back(code);
    }
    std::sort(lengths.begin(), lengths.end());
    // Stops the test on a different count, since the fixed indexes 344 and 345 are the middle pair
    // only for 690 lengths.
    ASSERT_EQ(lengths.size(), 690u);
    EXPECT_EQ(lengths.front(), 4);
    EXPECT_EQ(lengths.back(), 42);
    EXPECT_EQ(lengths[344], 18); // the median of an even count lies between these two
    EXPECT_EQ(lengths[345], 18);
    EXPECT_EQ(longest, std::vector<int>{0x15FC});
    EXPECT_EQ(shortest, std::vector<int>{0x2277});
}

// Every text shared by more than three codes is one of the two quoted shared texts, which serve only their quoted codes.
TEST(BodyCatalogue, OnlyTheQuotedGroupsShareATextWithMoreThanThreeCodes)
{
    // The local map hides the helper function of the same name. Because bodyTexts() is walked in
    // code order, each list comes out ascending and can be compared directly with the constants.
    std::map<QString, std::vector<int>> codesByText;
    for (const auto& [code, text] : bodyTexts())
        codesByText[text].push_back(code);
    for (const auto& [text, codes] : codesByText) {
        if (codes.size() > 3) {
            EXPECT_TRUE(text == QString::fromUtf16(kBeltComputer) || text == QString::fromUtf16(kImmobiliser)) << text.toStdString();
        }
    }
    // Indexing with a text that no code reads adds an empty list, so the comparison then fails in
    // the normal way.
    EXPECT_EQ(codesByText[QString::fromUtf16(kBeltComputer)], kBeltComputerCodes);
    EXPECT_EQ(codesByText[QString::fromUtf16(kImmobiliser)], kImmobiliserCodes);
    EXPECT_EQ(codesByText[QString::fromUtf16(kPowerControlSilent)], kPowerControlSilentCodes);
}

TEST(BodyCatalogue, NeighbourOfTheImmobiliserGroupHasItsOwnText)
{
    const QString own = catalogueText(kBody, 0x2795);
    // An empty text would also differ from the shared one, so the inequality alone would not prove
    // that the code has a text of its own.
    EXPECT_FALSE(own.isEmpty());
    EXPECT_NE(own, QString::fromUtf16(kImmobiliser));
}

TEST(BodyCatalogue, CodesOfDifferentMakersShareTheirText)
{
    EXPECT_EQ(catalogueText(kBody, 0x1125), catalogueText(kBody, 0x1130));
    // Without this, two codes that both lack a text would count as sharing one.
    EXPECT_FALSE(catalogueText(kBody, 0x1125).isEmpty());
}

bool hasAsciiLetter(const QString& t)
{
    // isLetter() is also true for kana and kanji, so the limit of 0x80 is what restricts this to
    // ASCII. Full-width letters do not count.
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
}

bool hasAsciiBlank(const QString& t)
{
    return t.contains(u' ');
}

bool hasIdeographicSpace(const QString& t)
{
    return t.contains(u'\u3000');
}

// This trait and the next two cannot overlap. By the counts below, 244 texts have no blank, 17
// have only ideographic spaces and 2 have both kinds, which leaves 427 of 690 with ASCII blanks
// only.
bool hasNoBlank(const QString& t)
{
    return !hasAsciiBlank(t) && !hasIdeographicSpace(t);
}

bool hasOnlyIdeographicSpaces(const QString& t)
{
    return hasIdeographicSpace(t) && !hasAsciiBlank(t);
}

bool hasBothKindsOfBlank(const QString& t)
{
    return hasIdeographicSpace(t) && hasAsciiBlank(t);
}

bool hasIdeographicComma(const QString& t)
{
    return t.contains(u'、');
}

bool namesAFault(const QString& t)
{
    // Matches this one word anywhere in the text, so 0x12E2, which ends in 故障, is not counted here
    // but is counted by endsInFaultWord.
    return t.contains(u"異常");
}

// A trailing blank does not count: the text before it ends in the word.
bool endsInFaultWord(const QString& t)
{
    // Removes a single blank, which is enough because a test below shows that no text ends in two.
    // This way 0x2225 counts as ending in 異常.
    const QString core = t.endsWith(u' ') ? t.chopped(1) : t;
    return core.endsWith(u"異常") || core.endsWith(u"故障");
}

// True for every text that codesWithText returns, so the count it gives is simply the number of
// texts in the range: 690 less the 131 below 0x1000 makes 559.
bool isNonEmpty(const QString& t)
{
    return !t.isEmpty();
}

// Each row gives the test name, the trait, the range and the number of texts that show it. The
// names become part of the GoogleTest case names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    BodyCatalogue, TraitCounts,
    ::testing::Values(
        TraitCount{kBody, "AsciiLetters", hasAsciiLetter, 0, kLastCode, 400},
        TraitCount{kBody, "NoBlankAtAll", hasNoBlank, 0, kLastCode, 244},
        TraitCount{kBody, "IdeographicSpaceInsteadOfBlanks", hasOnlyIdeographicSpaces, 0, kLastCode, 17},
        TraitCount{kBody, "IdeographicSpaceBesideBlanks", hasBothKindsOfBlank, 0, kLastCode, 2},
        TraitCount{kBody, "IdeographicComma", hasIdeographicComma, 0, kLastCode, 22},
        TraitCount{kBody, "BodyOneAndTwoCodes", isNonEmpty, 0x1000, kLastFilled, 559},
        TraitCount{kBody, "FaultWordInBodyOneAndTwo", namesAFault, 0x1000, kLastFilled, 228},
        TraitCount{kBody, "EndsInFaultWordInBodyOneAndTwo", endsInFaultWord, 0x1000, kLastFilled, 277}),
    traitCountName);

bool endsInBlank(const QString& t)
{
    return t.endsWith(u' ');
}

// Used twice: as the exact list for the TrailingBlank trait and as the codes whose last two
// characters are examined below.
const std::vector<int> kTrailingBlankCodes = {0x1651, 0x1671, 0x1672, 0x2225, 0x2481};

bool beginsWithABlank(const QString& t)
{
    return t.startsWith(u' ') || t.startsWith(u'\u3000');
}

bool endsInIdeographicSpace(const QString& t)
{
    return t.endsWith(u'\u3000');
}

bool hasFullWidthParenthesis(const QString& t)
{
    // Either half is enough, so a text with an unmatched full-width parenthesis would be listed as
    // well.
    return t.contains(u'（') || t.contains(u'）');
}

bool hasFullWidthAmpersand(const QString& t)
{
    return t.contains(u'＆');
}

// An empty list states that no text may show the trait. The 19 codes with an ideographic space
// match the 17 and 2 texts counted above, so a change to one of them has to be carried into both
// tables.
INSTANTIATE_TEST_SUITE_P(
    BodyCatalogue, TraitCodeLists,
    ::testing::ValuesIn(traitCodes(kBody, 0, kLastCode, {
        {"TrailingBlank", endsInBlank, kTrailingBlankCodes},
        {"LeadingBlank", beginsWithABlank, {}},
        {"TrailingIdeographicSpace", endsInIdeographicSpace, {}},
        {"IdeographicSpace", hasIdeographicSpace,
         {0x1417, 0x1419, 0x15C8, 0x15C9, 0x15E3, 0x15E7, 0x15E8, 0x2287, 0x280A, 0x2811, 0x2812, 0x2813, 0x2814, 0x2815,
          0x281A, 0x281B, 0x281C, 0x2821, 0x2825}},
        {"FullWidthParentheses", hasFullWidthParenthesis,
         {0x1032, 0x1152, 0x1175, 0x1176, 0x1634, 0x1639, 0x1644, 0x1649, 0x2479}},
        {"FullWidthAmpersand", hasFullWidthAmpersand, {0x1213}}})),
    traitCodesName);

TEST(BodyCatalogue, TrailingBlankIsOneAsciiBlank)
{
    for (int code : kTrailingBlankCodes) {
        const QString text = catalogueText(kBody, code);
        // Guards the access to the second-last character, which needs at least two characters in
        // the text.
        ASSERT_GE(text.size(), 2) << nameOf(code);
        EXPECT_EQ(text.back(), u' ') << nameOf(code);
        EXPECT_NE(text.at(text.size() - 2), u' ') << nameOf(code);
    }
}

TEST(BodyCatalogue, PowerLockTextsJoinTheirPairWithAnAsciiAmpersand)
{
    int seen = 0;
    for (const auto& [code, text] : bodyTexts()) {
        // By the run list these bounds take in seven codes: 0x2603, 0x2606, 0x2610, 0x2611,
        // 0x2620, 0x2621 and 0x2624. 0x2602 has a text too but stays outside.
        if (code >= 0x2603 && code <= 0x2624) {
            ++seen;
            EXPECT_TRUE(text.contains(u'&')) << nameOf(code);
        }
    }
    // If no code in the range had a text, the loop would check nothing and pass, so at least one
    // must have been seen.
    EXPECT_GT(seen, 0);
}

// B0100 to B0138 without B0121: a circuit, then one of its four faults in ASCII parentheses; each run of four has all four.
TEST(BodyCatalogue, IgnitionCircuitRunsNameAllFourFaults)
{
    // One capture group per fault, and only the group that matched has a length. For 0x0100 the
    // first group takes "D+-D-" from between the opening parenthesis and 端子間短絡. The closing $
    // rules out anything after the parenthesis.
    static const QRegularExpression fault(QStringLiteral("点火回路\\((?:(.+)端子間短絡|(断線)|(GND短絡)|(\\+B短絡))\\)$"));
    const std::vector<CodeRun> circuits = {{0x0100, 0x0103}, {0x0105, 0x0108}, {0x0110, 0x0113},
                                           {0x0115, 0x0118}, {0x0130, 0x0133}, {0x0135, 0x0138}};
    for (const CodeRun& run : circuits) {
        std::set<int> kinds;
        std::set<QString> names;
        for (int code = run.first; code <= run.last; ++code) {
            const QString text = catalogueText(kBody, code);
            const QRegularExpressionMatch m = fault.match(text);
            ASSERT_TRUE(m.hasMatch()) << nameOf(code) << " " << text.toStdString();
            for (int kind = 1; kind <= 4; ++kind)
                if (m.capturedLength(kind) > 0)
                    kinds.insert(kind);
            // The match begins at 点火回路, so the part to its left names the circuit: 運転席エアバッグ for
            // 0x0100. The set must end with one entry, which shows that the run stays with one
            // circuit.
            names.insert(text.left(m.capturedStart()));
        }
        // Each text adds one kind, so four codes reach four kinds only if no fault repeats within
        // the run.
        EXPECT_EQ(kinds.size(), 4u) << nameOf(run.first);
        EXPECT_EQ(names.size(), 1u) << nameOf(run.first);
    }
    EXPECT_FALSE(catalogueText(kBody, 0x0121).contains(u"点火回路"));
}

TEST(BodyCatalogue, EveryTextIsJapaneseInTheAnsiRepertoire)
{
    for (const auto& [code, text] : bodyTexts()) {
        EXPECT_EQ(lineFault(text), "") << nameOf(code);
        // lineFault also accepts a text of plain ASCII, so this asks in addition for at least one
        // kana or kanji.
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), isJapaneseScript)) << nameOf(code);
        // The text must not repeat its own code name, such as "B0001".
        EXPECT_FALSE(text.contains(codeName(kBody, code))) << nameOf(code);
    }
}

} // namespace
} // namespace velkari
