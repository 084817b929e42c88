/*
 * Checks the powertrain texts P0001 to P063E from several sides: which codes have a text, what
 * chosen texts say, which follow a numbering rule, which are shared, and how they are spelled. The
 * checks read the catalogue through textOf and codesWithText and compare what they find with lists
 * written here; codesWhere turns a question about a text into the list of codes that answer yes.
 * The tests leave no state behind for one another and can run in any order. Their expectations
 * overlap, so changing one text can mean new values in its quote, its group, the blank lists and
 * the affix counts.
 */
#include "CatalogueProbe.h"
#include "TextRangeFacts.h"
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <vector>

namespace velkari {
namespace {

using namespace test;

// Both ends belong to the range. The totals of 757 and 724 and the median further down rest on
// these bounds, so moving one means recounting them.
constexpr int kFirst = 0x0001;
constexpr int kLast = 0x063E;

std::string name(int code) { return codeName('P', code).toStdString(); }
QString textOf(int code) { return catalogueText('P', code); }

// Both ends are included, and a last below first gives an empty vector. Codes count in
// hexadecimal: span(0x0202, 0x0210) would take in 0x020A to 0x020F too, so the families cut their
// runs at 9 and resume at the next 0.
std::vector<int> span(int first, int last)
{
    std::vector<int> codes;
    for (int c = first; c <= last; ++c)
        codes.push_back(c);
    return codes;
}

// Joins the parts in the order given, without sorting or dropping duplicates. The families depend
// on that order, since a code's position in the joined list gives the number in its text.
std::vector<int> concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Keeps the order of codesWithText and does not ask about codes without a text. Callers compare
// the result element by element, so their expected lists must stand in ascending order.
std::vector<int> codesWhere(const std::function<bool(int, const QString&)>& predicate)
{
    std::vector<int> codes;
    for (int c : codesWithText('P', kFirst, kLast)) {
        if (predicate(c, textOf(c)))
            codes.push_back(c);
    }
    return codes;
}

// Drops at most one ASCII blank and leaves an ideographic space alone. One is enough because the
// PowertrainBlanks tests allow no doubled blank in this range.
QString withoutTrailingBlank(const QString& t) { return t.endsWith(u' ') ? t.chopped(1) : t; }

// ---- which codes have a text ----

struct Hundred
{
    int base;  // 0x0000 for P00xx
    // Repeats what the runs add up to, so changing a run along with the catalogue still fails
    // until the count is changed too.
    int count;
    std::vector<CodeRun> runs;
};

// Runs stop at 9 where the hexadecimal digits A to F have no text and go on where they do:
// {0x0040, 0x0059} is 26 codes, not 20. For P00xx they add up to 13 + 10 + 10 + 10 + 26 + 14 + 10
// + 10 + 11 = 114. The seven counts together give 757.
const std::vector<Hundred> kHundreds = {
    {0x0000, 114, {{0x0001, 0x000D}, {0x0010, 0x0019}, {0x0020, 0x0029}, {0x0030, 0x0039}, {0x0040, 0x0059},
                   {0x0060, 0x006D}, {0x0070, 0x0079}, {0x0080, 0x0089}, {0x0090, 0x009A}}},
    {0x0100, 117, {{0x0100, 0x011A}, {0x0120, 0x012E}, {0x0130, 0x0139}, {0x0140, 0x0149}, {0x0150, 0x0159},
                   {0x0160, 0x0169}, {0x0170, 0x0179}, {0x0180, 0x018E}, {0x0190, 0x0199}}},
    {0x0200, 134, {{0x0200, 0x023E}, {0x0240, 0x025D}, {0x0260, 0x0269}, {0x0270, 0x0279}, {0x0280, 0x0289},
                   {0x0290, 0x029A}}},
    {0x0300, 94, {{0x0300, 0x0309}, {0x0310, 0x0319}, {0x0320, 0x0329}, {0x0330, 0x0339}, {0x0340, 0x0349},
                  {0x0350, 0x0359}, {0x0360, 0x0363}, {0x0365, 0x0369}, {0x0370, 0x0379}, {0x0380, 0x0389},
                  {0x0390, 0x0394}}},
    {0x0400, 126, {{0x0400, 0x041E}, {0x0420, 0x042D}, {0x0430, 0x0449}, {0x0450, 0x0459}, {0x0460, 0x0469},
                   {0x0470, 0x047E}, {0x0480, 0x0489}, {0x0490, 0x0499}}},
    {0x0500, 109, {{0x0500, 0x050D}, {0x0510, 0x0519}, {0x0520, 0x0529}, {0x0530, 0x053C}, {0x0540, 0x0549},
                   {0x0550, 0x0559}, {0x0560, 0x056B}, {0x0570, 0x0579}, {0x0580, 0x0589}, {0x0590, 0x0599}}},
    {0x0600, 63, {{0x0600, 0x063E}}},
};

// The shift leaves the hundred's digit, so 0x0300 prints as P03xx. Without this overload gtest
// would show the struct as raw bytes.
void PrintTo(const Hundred& h, std::ostream* os) { *os << "P0" << (h.base >> 8) << "xx"; }

class PowertrainRunsByHundred : public ::testing::TestWithParam<Hundred>
{
};

TEST_P(PowertrainRunsByHundred, ExactlyTheListedRunsHaveTexts)
{
    const Hundred& h = GetParam();
    // The last hundred is cut at kLast, since 0x0600 + 0xFF would also count the texts from P063F
    // on. The first hundred starts at P0000 and so also requires that this code has no text.
    const auto actual = codesWithText('P', h.base, std::min(h.base + 0xFF, kLast));
    EXPECT_EQ(actual, expandRuns(h.runs));
    EXPECT_EQ(static_cast<int>(actual.size()), h.count);
}

INSTANTIATE_TEST_SUITE_P(Hundreds, PowertrainRunsByHundred, ::testing::ValuesIn(kHundreds));

// The two fill steps meet between P031E and P031F, inside a gap, so the texts next to the border
// are P0319 and P0320. The first count is the 365 texts of P00xx to P02xx plus 20 from P0300 to
// P0319; 385 + 372 = 757.
INSTANTIATE_TEST_SUITE_P(PowertrainRange, RangeCounts,
                         ::testing::Values(RangeCount{'P', 0x0001, 0x031E, 385, "fill step 1", 0x0001, 0x0319},
                                           RangeCount{'P', 0x031F, 0x063E, 372, "fill step 2", 0x0320, 0x063E}));

// The shared groups listed further down repeat a text 33 times beyond its first use, and 757 - 33
// = 724. Splitting or joining a group changes this number as well as that list.
TEST(PowertrainRange, HoldsSevenHundredFiftySevenTextsOfWhichSevenHundredTwentyFourDiffer)
{
    const auto codes = codesWithText('P', kFirst, kLast);
    QSet<QString> distinct;
    for (int c : codes)
        distinct.insert(textOf(c));
    EXPECT_EQ(codes.size(), 757u);
    EXPECT_EQ(distinct.size(), 724);
}

TEST(PowertrainRange, CodesOutsideTheRunsReadEmpty)
{
    // Codes at the edges of gaps, where a run one code too long would show: P000E follows the run
    // ending at P000D, and P0364 is the single hole between P0363 and P0365. A null and an empty
    // QString compare equal, so either passes.
    for (int c : {0x0000, 0x000E, 0x000F, 0x009B, 0x00FF, 0x0364, 0x031A, 0x031E, 0x031F, 0x0395, 0x03FF, 0x059A, 0x05FF})
        EXPECT_EQ(textOf(c), QString()) << name(c);
}

// ---- texts quoted word for word ----

INSTANTIATE_TEST_SUITE_P(
    PowertrainRange, QuotedTexts,
    ::testing::ValuesIn(quotedTexts('P', {
        {0x0001, u"燃圧レギュレータ断線"}, {0x0008, u"E/Gポジションシステム異常Bank1"},
        {0x000D, u"Bank2カムポジションセンサ2応答遅い"}, {0x0010, u"VVTコントロール異常"},
        {0x0033, u"過給圧バイパスバルブ異常"}, {0x0039, u"過給圧バイパスバルブ異常"},
        {0x0040, u"O2センサ信号不一致 Bank1センサ1-Bank2センサ1"},
        {0x0041, u"O2センサ信号不一致 Bank1センサ2-Bank2センサ2"},
        {0x0075, u"吸気バルブbank1制御ソレノイド異常"}, {0x0089, u"燃圧レギュレーター異常"},
        {0x0090, u"燃圧レギュレーター異常"}, {0x0100, u"エアフローセンサ異常"},
        {0x0131, u"O2センサ1電圧低い "}, {0x0132, u"O2センサ1電圧高い "},
        {0x0138, u"リヤ セカンダリO2 センサ電圧高い"}, {0x0170, u"空燃比異常 (Bank1)"},
        {0x018A, u"燃圧センサー2 異常"}, {0x0192, u"燃圧システム異常（Low)"},
        {0x0200, u"インジェクタドライバ異常"}, {0x0201, u"インジェクタドライバ #1 異常 "},
        {0x0219, u"エンジン回転数\u3000レブオーバー"}, {0x023D, u"過給圧センサ1 圧力異常 "},
        {0x023E, u"過給圧センサ2 圧力異常 "},
        {0x024D, u"過給気冷却バイパスバルブ\u3000ポジションセンサ1 値異常"},
        {0x024E, u"過給気冷却バイパスバルブ\u3000ポジションセンサ1 値異常"},
        {0x024F, u"過給気冷却バイパスバルブ\u3000ポジションセンサ1 値異常"},
        {0x0251, u"インジェクションポンプ1 燃圧制御異常"}, {0x029A, u"HV電池監視通信異常"},
        {0x0300, u"複数シリンダ失火"}, {0x0319, u"走行ノイズセンサ2 異常"},
        {0x0320, u"デスビ 点火時期 異常"}, {0x0321, u"デスビ 点火時期 異常"},
        {0x0325, u"ノックセンサ 異常"}, {0x0363, u"ガス欠による失火検知"},
        {0x0365, u"排気カム角センサ 異常"}, {0x0400, u"EGRバルブ異常"},
        {0x0410, u"２次エアインジェクション異常"}, {0x0418, u"２次エアインジェクション リレー１異常"},
        {0x0420, u"触媒劣化"}, {0x0429, u"触媒温度センサBank1 異常 "},
        {0x0439, u"触媒温度センサBank2 異常 "}, {0x043E, u"パージコントロール流量低い（リーク検知）"},
        {0x0458, u"パージコントロールバルブ 電圧低い"}, {0x0498, u"パージコントロールバルブ 電圧低い"},
        {0x0459, u"パージコントロールバルブ 電圧高い"}, {0x0499, u"パージコントロールバルブ 電圧高い"},
        {0x0500, u"車速センサ 異常"}, {0x053C, u"エンジン PCVヒーター 電圧高いい"},
        {0x0600, u"エンジンECU 通信異常"}, {0x060B, u"エンジンECU\u3000AD変換異常"},
        {0x0620, u"オルタネーター制御異常"}, {0x062F, u"エンジンECU内部回路異常（EEPROM）"},
        {0x063E, u"スロットルポジションセンサ 自動調整異常"}})),
    quotedCodeName);

struct QuotedPart
{
    int code;
    // Points at a string literal, which lives as long as the program; fromUtf16 reads it up to its
    // terminating zero.
    const char16_t* part;
    bool atEnd;  // false: anywhere in the text
};

void PrintTo(const QuotedPart& q, std::ostream* os) { *os << name(q.code); }

class PowertrainQuotedParts : public ::testing::TestWithParam<QuotedPart>
{
};

// The end is compared without dropping a trailing blank, so a blank added after Bank2 in P0009
// fails here.
TEST_P(PowertrainQuotedParts, AreInTheText)
{
    const QString text = textOf(GetParam().code);
    const QString part = QString::fromUtf16(GetParam().part);
    if (GetParam().atEnd)
        EXPECT_TRUE(text.endsWith(part)) << name(GetParam().code) << ": " << text.toStdString();
    else
        EXPECT_TRUE(text.contains(part)) << name(GetParam().code) << ": " << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Notes, PowertrainQuotedParts,
    ::testing::Values(QuotedPart{0x0009, u"Bank2", true}, QuotedPart{0x0173, u"(Bank2)", true},
                      QuotedPart{0x0193, u"（High)", true}, QuotedPart{0x0419, u"リレー２異常", true},
                      QuotedPart{0x053B, u"電圧低い", true}, QuotedPart{0x0332, u"ノックセンサ2", false},
                      QuotedPart{0x0333, u"ノックセンサ2", false}, QuotedPart{0x0334, u"ノックセンサ2", false},
                      QuotedPart{0x0491, u"二次", false}, QuotedPart{0x0492, u"二次", false},
                      QuotedPart{0x024C, u"過給気冷却バイパスバルブ\u3000", false}));

// ---- texts given by a rule ----

struct Family
{
    const char* name;
    // Order matters: the position in this list is the index handed to text.
    std::vector<int> codes;
    std::function<QString(int index)> text;  // index 0 for the first code
};

// Built on the first call and kept to the end of the program, so references into it stay valid.
// InjectorDrivers starts at #2 because P0201 ends in a blank that the rule does not produce. P0210
// is index 8 there, after the eight codes P0202 to P0209, and gives #10.
const std::vector<Family>& families()
{
    static const std::vector<Family> list = {
        {"InjectorDrivers", concat({span(0x0202, 0x0209), span(0x0210, 0x0212)}),
         [](int i) { return QStringLiteral("インジェクタドライバ #%1 異常").arg(i + 2); }},
        {"InjectionTiming", concat({span(0x020A, 0x020F), span(0x021A, 0x021F)}),
         [](int i) { return QStringLiteral("噴射タイミングの異常 #%1").arg(i + 1); }},
        {"Injectors", concat({span(0x0261, 0x0269), span(0x0270, 0x0279), span(0x0280, 0x0289), span(0x0290, 0x0296)}),
         [](int i) {
             // Three codes per injector in this order, so i / 3 + 1 is the injector and i % 3 the
             // fault. P0270 is index 9, as P0261 to P0269 take 0 to 8, and gives #4 性能低下; the last
             // code, P0296, is index 35 and gives #12 制御異常. A code left out of the list would
             // shift the numbers after it.
             static const char16_t* kinds[] = {u"性能低下", u"過電流", u"制御異常"};
             return QStringLiteral("インジェクタ #%1 ").arg(i / 3 + 1) + QString::fromUtf16(kinds[i % 3]);
         }},
        {"Misfires", concat({span(0x0301, 0x0309), span(0x0310, 0x0312)}),
         [](int i) { return QStringLiteral("シリンダ失火 #%1").arg(i + 1); }},
        {"IgnitionCoils", concat({span(0x0351, 0x0359), span(0x0360, 0x0362)}),
         [](int i) { return QStringLiteral("イグニッションコイル #%1 一次回路異常").arg(i + 1); }},
    };
    return list;
}

TEST(PowertrainFamilies, NumberedTextsFollowTheirRule)
{
    for (const Family& f : families()) {
        // EXPECT goes on after a mismatch, so a shift shows as a row of failures starting at the
        // first wrong code.
        for (std::size_t i = 0; i < f.codes.size(); ++i)
            EXPECT_EQ(textOf(f.codes[i]), f.text(static_cast<int>(i))) << f.name << " " << name(f.codes[i]);
    }
}

TEST(PowertrainFamilies, OnlyTheNumberedTextsCarryAHash)
{
    // P0201 carries #1 but belongs to no family, so it is added by hand.
    std::vector<int> expected{0x0201};
    for (const Family& f : families())
        expected.insert(expected.end(), f.codes.begin(), f.codes.end());
    // The joined families do not ascend: P0212 is followed by P020A. Without the sort the vectors
    // would differ even with the same codes in them.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(codesWhere([](int, const QString& t) { return t.contains(u'#'); }), expected);
    // P0201, then drivers, timing, injectors, misfires and coils: 1 + 11 + 12 + 36 + 12 + 12 = 84.
    // This still fails when a code leaves its family and its text loses the # at the same time.
    EXPECT_EQ(expected.size(), 84u);
}

// ---- codes that share one text ----

TEST(PowertrainSharedTexts, OnlyTheListedGroupsShareAText)
{
    // 28 groups with 61 codes. The codes inside a group must ascend, as they are gathered in that
    // order; the set sorts the groups itself, so the order of the rows does not matter.
    const std::set<std::vector<int>> expected = {
        {0x0033, 0x0039}, {0x0061, 0x0062}, {0x0089, 0x0090}, {0x0176, 0x0177}, {0x0180, 0x0181},
        {0x0185, 0x0186}, {0x0190, 0x0191}, {0x0195, 0x0196}, {0x022A, 0x024A}, {0x0243, 0x0244},
        {0x0247, 0x0248}, {0x024D, 0x024E, 0x024F}, {0x0251, 0x0252, 0x0256, 0x0257}, {0x025A, 0x025B},
        {0x0320, 0x0321}, {0x0325, 0x0326, 0x0330, 0x0331}, {0x0371, 0x0372}, {0x0376, 0x0377},
        {0x0385, 0x0386}, {0x0403, 0x0404}, {0x0422, 0x0423}, {0x0432, 0x0433}, {0x0450, 0x0451},
        {0x0458, 0x0498}, {0x0459, 0x0499}, {0x0475, 0x0476}, {0x0493, 0x0495}, {0x0611, 0x0612},
    };
    // Keyed by the exact text, so two texts that differ only in a blank or a full-width digit stay
    // in separate groups.
    std::map<QString, std::vector<int>> byText;
    for (int c : codesWithText('P', kFirst, kLast))
        byText[textOf(c)].push_back(c);
    std::set<std::vector<int>> shared;
    for (const auto& [text, codes] : byText) {
        if (codes.size() > 1)
            shared.insert(codes);
    }
    EXPECT_EQ(shared, expected);
}

// ---- blanks ----

TEST(PowertrainBlanks, SevenTextsEndInABlank)
{
    EXPECT_EQ(codesWhere([](int, const QString& t) { return t.endsWith(u' '); }),
              (std::vector<int>{0x0131, 0x0132, 0x0201, 0x023D, 0x023E, 0x0429, 0x0439}));
}

TEST(PowertrainBlanks, NoLeadingNorDoubledBlankNorIdeographicSpaceAtAnEnd)
{
    EXPECT_EQ(codesWhere([](int, const QString& t) {
                  // This finds two ASCII blanks in a row. An ideographic space inside a text
                  // passes here and is tied to its codes by the next test.
                  return t.startsWith(u' ') || t.contains(QStringLiteral("  ")) || t.startsWith(u'\u3000')
                      || t.endsWith(u'\u3000');
              }),
              std::vector<int>{});
}

TEST(PowertrainBlanks, IdeographicSpaceOnlyInsideTheListedTexts)
{
    EXPECT_EQ(codesWhere([](int, const QString& t) { return t.contains(u'\u3000'); }),
              (std::vector<int>{0x0219, 0x024C, 0x024D, 0x024E, 0x024F, 0x060B}));
    const QString revOver = textOf(0x0219);
    // Asserted first because at(7) needs an index inside the string. エンジン回転数 fills indexes 0 to 6,
    // the space is 7, and the six characters of レブオーバー bring the length to 14.
    ASSERT_EQ(revOver.size(), 14);
    EXPECT_EQ(revOver.at(7), u'\u3000');
}

// ---- lengths ----

TEST(PowertrainLengths, RunFromFourToThirtyWithMedianFourteen)
{
    const auto codes = codesWithText('P', kFirst, kLast);
    EXPECT_EQ(codes.size() % 2, 1u) << "an odd number of texts, so the median is one of them";
    // P0040 shows how a length adds up: O2センサ信号不一致 has 10 characters, then come a blank, 9 for
    // Bank1センサ1, a hyphen and 9 for Bank2センサ1, which makes 30. Of 757 sorted lengths the 379th is
    // the median.
    expectLengthSpread('P', codes, {4, {0x0420}, 30, {0x0040, 0x0041}, {{0x0420, 4}, {0x0040, 30}}, 14.0});
}

// ---- spellings the range keeps apart ----

struct Spelling
{
    // Becomes part of the gtest name, so it must be unique in the list and use only ASCII letters,
    // digits and underscores.
    const char* name;
    QString pattern;  // regular expression
    // The complete ascending list; an empty one means that no text of the range may match.
    std::vector<int> codes;
};

void PrintTo(const Spelling& s, std::ostream* os) { *os << s.name; }

class PowertrainSpellings : public ::testing::TestWithParam<Spelling>
{
};

TEST_P(PowertrainSpellings, StandOnlyInTheirCodes)
{
    // Matching is case-sensitive and finds the pattern anywhere unless it is anchored, so bank[12]
    // passes over Bank1.
    const QRegularExpression re(GetParam().pattern);
    EXPECT_EQ(codesWhere([&](int, const QString& t) { return re.match(t).hasMatch(); }), GetParam().codes);
}

// レギュレータ is also the start of レギュレーター, so the short spelling needs (?!ー) to keep P0089 to P0092
// out. UpperCaseBankInTheLowerCaseCodes looks for both spellings within one text and expects none.
// FullWidthParentheses accepts either sign alone, which takes in P0192, where （ is closed by an
// ASCII parenthesis.
INSTANTIATE_TEST_SUITE_P(
    Spellings, PowertrainSpellings,
    ::testing::Values(
        Spelling{"LowerCaseBank", QStringLiteral("bank[12]"), concat({span(0x0075, 0x0079), span(0x0080, 0x0086)})},
        Spelling{"UpperCaseBankInTheLowerCaseCodes", QStringLiteral("Bank[12].*bank|bank.*Bank[12]"), {}},
        Spelling{"RegulatorWithLongMark", QStringLiteral("レギュレーター"), {0x0089, 0x0090, 0x0091, 0x0092}},
        Spelling{"RegulatorWithoutLongMark", QStringLiteral("レギュレータ(?!ー)"), {0x0001, 0x0002, 0x0003, 0x0004}},
        Spelling{"SensorWithLongMark", QStringLiteral("センサー"), {0x018A, 0x018B, 0x018C, 0x018D, 0x018E, 0x0190, 0x0191}},
        Spelling{"BeginsWithRear", QStringLiteral("^リヤ"), {0x0138}},
        Spelling{"FullWidthParentheses", QStringLiteral("[（）]"), {0x0192, 0x0193, 0x043E, 0x043F, 0x0455, 0x0456, 0x0457, 0x062F}},
        Spelling{"FullWidthDigits", QStringLiteral("[０-９]"), span(0x0410, 0x0419)},
        Spelling{"IdeographicComma", QStringLiteral("、"), {0x0093, 0x0094, 0x0614}},
        Spelling{"SecondaryInKanji", QStringLiteral("二次"), {0x0491, 0x0492}},
        Spelling{"HybridPrefix", QStringLiteral("^HV"), {0x029A}}),
    [](const ::testing::TestParamInfo<Spelling>& info) { return std::string(info.param.name); });

// ---- characters ----

bool isKanji(char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
// The long mark U+30FC is tested on its own because it lies beyond the letters ending at U+30FA;
// the middle dot U+30FB stays out.
bool isKana(char16_t c) { return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; }
// The bound is needed because isLetterOrNumber also accepts kanji, kana and full-width digits.
bool isAsciiAlnum(char16_t c) { return c < 0x80 && QChar(c).isLetterOrNumber(); }

TEST(PowertrainCharacters, UseOnlyTheRangesRepertoire)
{
    // Of the full-width digits just １ and ２ are allowed; a ３ would fail the first check below.
    const QString signs = QStringLiteral(" #()/-（）１２、\u3000");
    for (int c : codesWithText('P', kFirst, kLast)) {
        const QString t = textOf(c);
        for (QChar ch : t) {
            const char16_t u = ch.unicode();
            EXPECT_TRUE(isKanji(u) || isKana(u) || isAsciiAlnum(u) || signs.contains(ch))
                << name(c) << " has U+" << std::hex << static_cast<int>(u);
            // Half-width katakana and surrogates already fail the check above; these two lines
            // report them as separate causes.
            EXPECT_FALSE(u >= 0xFF61 && u <= 0xFF9F) << name(c) << " has half-width katakana";
            EXPECT_FALSE(ch.isSurrogate()) << name(c);
        }
        EXPECT_TRUE(Cp932::representable(t)) << name(c);
        // Being representable is not enough: the bytes must also decode to the same characters,
        // which catches one that comes back as a look-alike.
        EXPECT_EQ(Cp932::decode(Cp932::encode(t)), t) << name(c);
    }
}

TEST(PowertrainCharacters, AsciiWordsAreTheKnownAbbreviations)
{
    const QSet<QString> known = {"O2",  "Bank1", "Bank2", "bank1", "bank2", "ECU", "EGR",     "VVT",    "ISC", "E/G",
                                 "EVAP", "SW",   "PCV",   "HV",    "CPU",   "RAM", "ROM",     "ROM/RAM", "EEPROM", "AD",
                                 "NG",  "Ne",    "Low",   "High",  "On",    "Off", "Set",     "Coast"};
    // A word starts with a letter and may go on with digits and slashes, so O2, E/G and ROM/RAM
    // are one word each, while the 1 in センサ1 starts none.
    const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9/]*"));
    QSet<QString> seen;
    for (int c : codesWithText('P', kFirst, kLast)) {
        for (const auto& m : word.globalMatch(textOf(c))) {
            const QString w = m.captured();
            seen.insert(w);
            // Lone letters are tied to their codes instead of being listed as known, so an A
            // outside P0180 to P0189 or an L outside P0621 fails.
            const bool sensorLetter = (w == QLatin1String("A") || w == QLatin1String("B")) && c >= 0x0180 && c <= 0x0189;
            const bool terminalLetter = w == QLatin1String("L") && c == 0x0621;
            EXPECT_TRUE(known.contains(w) || sensorLetter || terminalLetter) << name(c) << ": " << w.toStdString();
        }
    }
    // Given a set, contains asks whether all its members are present. With the loop above this
    // works both ways: an unknown word fails there, and a listed word that no text uses fails
    // here.
    EXPECT_TRUE(seen.contains(known)) << "every abbreviation of the range occurs";
}

// ---- how the texts read ----

struct Affix
{
    const char16_t* affix;
    bool ending;  // false: beginning
    // One text can count under a beginning and an ending at once: P0131 counts for both O2センサ and
    // 電圧低い.
    int texts;
};

void PrintTo(const Affix& a, std::ostream* os) { *os << (a.ending ? "ends " : "begins ") << QString::fromUtf16(a.affix).toStdString(); }

class PowertrainAffixes : public ::testing::TestWithParam<Affix>
{
};

TEST_P(PowertrainAffixes, OccurAsOften)
{
    const QString affix = QString::fromUtf16(GetParam().affix);
    const bool ending = GetParam().ending;
    const auto codes = codesWhere([&](int, const QString& t) {
        // Endings look past one trailing blank. Five texts counted under 異常 end in one, P0201
        // among them, so without this step 291 would come out as 286.
        return ending ? withoutTrailingBlank(t).endsWith(affix) : t.startsWith(affix);
    });
    EXPECT_EQ(static_cast<int>(codes.size()), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(
    Frequent, PowertrainAffixes,
    ::testing::Values(Affix{u"異常", true, 291}, Affix{u"値低い", true, 41}, Affix{u"値高い", true, 41},
                      Affix{u"値間欠", true, 32}, Affix{u"性能低下", true, 32}, Affix{u"過電流", true, 25},
                      Affix{u"電圧低い", true, 25}, Affix{u"電圧高い", true, 24}, Affix{u"断線", true, 16},
                      Affix{u"固着", true, 12}, Affix{u"エラー", true, 9}, Affix{u"ショート", true, 8},
                      Affix{u"O2センサ", false, 56}, Affix{u"インジェクタ", false, 54}, Affix{u"排気", false, 48},
                      Affix{u"燃料", false, 38}, Affix{u"クルーズコントロール", false, 33}, Affix{u"過給圧", false, 32},
                      Affix{u"エンジンECU", false, 31}, Affix{u"吸気", false, 30}, Affix{u"触媒", false, 28},
                      Affix{u"EGR", false, 26}, Affix{u"パージコントロール", false, 26}));

} // namespace
} // namespace velkari
