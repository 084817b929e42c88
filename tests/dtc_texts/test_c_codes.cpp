/*
 * Pins down the texts stored for the codes 0x0000 to 0x3FFF of the letter C: which codes have one,
 * how they spread over the sixteen fill steps, and what the texts look like. The helpers take kC
 * and a code range or a code list, so each check reads the catalogue afresh and no test depends on
 * another having run. The expected numbers hang together: adding, removing or rewording one text
 * can upset the run list, the step table, the sharing counts and the trait lists at once, and
 * these must then be changed in step.
 */
#include "CatalogueProbe.h"
#include "TextRangeFacts.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace velkari {
namespace {

using namespace test;

constexpr char kC = 'C';

std::vector<int> allChassisCodes() { return codesWithText(kC, 0x0000, 0x3FFF); }

// ---- which codes have a text ----

const std::vector<CodeRun> kChassisRuns = {
    {0x0001, 0x0004}, {0x0010, 0x0012}, {0x0014, 0x0016}, {0x0018, 0x001A}, {0x001C, 0x001E}, {0x0020, 0x0023},
    {0x0030, 0x003E}, {0x0040, 0x004A}, {0x0051, 0x0055}, {0x0061, 0x0064}, {0x0069, 0x006C}, {0x0071, 0x0079},
    {0x0081, 0x0086}, {0x0089, 0x008A}, {0x0200, 0x0200}, {0x0205, 0x0205}, {0x0210, 0x0210}, {0x0215, 0x0215},
    {0x0226, 0x0226}, {0x0236, 0x0236}, {0x0246, 0x0246}, {0x0256, 0x0256}, {0x0273, 0x0274}, {0x0278, 0x0279},
    {0x1201, 0x1203}, {0x1210, 0x1212}, {0x1214, 0x1214}, {0x1225, 0x1228}, {0x1231, 0x1232}, {0x1234, 0x1236},
    {0x1238, 0x1239}, {0x1240, 0x1247}, {0x1249, 0x1249}, {0x1251, 0x1253}, {0x1256, 0x1257}, {0x1259, 0x1259},
    {0x1280, 0x1280}, {0x1289, 0x1289}, {0x1290, 0x1290}, {0x1296, 0x1296}, {0x1298, 0x1299}, {0x1300, 0x1300},
    {0x1304, 0x1304}, {0x1310, 0x1316}, {0x1319, 0x1319}, {0x1336, 0x1337}, {0x1341, 0x1345}, {0x1348, 0x1348},
    {0x1352, 0x1359}, {0x1361, 0x1361}, {0x1364, 0x1365}, {0x1368, 0x1368}, {0x1377, 0x1378}, {0x1380, 0x1381},
    {0x1391, 0x1392}, {0x1400, 0x1408}, {0x1413, 0x1419}, {0x1420, 0x1425}, {0x1427, 0x1428}, {0x1432, 0x1439},
    {0x1440, 0x1440}, {0x1442, 0x1443}, {0x1445, 0x1445}, {0x1451, 0x1451}, {0x1464, 0x1467}, {0x1511, 0x1517},
    {0x1521, 0x1526}, {0x1528, 0x1528}, {0x1531, 0x1535}, {0x1541, 0x1541}, {0x1546, 0x1546}, {0x1551, 0x1555},
    {0x1567, 0x1569}, {0x1581, 0x1582}, {0x1591, 0x1593}, {0x1595, 0x1595}, {0x1597, 0x1597}, {0x15A1, 0x15A6},
    {0x15A9, 0x15AB}, {0x15B1, 0x15B4}, {0x15C1, 0x15C4}, {0x15C6, 0x15C8}, {0x1611, 0x1613}, {0x1621, 0x1622},
    {0x1625, 0x162A}, {0x1640, 0x1640}, {0x1642, 0x1642}, {0x1645, 0x1645}, {0x1647, 0x1647}, {0x1649, 0x164A},
    {0x164D, 0x164E}, {0x1657, 0x1658}, {0x1662, 0x1662}, {0x1683, 0x1684}, {0x168B, 0x168D}, {0x1691, 0x1691},
    {0x1694, 0x1696}, {0x1715, 0x1717}, {0x1731, 0x1734}, {0x1781, 0x1785}, {0x1787, 0x1789}, {0x1791, 0x1791},
    {0x1796, 0x1798}, {0x1A01, 0x1A03}, {0x1A05, 0x1A06}, {0x1A0A, 0x1A0C}, {0x1A10, 0x1A15}, {0x1A20, 0x1A20},
    {0x1A22, 0x1A23}, {0x1A30, 0x1A31}, {0x1A40, 0x1A41}, {0x1A46, 0x1A47}, {0x1A4A, 0x1A4B}, {0x1A50, 0x1A50},
    {0x1A65, 0x1A67}, {0x1A9A, 0x1A9F}, {0x1AC1, 0x1AC1}, {0x1AC4, 0x1AC4}, {0x1AE0, 0x1AEB}, {0x1AED, 0x1AEE},
    {0x1C00, 0x1C00}, {0x2300, 0x2301}, {0x2303, 0x2309}, {0x2310, 0x2311}, {0x2315, 0x2315},
};

// The runs are hexadecimal and as long as they can be: 0x1239 and 0x1240 are not neighbours,
// because 0x123A to 0x123F lie between them without a text. Splitting one run in the list would
// still expand to the same codes, so the run count is checked on the codes themselves.
TEST(ChassisCodeList, ExactlyTheListedCodesHaveAText)
{
    const auto codes = allChassisCodes();
    EXPECT_EQ(codeNames(kC, codes), codeNames(kC, expandRuns(kChassisRuns)));
    EXPECT_EQ(codes.size(), 374u);
    EXPECT_EQ(runsOf(codes).size(), 125u);
}

// Expected figures for one step. The difference between texts and distinct is the number of
// repeats inside the step: step 8 has 50 codes but 46 different texts, so four codes repeat a text
// already counted.
struct FillStep
{
    int step;
    std::size_t texts;
    std::size_t distinct;
    std::size_t runs;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of FillStep. Without it a failing case would show the raw bytes of the struct.
void PrintTo(const FillStep& s, std::ostream* os) { *os << "step " << s.step; }

std::vector<int> stepCodes(int k) { return codesWithText(kC, fillStepFirst(k), fillStepLast(k)); }

class ChassisFillSteps : public ::testing::TestWithParam<FillStep>
{
};

// The step figures add up to the totals for the whole range: 88+39+133+50+52+12 = 374 texts, and
// 24+17+41+21+18+4 = 125 runs. As the run sum equals the overall count, no run is cut by a step
// boundary.
TEST_P(ChassisFillSteps, HoldTheirTextsDistinctTextsAndRuns)
{
    const auto codes = stepCodes(GetParam().step);
    EXPECT_EQ(codes.size(), GetParam().texts);
    const int k = GetParam().step;
    EXPECT_EQ(codesByText(kC, fillStepFirst(k), fillStepLast(k)).size(), GetParam().distinct);
    EXPECT_EQ(runsOf(codes).size(), GetParam().runs);
}

// Steps without texts are listed with zeros on purpose, so a text that turns up in one of them
// fails here.
INSTANTIATE_TEST_SUITE_P(Steps, ChassisFillSteps,
                         ::testing::Values(FillStep{1, 88, 88, 24}, FillStep{2, 0, 0, 0}, FillStep{3, 0, 0, 0},
                                           FillStep{4, 0, 0, 0}, FillStep{5, 0, 0, 0}, FillStep{6, 39, 38, 17},
                                           FillStep{7, 133, 133, 41}, FillStep{8, 50, 46, 21},
                                           FillStep{9, 52, 51, 18}, FillStep{10, 0, 0, 0}, FillStep{11, 0, 0, 0},
                                           FillStep{12, 12, 12, 4}, FillStep{13, 0, 0, 0}, FillStep{14, 0, 0, 0},
                                           FillStep{15, 0, 0, 0}, FillStep{16, 0, 0, 0}));

// Repeats inside one step are allowed, as the step table shows; a text met again in a later step
// is not. This agrees with the distinct counts, whose sum 88+38+133+46+51+12 = 368 is also the
// number of different texts overall.
TEST(ChassisCodeList, NoTextServesTwoFillSteps)
{
    std::vector<QString> seen;
    for (int k = 1; k <= 16; ++k) {
        std::vector<QString> mine;
        for (int code : stepCodes(k))
            mine.push_back(catalogueText(kC, code));
        for (const QString& text : mine)
            EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << "step " << k << " " << text.toStdString();
        // Added after the comparison, otherwise each text of the step would find itself in the
        // list.
        seen.insert(seen.end(), mine.begin(), mine.end());
    }
}

// ---- telling rows, read with the four digits in their order ----

INSTANTIATE_TEST_SUITE_P(
    ChassisTellingRows, DigitLookups,
    ::testing::ValuesIn(digitLookups(kC, {
        {0, 0, 0, 1, u"トラクションコントロール A バルブ1"}, {0, 0, 3, 1, u"左前輪 車輪速センサ"},
        {0, 0, 6, 4, u"ロールセンサ"}, {0, 2, 0, 0, u"車輪スピードセンサFR系統異常"},
        {1, 2, 2, 5, u"ブレーキ BA/TRCソレノイド異常 "}, {1, 2, 2, 6, u"ブレーキ BA/TRCソレノイド異常"},
        {1, 2, 2, 7, u"ブレーキ TRC/VSCソレノイド異常"}, {1, 2, 2, 8, u"ブレーキ TRC/VSCソレノイド異常"},
        {1, 2, 9, 8, u"T/M カップリングASSY リニアソレノイド異常"},
        {1, 4, 3, 8, u"ブレーキECU、HV ECU通信異常検知(VSC側異常）"}, {1, 6, 2, 9, u" "},
        {1, 6, 8, 11, u"パーキングアシストECU\u3000AVC-LAN通信異常"},
        {1, 10, 9, 12, u"ドライビングサポートECU\u3000Ｄ席アクティブヘッドレスト データ書き込み異常検知"},
        {1, 10, 9, 15, u"ドライビングサポートECU\u3000P席アクティブヘッドレスト データ書き込み異常検知"},
        {1, 10, 4, 11, u"ドライビングサポートECU ストップランプ駆動リレー異常"},
        {1, 10, 12, 4, u"ドライビングサポートECU ストップランプ駆動リレー異常"},
        {2, 3, 1, 5, u"トランスミッションECU HV系異常検知"}})));

// Digits are written in decimal, so 15 stands for F. Several rows sit right beside a filled run:
// {0, 0, 0, 5} follows the run 0x0001 to 0x0004, and {2, 3, 1, 6} follows 0x2315, the last code
// with a text.
INSTANTIATE_TEST_SUITE_P(
    ChassisCodesWithoutText, DigitLookups,
    ::testing::ValuesIn(digitLookups(kC, {{0, 0, 0, 0, u""}, {0, 0, 0, 5, u""}, {0, 3, 1, 15, u""}, {2, 3, 1, 6, u""},
                                                {2, 15, 15, 15, u""}, {3, 0, 0, 0, u""}, {3, 15, 15, 15, u""}})));

// A single blank counts as a text, which is why 0x1629 lies inside the run 0x1625 to 0x162A.
// Trimming the stored texts would turn it into an empty one and change the code count.
TEST(ChassisTexts, C1629IsOneBlankNotTheEmptyString)
{
    const QString text = catalogueText(kC, 0x1629);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(text, QStringLiteral(" "));
}

// The two texts differ by one character, so they count as different and do not appear among the
// shared groups. The ASSERT comes first because cutting off the last character proves nothing
// unless that character is the blank.
TEST(ChassisTexts, C1225IsC1226WithATrailingBlank)
{
    const QString withBlank = catalogueText(kC, 0x1225);
    ASSERT_TRUE(withBlank.endsWith(u' '));
    EXPECT_EQ(withBlank.chopped(1), catalogueText(kC, 0x1226));
    EXPECT_FALSE(catalogueText(kC, 0x1226).endsWith(u' '));
}

// QString treats a null and an empty string as equal, so this accepts either. ASSERT stops at the
// first bad code instead of reporting up to 4096 of them.
TEST(ChassisTexts, CodesFromC3000OnAreEmpty)
{
    for (int code = 0x3000; code <= 0x3FFF; ++code)
        ASSERT_EQ(catalogueText(kC, code), QString()) << codeName(kC, code).toStdString();
}

// ---- sharing and lengths ----

TEST(ChassisTexts, OnlyTheSixNamedGroupsShareATextEach)
{
    const auto codes = allChassisCodes();
    const std::vector<std::vector<std::string>> groups = {
        {"C1227", "C1228"}, {"C164D", "C1658"}, {"C1715", "C1796"},
        {"C1716", "C1797"}, {"C1717", "C1798"}, {"C1A4B", "C1AC4"},
    };
    EXPECT_EQ(groupNames(kC, sharedTextGroups(kC, 0x0000, 0x3FFF)), groups);
    // Six groups of two codes each save six texts: 374 codes minus 6 gives 368.
    EXPECT_EQ(codesByText(kC, 0x0000, 0x3FFF).size(), 368u);
}

TEST(ChassisTexts, LengthsRunToThirtyNineWithMedianSeventeen)
{
    expectLengthSpread(kC, allChassisCodes(),
                             {6, {0x0064, 0x1629}, 39, {0x1A9C, 0x1A9F}, {{0x1A9C, 39}, {0x1A9F, 39}, {0x0064, 6}}, 17.0});
}

// ---- traits of the texts ----

bool contains(const QString& text, const char16_t* part) { return text.contains(QString::fromUtf16(part)); }

// The limit 0x80 is needed because isLetter is also true for kana, kanji and full-width letters.
// The P in "P席" counts, the Ｄ in "Ｄ席" does not.
bool hasAsciiLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
}

bool hasFullWidthLatin(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'Ａ' && u <= u'Ｚ') || (u >= u'ａ' && u <= u'ｚ');
    });
}

