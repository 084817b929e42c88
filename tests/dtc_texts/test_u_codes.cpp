/*
 * Checks the network texts U0000 to U3FFF of the catalogue: which codes have one, and how those
 * texts read. The first tests compare the codes found with listed runs and counts and look up
 * single codes by their digits. Later ones look at shared texts, lengths, blanks and character
 * forms, then at the endings of each group and the fixed fault order of the bus families. The
 * expected numbers depend on one another, so adding or removing a text touches several tables
 * here.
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

constexpr char kU = 'U';

// The bus family test steps through this list by position, so it relies on the codes being in
// ascending order.
std::vector<int> allNetworkCodes() { return codesWithText(kU, 0x0000, 0x3FFF); }

// Codes without a text are left out, so a caller may pass an interval that spans gaps.
std::vector<int> range(int first, int last) { return codesWithText(kU, first, last); }

// ---- which codes have a text ----

struct CodeGroup
{
    const char* name;
    int first;
    int last;
    // Inclusive runs in ascending order. An empty list states that the whole interval has no text.
    std::vector<CodeRun> runs;
    // The count is written by hand as a second check on the runs. For U00xx it is 9 + 6 * 10 + 4 =
    // 73.
    std::size_t count;
};

// The instantiation gives no name generator, so its tests are numbered, and this name is what
// identifies the group in a failure.
void PrintTo(const CodeGroup& g, std::ostream* os) { *os << g.name; }

// The intervals join without a gap from 0x0000 to 0x3FFF, so a text at an unexpected code falls
// into one of them and fails there. Keep them contiguous when splitting a group.
const std::vector<CodeGroup> kGroups = {
    {"U00xx", 0x0000, 0x00FF,
     {{0x0001, 0x0009}, {0x0010, 0x0019}, {0x0020, 0x0029}, {0x0030, 0x0039}, {0x0040, 0x0049}, {0x0050, 0x0059},
      {0x0060, 0x0069}, {0x0070, 0x0073}},
     73},
    {"U01xx", 0x0100, 0x01FF,
     {{0x0100, 0x0109}, {0x0110, 0x0119}, {0x011B, 0x011B}, {0x0120, 0x0129}, {0x0130, 0x0138}, {0x0140, 0x0149},
      {0x0150, 0x0159}, {0x0160, 0x0169}, {0x0170, 0x017D}, {0x0180, 0x0189}, {0x0190, 0x0199}},
     104},
    {"U02xx", 0x0200, 0x02FF,
     {{0x0200, 0x0209}, {0x0210, 0x0219}, {0x0220, 0x0229}, {0x0230, 0x0239}, {0x0240, 0x0249}, {0x0250, 0x0252},
      {0x0291, 0x029A}},
     63},
    {"U03xx", 0x0300, 0x03FF, {{0x0300, 0x0309}, {0x0310, 0x0319}, {0x0320, 0x0329}, {0x0330, 0x0334}}, 35},
    {"U04xx", 0x0400, 0x04FF,
     {{0x0400, 0x0409}, {0x0410, 0x0419}, {0x0420, 0x0429}, {0x0430, 0x0439}, {0x0441, 0x044A}, {0x0451, 0x045A},
      {0x0461, 0x046A}, {0x0471, 0x047E}, {0x0481, 0x048A}, {0x0491, 0x049A}},
     104},
    {"U05xx", 0x0500, 0x05FF,
     {{0x0501, 0x050A}, {0x0511, 0x051A}, {0x0521, 0x052A}, {0x0531, 0x053A}, {0x0541, 0x054A}, {0x0551, 0x0553},
      {0x0592, 0x059A}},
     62},
    {"U06xx-U0Fxx", 0x0600, 0x0FFF, {}, 0},
    {"U10xx", 0x1000, 0x10FF, {{0x1000, 0x1000}, {0x1002, 0x1002}, {0x1006, 0x1006}, {0x1010, 0x1010}, {0x1064, 0x1064}}, 5},
    {"U11xx", 0x1100, 0x11FF,
     {{0x1100, 0x1101}, {0x1103, 0x1105}, {0x110B, 0x110B}, {0x1110, 0x1110}, {0x1115, 0x1115}, {0x1118, 0x1119},
      {0x1121, 0x1121}, {0x1124, 0x1126}, {0x1133, 0x1133}, {0x1135, 0x1135}},
     16},
    {"U12xx", 0x1200, 0x12FF, {{0x1280, 0x1283}, {0x128D, 0x128D}}, 5},
    {"U13xx-U3FFF", 0x1300, 0x3FFF, {}, 0},
};

class NetworkCodeGroups : public ::testing::TestWithParam<CodeGroup>
{
};

TEST_P(NetworkCodeGroups, ExactlyTheListedRunsHaveATextAndNoOtherCode)
{
    const CodeGroup& g = GetParam();
    const auto got = range(g.first, g.last);
    // Equality of the two lists reports missing codes as well as surplus ones.
    EXPECT_EQ(codeNames(kU, got), codeNames(kU, expandRuns(g.runs)));
    EXPECT_EQ(got.size(), g.count);
}

INSTANTIATE_TEST_SUITE_P(Groups, NetworkCodeGroups, ::testing::ValuesIn(kGroups));

// The totals tie the groups together: 73 + 104 + 63 + 35 + 104 + 62 + 5 + 16 + 5 = 467 codes. The
// runs add up to 8 + 11 + 7 + 4 + 10 + 7 + 5 + 10 + 2 = 64.
TEST(NetworkCodeList, HoldsItsTextsInSixtyFourRuns)
{
    const auto codes = allNetworkCodes();
    EXPECT_EQ(codes.size(), 467u);
    EXPECT_EQ(runsOf(codes).size(), 64u);
}

// 260 + 181 + 26 gives the 467 codes of the whole list. The border between steps 1 and 2 cuts
// U03xx into 20 and 15 codes, so step 1 has 73 + 104 + 63 + 20 = 260 and step 2 has 15 + 104 + 62
// = 181.
INSTANTIATE_TEST_SUITE_P(
    NetworkFillSteps, RangeCounts,
    ::testing::Values(fillStep(kU, 1, 260), fillStep(kU, 2, 181), fillStep(kU, 3, 0), fillStep(kU, 4, 0),
                      fillStep(kU, 5, 0), fillStep(kU, 6, 26), fillStep(kU, 7, 0), fillStep(kU, 8, 0),
                      fillStep(kU, 9, 0), fillStep(kU, 10, 0), fillStep(kU, 11, 0), fillStep(kU, 12, 0),
                      fillStep(kU, 13, 0), fillStep(kU, 14, 0), fillStep(kU, 15, 0), fillStep(kU, 16, 0)));

// ---- telling rows, read with the four digits in their order ----

INSTANTIATE_TEST_SUITE_P(
    NetworkTellingRows, DigitLookups,
    ::testing::ValuesIn(digitLookups(kU, {
        {0, 0, 0, 1, u"高速CAN 通信異常"}, {0, 0, 0, 2, u"高速CAN 通信異常"},
        {0, 0, 0, 3, u"高速CAN +側 断線"}, {0, 0, 0, 9, u"高速CAN プラスマイナス ショート"},
        {0, 0, 3, 0, u"車両通信バス1 +側断線"}, {0, 0, 7, 3, u"CAN通信 送受信異常"},
        {0, 1, 0, 0, u"エンジンECU 通信異常"}, {0, 1, 0, 1, u"T/M ECU 通信異常"},
        {0, 1, 0, 5, u"E/G インジェクタ ECU 通信異常"}, {0, 1, 1, 0, u"HV 駆動モーターECU 通信異常"},
        {0, 1, 1, 6, u"E/G 冷却水温 制御ＥＣＵ 通信異常"},
        {0, 1, 1, 7, u"パワーテイクオフ（PTO）ECU 通信異常"}, {0, 1, 1, 11, u"E/G可変カムASSY通信異常"},
        {0, 1, 3, 0, u"VGRS ECU 通信異常"}, {0, 1, 4, 0, u"ボディ コントロールECU 通信制御"},
        {0, 1, 8, 1, u"ヘッドライド レベリングECU 通信異常"}, {0, 1, 8, 2, u"AFS\u3000ECU通信異常"},
        {0, 2, 0, 0, u"P席ドアECU未接続"}, {0, 2, 9, 1, u"T/M ギヤシフトECU 2 通信異常"},
        {0, 2, 9, 10, u"HV電池監視通信異常"}, {0, 3, 0, 0, u"内部制御のソフトウェア互換性 異常"},
        {0, 3, 0, 8, u"スロットルアクチュエータ ECU ソフトウェア互換性 異常"},
        {0, 3, 1, 6, u"車体制御ECU  ソフトウェア互換性 異常"},
        {0, 3, 1, 9, u"ＶＧＲＳ ECU ソフトウェア互換性 異常"},
        {0, 3, 2, 0, u"パワステ ECU ソフトウェア互換性 異常"},
        {0, 3, 2, 4, u"HVAC ECU ソフトウェア互換性 異常"}, {0, 4, 0, 0, u"無効なデータを受信"},
        {0, 4, 5, 2, u"エアバッグECU  無効なデータを受信"},
        {0, 4, 5, 3, u"左サイドエアバッグECU 無効なデータを受信 "},
        {0, 4, 7, 1, u"エアバッグ センサ１ 無効なデータを受信"},
        {0, 5, 0, 1, u"ドアECU 2 無効なデータを受信"}, {1, 0, 0, 0, u"CAN通信線異常"},
        {1, 0, 0, 2, u"サブネットワーク通信異常(CANゲートウェイ)"}, {1, 0, 0, 6, u"サブネットワーク通信異常"},
        {1, 0, 1, 0, u"CAN初期診断異常"}, {1, 0, 6, 4, u"シートヒータユニット A/C間 通信不良"},
        {1, 1, 0, 0, u"プリクラッシュECU通信異常"}, {1, 1, 0, 11, u"IPA/バックガイドモニタECU通信異常"},
        {1, 1, 1, 5, u"チルト&テレスコECU未接続"}, {1, 1, 2, 4, u"D席アクティブヘッドレストECU通信途絶"},
        {1, 2, 8, 0, u"通信回路エラー（BUS off）"}, {1, 2, 8, 1, u"イモビライザ-MICU 通信異常"},
        {1, 2, 8, 13, u"イモビライザ-コンビネーションメーター 通信異常"}})));

// The two sides of the border between fill steps 1 and 2.
INSTANTIATE_TEST_SUITE_P(NetworkStepBorder, DigitLookups,
                         ::testing::ValuesIn(digitLookups(kU, {{0, 3, 1, 9, u"ＶＧＲＳ ECU ソフトウェア互換性 異常"},
                                                                     {0, 3, 2, 0, u"パワステ ECU ソフトウェア互換性 異常"}})));

// An empty string stands for no text. Several rows lie right beside a run: {0, 0, 0, 10} is U000A,
// just after U0009, and {1, 2, 8, 14} is U128E, just after U128D. U0440 and U0450 come just before
// runs that start at a final digit 1.
INSTANTIATE_TEST_SUITE_P(NetworkCodesWithoutText, DigitLookups,
                         ::testing::ValuesIn(digitLookups(kU, {{0, 0, 0, 0, u""}, {0, 0, 0, 10, u""}, {0, 4, 4, 0, u""},
                                                                     {0, 4, 5, 0, u""}, {0, 6, 0, 0, u""}, {1, 2, 8, 14, u""},
                                                                     {2, 15, 15, 15, u""}, {3, 0, 0, 0, u""},
                                                                     {3, 15, 15, 15, u""}})));

// ---- sharing, lengths, blanks ----

TEST(NetworkTexts, OnlyTheCommunicationPairsOfTheBusFamiliesShareATextEach)
{
    const auto codes = allNetworkCodes();
    const std::vector<std::vector<std::string>> pairs = {
        {"U0001", "U0002"}, {"U0010", "U0011"}, {"U0019", "U0020"}, {"U0028", "U0029"},
        {"U0037", "U0038"}, {"U0046", "U0047"}, {"U0055", "U0056"}, {"U0064", "U0065"},
    };
    EXPECT_EQ(groupNames(kU, sharedTextGroups(kU, 0x0000, 0x3FFF)), pairs);
    // Each of the eight pairs saves one text, so 467 codes have 467 - 8 = 459 distinct texts.
    EXPECT_EQ(codesByText(kU, 0x0000, 0x3FFF).size(), 459u);
}

TEST(NetworkTexts, LengthsRunFromEightAtU1000ToTwentyNineAtU0308WithMedianSeventeen)
{
    // CAN通信線異常 has 3 + 5 = 8 characters. The text of U0308 has 12 + 3 + 9 + 2 characters in its
    // four words and three blanks, which makes 29. With 467 lengths the median is the 234th in
    // order.
    expectLengthSpread(kU, allNetworkCodes(), {8, {0x1000}, 29, {0x0308}, {{0x1000, 8}, {0x0308, 29}}, 17.0});
}

TEST(NetworkTexts, U0453KeepsItsTrailingBlank)
{
    const QString text = catalogueText(kU, 0x0453);
    // The length of 23 is 22 visible characters and blanks plus the one at the end. The assertion
    // also keeps back() from being called on an empty string.
    ASSERT_EQ(text.size(), 23);
    EXPECT_EQ(text.back(), u' ');
}

TEST(NetworkTexts, U0182HoldsAnIdeographicSpaceAsItsFourthCharacter)
{
    const QString text = catalogueText(kU, 0x0182);
    // Stops the test on a shorter text, where at(3) would be out of range. The index counts from
    // 0, so 3 is the fourth character, right after AFS.
    ASSERT_EQ(text.size(), 11);
    EXPECT_EQ(text.at(3), QChar(0x3000));
}

bool contains(const QString& text, const char16_t* part) { return text.contains(QString::fromUtf16(part)); }

// The range is U+FF10 to U+FF19. QChar::isDigit would not do, because it accepts the ASCII digits
// as well.
bool hasFullWidthDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= u'０' && c.unicode() <= u'９'; });
}

// A trait of the texts and the codes that show it, over the whole catalogue.
INSTANTIATE_TEST_SUITE_P(
    NetworkTexts, TraitCodeLists,
    ::testing::ValuesIn(traitCodes(kU, 0x0000, 0x3FFF, {
        {"BeginsWithABlank", [](const QString& t) { return t.startsWith(u' ') || t.startsWith(QChar(0x3000)); }, {}},
        {"EndsInABlank", [](const QString& t) { return t.endsWith(u' '); }, {0x0453}},
        {"EndsInAnIdeographicSpace", [](const QString& t) { return t.endsWith(QChar(0x3000)); }, {}},
        {"IdeographicSpaceAfterAFS", [](const QString& t) { return t.contains(QChar(0x3000)); },
         {0x0182, 0x0183, 0x0483, 0x0484}},
        {"FullWidthECU", [](const QString& t) { return contains(t, u"ＥＣＵ"); }, {0x0116, 0x0128}},
        {"FullWidthVGRS", [](const QString& t) { return contains(t, u"ＶＧＲＳ"); }, {0x0319}},
        {"FullWidthDigit", hasFullWidthDigit, {0x0471}},
        {"LetterPTOInFullWidthBrackets", [](const QString& t) { return contains(t, u"（PTO）"); }, {0x0117, 0x0465}},
        {"SpelledHeadlight", [](const QString& t) { return contains(t, u"ヘッドライト"); }, {0x0180, 0x0481, 0x0482}},
        {"SpelledHeadlide", [](const QString& t) { return contains(t, u"ヘッドライド"); }, {0x0181}}})),
    traitCodesName);

TEST(NetworkTexts, AirbagSensorsTwoToFourteenUseASCIIDigits)
{
    // The loop counts in hexadecimal and covers 13 codes, each of which has a text. U0471 is left
    // out because its sensor number is the full-width １, as the trait list above states.
    for (int code = 0x0472; code <= 0x047E; ++code) {
        const QString text = catalogueText(kU, code);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("センサ[0-9]+ 無効なデータを受信$"))))
            << codeName(kU, code).toStdString() << " " << text.toStdString();
    }
}

TEST(NetworkTexts, EveryTextIsOneLineOfJapaneseInCodePage932)
{
    for (int code : allNetworkCodes()) {
        const QString text = catalogueText(kU, code);
        const std::string name = codeName(kU, code).toStdString();
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), isJapaneseScript)) << name;
        // An empty string means that no fault was found. Comparing the string itself puts the kind
        // of fault into the failure message.
        EXPECT_EQ(lineFault(text), "") << name;
        // 29 is the length of U0308, the longest text, so a longer one must also be entered in the
        // length test above.
        EXPECT_LE(text.size(), 29) << name;
    }
}

// ---- the manner of each group ----

struct Ending
{
    const char* name;
    // The intervals may cover codes without a text, such as U010A within 0x0100 to 0x0138, because
    // the test passes them through range().
    std::vector<CodeRun> runs;
    const char16_t* suffix;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class NetworkEndings : public ::testing::TestWithParam<Ending>
{
};

TEST_P(NetworkEndings, EveryTextOfTheRunsEndsSo)
{
    const QString suffix = QString::fromUtf16(GetParam().suffix);
    std::vector<int> codes;
    for (const CodeRun& r : GetParam().runs)
        for (int code : range(r.first, r.last))
            codes.push_back(code);
    // Without this check a mistyped interval that matches no code would pass, since the loop below
    // would have nothing to test.
    ASSERT_FALSE(codes.empty());
    for (int code : codes)
        EXPECT_TRUE(catalogueText(kU, code).endsWith(suffix))
            << codeName(kU, code).toStdString() << " " << catalogueText(kU, code).toStdString();
}

// The intervals leave out the codes that end differently. U0453 is missing from the U04xx row
// because its trailing blank defeats the suffix, and U1280 because it ends in a bracket. U1281 to
// U128D appear twice: the second row adds the blank before the ending.
INSTANTIATE_TEST_SUITE_P(
    Groups, NetworkEndings,
    ::testing::Values(
        Ending{"U01xxCommunicationError", {{0x0100, 0x0138}, {0x0146, 0x0199}}, u"通信異常"},
        Ending{"U0140ToU0145CommunicationControl", {{0x0140, 0x0145}}, u"通信制御"},
        Ending{"U02xxNotConnected", {{0x0200, 0x0202}, {0x0208, 0x0211}}, u"未接続"},
        Ending{"U02xxCommunicationError", {{0x0203, 0x0207}, {0x0212, 0x029A}}, u"通信異常"},
        Ending{"U03xxSoftwareIncompatible", {{0x0300, 0x0334}}, u"ソフトウェア互換性 異常"},
        Ending{"U04xxInvalidData", {{0x0400, 0x0452}, {0x0454, 0x049A}}, u"無効なデータを受信"},
        Ending{"U05xxInvalidData", {{0x0501, 0x059A}}, u"無効なデータを受信"},
        Ending{"U11xxU12xxCommunicationError",
               {{0x1100, 0x1110}, {0x1118, 0x1121}, {0x1126, 0x1126}, {0x1135, 0x1135}, {0x1281, 0x128D}},
               u"通信異常"},
        Ending{"U1115NotConnected", {{0x1115, 0x1115}}, u"未接続"},
        Ending{"U11xxCommunicationLost", {{0x1124, 0x1125}, {0x1133, 0x1133}}, u"通信途絶"},
        Ending{"U1281ToU128DBlankBeforeTheEnding", {{0x1281, 0x128D}}, u" 通信異常"}));

// This is the opposite of the U1281 to U128D rule above, where a blank must precede the ending.
// The three endings tested are those listed for U11xx in NetworkEndings.
TEST(NetworkTexts, U11xxJoinsTheUnitAndItsEndingWithoutABlank)
{
    for (int code : range(0x1100, 0x11FF)) {
        const QString text = catalogueText(kU, code);
        EXPECT_FALSE(text.endsWith(QStringLiteral(" 通信異常")) || text.endsWith(QStringLiteral(" 未接続"))
                     || text.endsWith(QStringLiteral(" 通信途絶")))
            << codeName(kU, code).toStdString();
    }
}

struct BusFamily
{
    const char16_t* bus;
    // This code must itself have a text, because the test looks it up in the list of codes with
    // texts.
    int firstCode;
    // Tells 高速CAN +側 断線, with a blank after the side, from 車両通信バス1 +側断線, without one.
    bool blankAfterSide;
};

void PrintTo(const BusFamily& f, std::ostream* os) { *os << QString::fromUtf16(f.bus).toStdString(); }

class NetworkBusFamilies : public ::testing::TestWithParam<BusFamily>
{
};

// Nine codes per bus, counted over the runs: the shared communication pair, three faults of the plus
// line, three of the minus line, then the plus-minus short.
TEST_P(NetworkBusFamilies, FollowTheFaultOrderOfTheirBus)
{
    // The nine codes are taken by position in this list and not by adding to the first code,
    // because the runs skip the final digits A to F. The family that starts at U0019 continues
    // with U0020 and ends at U0027.
    const auto codes = allNetworkCodes();
    const auto start = std::find(codes.begin(), codes.end(), GetParam().firstCode);
    // If the first code is absent, find returns the end and the distance is 0. The assertion then
    // stops the test before nine codes are copied from beyond the list.
    ASSERT_GE(std::distance(start, codes.end()), 9);
    const std::vector<int> family(start, start + 9);
    const QString bus = QString::fromUtf16(GetParam().bus) + u' ';
    const QString sideGap = GetParam().blankAfterSide ? QStringLiteral(" ") : QString();

    EXPECT_EQ(catalogueText(kU, family[0]), bus + QStringLiteral("通信異常"));
    EXPECT_EQ(catalogueText(kU, family[1]), bus + QStringLiteral("通信異常"));
    for (int i = 2; i <= 7; ++i) {
        const QString text = catalogueText(kU, family[i]);
        // Positions 2 to 4 are the plus line and 5 to 7 the minus line. The optional blank is part
        // of the prefix, so a missing one fails the startsWith check.
        const QString side = (i <= 4 ? QStringLiteral("+側") : QStringLiteral("-側")) + sideGap;
        EXPECT_TRUE(text.startsWith(bus + side)) << codeName(kU, family[i]).toStdString();
        // The character after the prefix must already belong to the fault. In 高速CAN +側 断線 the
        // prefix takes 6 + 3 characters and index 9 is 断. This rejects a second blank, and for the
        // numbered buses it rejects the first one.
        EXPECT_NE(text.at(bus.size() + side.size()), u' ') << codeName(kU, family[i]).toStdString();
    }
    EXPECT_TRUE(catalogueText(kU, family[8]).startsWith(bus + QStringLiteral("プラスマイナス")));
}

// The first codes lie nine list positions apart, so the eight families cover 72 of the 73 codes in
// U00xx. U0073 remains, and its text follows no bus pattern.
INSTANTIATE_TEST_SUITE_P(Buses, NetworkBusFamilies,
                         ::testing::Values(BusFamily{u"高速CAN", 0x0001, true}, BusFamily{u"中速CAN", 0x0010, true},
                                           BusFamily{u"低速CAN", 0x0019, true},
                                           BusFamily{u"車両通信バス1", 0x0028, false},
                                           BusFamily{u"車両通信バス2", 0x0037, false},
                                           BusFamily{u"車両通信バス3", 0x0046, false},
                                           BusFamily{u"車両通信バス4", 0x0055, false},
                                           BusFamily{u"車両通信バス5", 0x0064, false}));

} // namespace
} // namespace velkari