// Looks for the ASCII blank and the ideographic space U+3000; tabs and other Unicode spaces do not
// count.
bool hasAnyBlank(const QString& text) { return text.contains(u' ') || text.contains(QChar(0x3000)); }

// The parentheses of a text in their order, e.g. "(）".
QString parentheses(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c == u'(' || c == u')' || c == u'（' || c == u'）')
            out += c;
    return out;
}

// Words that name a fault; a C0 text without one names only the part or the function.
bool namesAFault(const QString& text)
{
    // Static, so the pattern is built once, at the first call. It is not anchored, so a fault word
    // counts anywhere in the text: "車輪スピードセンサFR系統異常" matches through 異常, while "左前輪 車輪速センサ"
    // matches none of the words.
    static const QRegularExpression fault(QStringLiteral(
        "異常|断線|ショート|故障|不良|低下|固着|不一致|エラー|未学習|検知|過熱|漏れ|不足|不能|停止|未完了|未調整|軸ずれ"));
    return text.contains(fault);
}

// Works on a copy and drops trailing ASCII blanks first, so "ブレーキ BA/TRCソレノイド異常 " counts as ending
// in 異常. A text of blanks alone shrinks to the empty string, which ends the loop and gives false.
bool endsInFaultOrDetection(const QString& text)
{
    QString trimmed = text;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    return trimmed.endsWith(QStringLiteral("異常")) || trimmed.endsWith(QStringLiteral("検知"));
}

// The first and third counts cover all codes with a text, 88 + 286 = 374. Containing 異常 and ending
// in it are separate traits: C1438 contains the word but closes with a parenthesis, so it is
// missing from the count of endings. The names must be unique and valid in a test name, since
// traitCountName is given to build the instance names.
INSTANTIATE_TEST_SUITE_P(
    ChassisTexts, TraitCounts,
    ::testing::Values(
        TraitCount{kC, "C0Texts", [](const QString&) { return true; }, 0x0000, 0x0FFF, 88},
        TraitCount{kC, "C0TextsWithoutAFaultWord", [](const QString& t) { return !namesAFault(t); }, 0x0000, 0x0FFF, 58},
        TraitCount{kC, "C1C2Texts", [](const QString&) { return true; }, 0x1000, 0x2FFF, 286},
        TraitCount{kC, "C1C2TextsContainingAbnormal", [](const QString& t) { return contains(t, u"異常"); }, 0x1000, 0x2FFF,
                   224},
        TraitCount{kC, "C1C2TextsEndingInAbnormalOrDetected", endsInFaultOrDetection, 0x1000, 0x2FFF, 214},
        TraitCount{kC, "TextsWithASCIILetters", hasAsciiLetter, 0x0000, 0x3FFF, 245},
        TraitCount{kC, "TextsWithoutAnyBlank", [](const QString& t) { return !hasAnyBlank(t); }, 0x0000, 0x3FFF, 103}),
    traitCountName);

// Each trait lists its complete set of codes, so an empty list states that no text has the trait.
// Some lists depend on each other: the codes ending in a blank are those with a fault word before
// the blank plus 0x1629.
INSTANTIATE_TEST_SUITE_P(
    ChassisTexts, TraitCodeLists,
    ::testing::ValuesIn(traitCodes(kC, 0x0000, 0x3FFF, {
        {"EndsInAFaultWordAndABlank",
         [](const QString& t) { return t.endsWith(QStringLiteral("異常 ")) || t.endsWith(QStringLiteral("検知 ")); },
         {0x1225, 0x1245, 0x1424, 0x1435}},
        {"EndsInABlank", [](const QString& t) { return t.endsWith(u' '); }, {0x1225, 0x1245, 0x1424, 0x1435, 0x1629}},
        {"BeginsWithABlank", [](const QString& t) { return t.startsWith(u' ') || t.startsWith(QChar(0x3000)); }, {0x1629}},
        {"EndsInAnIdeographicSpace", [](const QString& t) { return t.endsWith(QChar(0x3000)); }, {}},
        {"HasAnIdeographicSpace", [](const QString& t) { return t.contains(QChar(0x3000)); },
         {0x1391, 0x168B, 0x168C, 0x168D, 0x1691, 0x1694, 0x1695, 0x1696, 0x1A65, 0x1A66, 0x1A67, 0x1A9A, 0x1A9B, 0x1A9C,
          0x1A9D, 0x1A9E, 0x1A9F}},
        {"IdeographicSpaceBesideAnASCIIBlank",
         [](const QString& t) { return t.contains(QChar(0x3000)) && t.contains(u' '); }, {0x1A9C, 0x1A9F}},
        {"FullWidthLatinLetters", hasFullWidthLatin, {0x15C6, 0x1A65, 0x1A9A, 0x1A9B, 0x1A9C}},
        {"FullWidthParenthesesBothSides", [](const QString& t) { return parentheses(t) == QStringLiteral("（）"); },
         {0x1A05, 0x1AEE}},
        {"MixedParentheses",
         [](const QString& t) {
             // Only the sequence of parentheses is compared: C1438 ends in "(VSC側異常）" and so gives
             // "(）", an ASCII opener with a full-width closer.
             const QString p = parentheses(t);
             return p == QStringLiteral("(）") || p == QStringLiteral("（)");
         },
         {0x1438, 0x15C4}},
        {"IdeographicComma", [](const QString& t) { return t.contains(u'、'); },
         {0x1404, 0x1405, 0x1406, 0x1420, 0x1438, 0x2310}}})),
    traitCodesName);

TEST(ChassisTexts, IdeographicSpacesStandBehindECUOrASSY)
{
    for (int code : codesWhere(kC, allChassisCodes(), [](const QString& t) { return t.contains(QChar(0x3000)); })) {
        const QString text = catalogueText(kC, code);
        // The codes were picked for containing U+3000, so indexOf cannot return -1 here; with -1,
        // left would return the whole text. The count below makes sure that this first space is
        // also the only one.
        const QString before = text.left(text.indexOf(QChar(0x3000)));
        EXPECT_TRUE(before.endsWith(QStringLiteral("ECU")) || before.endsWith(QStringLiteral("ASSY")))
            << codeName(kC, code).toStdString();
        EXPECT_EQ(text.count(QChar(0x3000)), 1) << codeName(kC, code).toStdString();
    }
}

// The search compares exact characters, so "Ｄ席" and "D席" are different. The first five rows are
// the codes from the FullWidthLatinLetters list and the rest are written with ASCII letters;
// converting widths in the catalogue would break one half or the other.
TEST(ChassisTexts, FullWidthLettersHaveASCIISisters)
{
    struct Sister
    {
        int code;
        const char16_t* letters;
    };
    const std::vector<Sister> sisters = {
        {0x1A65, u"Ｄ席"}, {0x1A9A, u"Ｄ席"}, {0x1A9B, u"Ｄ席"}, {0x1A9C, u"Ｄ席"}, {0x15C6, u"ＩＧ"},
        {0x1A67, u"P席"}, {0x1A9D, u"P席"}, {0x1A9E, u"P席"}, {0x1A9F, u"P席"}, {0x1551, u"IG"}, {0x1612, u"IG"},
    };
    for (const Sister& s : sisters)
        EXPECT_TRUE(contains(catalogueText(kC, s.code), s.letters)) << codeName(kC, s.code).toStdString();
}

TEST(ChassisTexts, OtherParenthesesAreASCIIPairs)
{
    // These are the codes from the two parenthesis lists above, full-width and mixed. Any other
    // text may have no parentheses or exactly one ASCII pair; two pairs would give "()()" and
    // fail.
    const std::vector<int> special = {0x1A05, 0x1AEE, 0x1438, 0x15C4};
    for (int code : allChassisCodes()) {
        const QString p = parentheses(catalogueText(kC, code));
        if (p.isEmpty() || std::find(special.begin(), special.end(), code) != special.end())
            continue;
        EXPECT_EQ(p, QStringLiteral("()")) << codeName(kC, code).toStdString();
    }
}

TEST(ChassisTexts, EveryTextIsOneLineOfCodePage932WithoutHalfWidthKatakana)
{
    for (int code : allChassisCodes()) {
        const QString text = catalogueText(kC, code);
        const std::string name = codeName(kC, code).toStdString();
        // The text of 0x1629 is a lone blank and has no Japanese character to find, but it still
        // goes through the line check below.
        if (code != 0x1629) {
            EXPECT_TRUE(std::any_of(text.begin(), text.end(), isJapaneseScript)) << name;
        }
        EXPECT_EQ(lineFault(text), "") << name;
    }
}

} // namespace
} // namespace velkari
