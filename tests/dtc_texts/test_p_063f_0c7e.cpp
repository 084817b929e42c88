/*
 * Checks the powertrain texts P063F to P0C7E: which codes have one, how chosen ones read, which
 * are shared inside the range or repeated outside it, and where particular blanks, endings,
 * abbreviations and spellings occur. rangeCodes supplies the codes that have a text, codesWhere
 * filters them by a predicate on the text, and codeNames turns both sides of many comparisons into
 * names, so that a failure can be read. The tests leave no state behind for one another. Their
 * expectations overlap, so rewording one text can touch its quote, its group and several counts.
 */
#include "CatalogueProbe.h"
#include "TextRangeFacts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <ostream>
#include <set>
#include <vector>

// Powertrain texts P063F to P0C7E: transmission, glow plugs and hybrid drive.
namespace velkari {
namespace {

using namespace test;

constexpr int kFirst = 0x063F;
constexpr int kLast = 0x0C7E;

QString textOf(int code) { return catalogueText('P', code); }

std::vector<int> rangeCodes() { return codesWithText('P', kFirst, kLast); }

// Takes a plain function pointer, so a lambda passed here must not capture anything. Tests whose
// predicate needs a local value, such as a suffix or a regular expression, call codesWhere
// directly.
std::vector<int> rangeCodesWhere(bool (*pred)(const QString&)) { return codesWhere('P', rangeCodes(), pred); }

// Inclusive runs in ascending order. From P06xx to P0Cxx they hold 88, 122, 128, 106, 253, 33 and
// 16 codes, together 746. The nine single codes from P0B3D to P0B65 are the numbered battery link
// texts, five codes apart.
const std::vector<CodeRun> kRuns = {
    {0x063F, 0x0649}, {0x0650, 0x065B}, {0x0660, 0x069D}, {0x06A4, 0x06A5}, {0x06A8, 0x06A8},
    {0x0700, 0x0729}, {0x0730, 0x0739}, {0x0740, 0x0749}, {0x0750, 0x075E}, {0x0760, 0x076E},
    {0x0770, 0x0779}, {0x0780, 0x0789}, {0x0790, 0x0799},
    {0x0800, 0x080D}, {0x0810, 0x081E}, {0x0820, 0x0829}, {0x082B, 0x082C}, {0x082E, 0x084E},
    {0x0850, 0x085D}, {0x0860, 0x0869}, {0x0870, 0x0879}, {0x0880, 0x0889}, {0x0890, 0x0899},
    {0x0900, 0x0909}, {0x0910, 0x0919}, {0x0920, 0x0929}, {0x0930, 0x0939}, {0x0940, 0x0949},
    {0x0950, 0x0959}, {0x0960, 0x0969}, {0x0970, 0x0979}, {0x0980, 0x0989}, {0x0990, 0x099F},
    {0x0A00, 0x0AFC},
    {0x0B00, 0x0B0D}, {0x0B10, 0x0B11}, {0x0B13, 0x0B13}, {0x0B3D, 0x0B3D}, {0x0B42, 0x0B42},
    {0x0B47, 0x0B47}, {0x0B4C, 0x0B4C}, {0x0B51, 0x0B51}, {0x0B56, 0x0B56}, {0x0B5B, 0x0B5B},
    {0x0B60, 0x0B60}, {0x0B65, 0x0B65}, {0x0BC3, 0x0BC5}, {0x0BCD, 0x0BD0},
    {0x0C30, 0x0C30}, {0x0C34, 0x0C36}, {0x0C39, 0x0C3C}, {0x0C3E, 0x0C41}, {0x0C73, 0x0C73},
    {0x0C76, 0x0C76}, {0x0C7D, 0x0C7E},
};

TEST(PowertrainTexts063F, ExactlyTheListedRunsHaveATextAndTheOthersReadEmpty)
{
    EXPECT_EQ(codeNames('P', rangeCodes()), codeNames('P', expandRuns(kRuns)));
}

// The steps part between P095E and P095F, inside a gap, so the texts next to the border are P0959
// and P0960. 398 + 348 gives the 746 texts of the range.
INSTANTIATE_TEST_SUITE_P(PowertrainTexts063F, RangeCounts,
                         ::testing::Values(RangeCount{'P', 0x063F, 0x095E, 398, "fill step 3", 0x063F, 0x0959},
                                           RangeCount{'P', 0x095F, 0x0C7E, 348, "fill step 4", 0x0960, 0x0C7E}));

// The quotes keep irregular blanks: P0738 has two before 電圧低い, P0715 and P0A27 end in one, and
// P0866 holds an ideographic space. Tidying them up in an editor would break the comparison.
INSTANTIATE_TEST_SUITE_P(
    PowertrainTexts063F, QuotedTexts,
    ::testing::ValuesIn(quotedTexts('P', {
        {0x063F, u"冷却水温センサ 自動調整異常"}, {0x0649, u"速度 警告ランプ異常"}, {0x0656, u"燃料計 異常"},
        {0x065B, u"オルタネーター制御異常"}, {0x0660, u"吸気調整バルブ制御回路 断線 Bank1"},
        {0x0667, u"エンジンECU/トランスミッションECU 内部温度センサ値異常"},
        {0x0668, u"エンジンECU/トランスミッションECU 内部温度センサ値低い"},
        {0x0669, u"エンジンECU/トランスミッションECU 内部温度センサ値高い"}, {0x0670, u"グロープラグ 制御回路 異常"},
        {0x06A4, u"パワマネECU制御5Vセンサ異常（Low）"}, {0x0700, u"T/M ECU 異常"},
        {0x0715, u"T/M トルコン タービン 回転センサ異常 "}, {0x0738, u"T/M エンジン回転出力制御  電圧低い"},
        {0x0745, u"T/M ロックアップソレノイド１ 異常"}, {0x0765, u"T/M シフトソレノイド4 異常"},
        {0x0800, u"T/M トランスファ 制御システム異常"}, {0x082B, u"シフトポジションセンサ(横方向No.1)異常（Low）"},
        {0x0850, u"T/M  P、Nレンジ SW 入力異常"}, {0x0861, u"T/M ギヤシフト機構2 電圧低い"},
        {0x0862, u"T/M ギヤシフト機構3 電圧高い"}, {0x0865, u"T/M ECU 通信異常 電圧低い"},
        {0x0866, u"T/M ECU 通信異常\u3000電圧高い"}, {0x0893, u"T/M 複数の変速ギアの同時噛み合い"},
        {0x0900, u"T/M クラッチ アクチュエーター制御 異常"}, {0x0914, u"T/M 変速位置 制御 異常"},
        {0x0949, u"T/M ASM 学習未完了 "}, {0x0959, u"T/M ASMモード 電圧間欠"},
        {0x0960, u"T/M 油圧制御ソレノイド1 断線"}, {0x0997, u"T/M シフトソレノイド6 異常"},
        {0x0A00, u"HVモーター冷却水温度センサ 異常"}, {0x0A27, u"HVバッテリー 電源OFF制御 異常 "},
        {0x0A28, u"HVバッテリー 電源OFF制御 電圧低い "}, {0x0A29, u"HVバッテリー 電源OFF制御 電圧高い "},
        {0x0A7A, u"HV 発電モーター用 インバータ  性能低下"}, {0x0A80, u"HVバッテリー 異常 （要交換）"},
        {0x0A90, u"HV 駆動モータ1 異常"}, {0x0AA0, u"HVバッテリー ＋側On/Off接点 異常"},
        {0x0AA3, u"HVバッテリー －側On/Off接点 異常"}, {0x0AFC, u"HV 電池監視ユニット異常"},
        {0x0B00, u"HV用 T/M オイルポンプモーター U相 電流異常"}, {0x0B10, u"HV電池電流センサ1異常（Low)"},
        {0x0B3D, u"HV ECU-電池間No.0断線"}, {0x0B42, u"HV ECU-電池間No.1断線"}, {0x0B65, u"HV ECU-電池間No.8断線"},
        {0x0C30, u"HV電池充電システム異常"}, {0x0C40, u"昇圧コンバータ下アーム温度センサ異常(High) "},
        {0x0C7E, u"HV電池温度センサ6(Low)"}})),
    quotedCodeName);

// Each code is given digit by digit, with hexadecimal digits above 9 as numbers: 0, 6, 3, 15 is
// P063F and 0, 12, 7, 14 is P0C7E, the two ends of the range.
INSTANTIATE_TEST_SUITE_P(
    PowertrainTexts063F, DigitLookups,
    ::testing::ValuesIn(digitLookups('P', {
        {0, 6, 3, 15, u"冷却水温センサ 自動調整異常"},
        {0, 12, 7, 14, u"HV電池温度センサ6(Low)"}})));

// 57 groups, each in ascending order. Partners can lie far apart, as P0710 and P0937 do, so a
// change to one text has to be checked against the other block too.
const std::vector<std::vector<int>> kSharedGroups = {
    {0x0670, 0x0683, 0x0684}, {0x0705, 0x0706}, {0x070A, 0x070B}, {0x0710, 0x0937}, {0x0711, 0x0938},
    {0x0712, 0x0939}, {0x0713, 0x0940}, {0x0714, 0x0941}, {0x0715, 0x0716}, {0x0720, 0x0721},
    {0x0725, 0x0726}, {0x0738, 0x0739}, {0x0750, 0x0972}, {0x0755, 0x0975}, {0x075A, 0x099A},
    {0x0760, 0x0978}, {0x0765, 0x0766, 0x0767, 0x0768, 0x0769, 0x0981}, {0x076A, 0x099D},
    {0x0770, 0x0771, 0x0772, 0x0773, 0x0774, 0x0984}, {0x0785, 0x0786}, {0x0791, 0x0792}, {0x0803, 0x080B},
    {0x0805, 0x0806}, {0x0836, 0x0837}, {0x083A, 0x083B}, {0x0840, 0x0841}, {0x0845, 0x0846},
    {0x084A, 0x084B}, {0x0856, 0x0857}, {0x085B, 0x0861}, {0x0863, 0x0864}, {0x0870, 0x0871},
    {0x0875, 0x0876}, {0x0880, 0x0881}, {0x0900, 0x0901}, {0x0914, 0x0915, 0x0919}, {0x0920, 0x0921},
    {0x0924, 0x0925}, {0x0950, 0x0951}, {0x0955, 0x0956}, {0x0987, 0x0988}, {0x0992, 0x0993},
    {0x0A00, 0x0A01}, {0x0A0A, 0x0A0B}, {0x0A17, 0x0A18}, {0x0A22, 0x0A23}, {0x0A2A, 0x0A2B},
    {0x0A30, 0x0A31}, {0x0A36, 0x0A37}, {0x0A3F, 0x0A40}, {0x0A45, 0x0A46}, {0x0A4B, 0x0A4C},
    {0x0A51, 0x0A52}, {0x0A55, 0x0A56}, {0x0A59, 0x0A5A}, {0x0AD5, 0x0AD6}, {0x0AE4, 0x0AE5},
};

TEST(PowertrainTexts063F, OnlyTheNamedGroupsShareATextAndEveryOtherTextIsItsOwn)
{
    EXPECT_EQ(groupNames('P', sharedTextGroups('P', kFirst, kLast)), groupNames('P', sortedGroups(kSharedGroups)));
    EXPECT_EQ(rangeCodes().size(), 746u);
    // The groups repeat a text 67 times beyond its first use, and 746 - 67 = 679. A new pair
    // lowers this number by one and leaves 746 as it is.
    EXPECT_EQ(codesByText('P', kFirst, kLast).size(), 679u);
}

// Outside the range only P0620 (text of P065B) and P2706 (text of P0997) may repeat one of its texts.
TEST(PowertrainTexts063F, ItsTextsStandOutsideOnlyUnderTheirTwoPartners)
{
    const auto byText = codesByText('P', kFirst, kLast);
    // The code outside the range comes first, then the code inside whose text it may repeat. The
    // list permits a repeat but does not demand it: if P0620 had a text unknown to this range, the
    // loop would skip it.
    const std::vector<std::pair<int, int>> partners = {{0x0620, 0x065B}, {0x2706, 0x0997}};
    for (int code = 0x0001; code <= 0x2FFF; ++code) {
        if (code >= kFirst && code <= kLast)
            continue;
        const QString t = textOf(code);
        // The lookup takes the exact text, so an outside text that differs by a single blank is
        // not a repeat.
        if (t.isEmpty() || !byText.count(t))
            continue;
        const auto partner = std::find_if(partners.begin(), partners.end(), [code](const auto& p) { return p.first == code; });
        // This has to be an ASSERT, because the next line dereferences partner and must not do so
        // at end().
        ASSERT_NE(partner, partners.end()) << codeName('P', code).toStdString() << " repeats " << t.toStdString();
        // Being listed is not enough: P0620 may repeat the text of P065B but not that of P0997.
        EXPECT_EQ(t, textOf(partner->second)) << codeName('P', code).toStdString();
    }
}

TEST(PowertrainTexts063F, BlanksStandOnlyWhereTheTextsKeepThem)
{
    EXPECT_EQ(codeNames('P', rangeCodesWhere([](const QString& t) { return t.endsWith(u' '); })),
              codeNames('P', {0x0715, 0x0716, 0x0949, 0x0A27, 0x0A28, 0x0A29, 0x0C40}));
    // A leading ideographic space is not asked about here. The last check of this test leaves
    // P0866 as the one text with such a space, and the next test places it inside.
    EXPECT_EQ(codeNames('P', rangeCodesWhere([](const QString& t) { return t.startsWith(u' ') || t.endsWith(u'\u3000'); })),
              codeNames('P', {}));
    // Filled in ascending order to match the scan. In P0850 to P0855 the doubled blank stands
    // right after T/M.
    auto doubled = std::vector<int>{0x0738, 0x0739};
    for (int c = 0x0850; c <= 0x0855; ++c)
        doubled.push_back(c);
    doubled.push_back(0x0A7A);
    EXPECT_EQ(codeNames('P', rangeCodesWhere([](const QString& t) { return t.contains(QStringLiteral("  ")); })),
              codeNames('P', doubled));
    EXPECT_EQ(codeNames('P', rangeCodesWhere([](const QString& t) { return t.contains(u'\u3000'); })),
              codeNames('P', {0x0866}));
}

// The two texts differ only in the blank before "電圧": ideographic in P0866, ASCII in P0865.
TEST(PowertrainTexts063F, IdeographicSpaceIsTheThirteenthOfSeventeenInP0866)
{
    const QString wide = textOf(0x0866);
    // Guards at(12) below. T/M, a blank, ECU, a blank and 通信異常 fill indexes 0 to 11, the wide
    // space is 12, and the four characters of 電圧高い make 17.
    ASSERT_EQ(wide.size(), 17);
    EXPECT_EQ(wide.at(12), u'\u3000');
    EXPECT_EQ(textOf(0x0865).at(12), u' ');
}

TEST(PowertrainTexts063F, LengthsRunFromSixToThirtyOneWithMedianEighteen)
{
    // Blanks count towards the length: P0656 is 3 + 1 + 2 = 6, and P0715 reaches 22 only with the
    // blank at its end. As 746 is even, the median lies between the 373rd and 374th of the sorted
    // lengths.
    expectLengthSpread('P', rangeCodes(),
                       {6, {0x0656}, 31, {0x0667, 0x0668, 0x0669},
                        {{0x0656, 6}, {0x0667, 31}, {0x0668, 31}, {0x0669, 31}, {0x0715, 22}, {0x0C7E, 15}}, 18.0});
}

struct Ending
{
    const char16_t* suffix;
    std::size_t texts;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << QString::fromUtf16(e.suffix).toStdString(); }

class PowertrainEnding063F : public ::testing::TestWithParam<Ending>
{
};

TEST_P(PowertrainEnding063F, CountsTheTextsEndingSoBeforeAnyTrailingBlank)
{
    const QString suffix = QString::fromUtf16(GetParam().suffix);
    const auto codes = codesWhere('P', rangeCodes(), [&](const QString& t) {
        QString trimmed = t;
        // Strips all ASCII blanks at the end, so P0A27 counts under 異常 and P0A28 under 電圧低い. P0A80
        // counts under neither, since its 異常 is followed by a remark in parentheses.
        while (trimmed.endsWith(u' '))
            trimmed.chop(1);
        return trimmed.endsWith(suffix);
    });
    EXPECT_EQ(codes.size(), GetParam().texts);
}

INSTANTIATE_TEST_SUITE_P(Endings, PowertrainEnding063F,
                         ::testing::Values(Ending{u"異常", 286}, Ending{u"電圧低い", 86}, Ending{u"電圧高い", 84}));

struct Prefix
{
    int first;
    int last;
    // A blank at the end is part of the prefix, so T/M joined directly to the next word would not
    // count.
    const char16_t* prefix;
    std::size_t texts;
};

// The same prefix is counted in several blocks, so the first code of the block is needed to tell
// the cases apart.
void PrintTo(const Prefix& p, std::ostream* os)
{
    *os << codeName('P', p.first).toStdString() << ' ' << QString::fromUtf16(p.prefix).toStdString();
}

class PowertrainPrefix063F : public ::testing::TestWithParam<Prefix>
{
};

TEST_P(PowertrainPrefix063F, CountsTheTextsOfItsBlockThatBeginSo)
{
    const Prefix& p = GetParam();
    const QString prefix = QString::fromUtf16(p.prefix);
    const auto codes = codesWhere('P', codesWithText('P', p.first, p.last), [&](const QString& t) { return t.startsWith(prefix); });
    EXPECT_EQ(codes.size(), p.texts);
}

// Two rows cover whole blocks: 106 is the full number of texts in P09xx, and 286 is the 253 of
// P0Axx plus the 33 of P0Bxx. A zero means that the prefix must not occur in that block. In P0C00
// to P0C7E just 6 of 16 texts begin with HV; P0C40, for one, begins with 昇圧.
INSTANTIATE_TEST_SUITE_P(Prefixes, PowertrainPrefix063F,
                         ::testing::Values(Prefix{0x0900, 0x09FF, u"T/M ", 106}, Prefix{0x0700, 0x07FF, u"T/M ", 105},
                                           Prefix{0x0800, 0x08FF, u"T/M ", 105}, Prefix{0x063F, 0x06FF, u"T/M ", 0},
                                           Prefix{0x0A00, 0x0BFF, u"HV", 286}, Prefix{0x0C00, 0x0C7E, u"HV", 6},
                                           Prefix{0x063F, 0x06FF, u"HV", 0}, Prefix{0x0A00, 0x0BFF, u"T/M ", 0}));

TEST(PowertrainTexts063F, UsesOnlyItsCharacterRepertoire)
{
    // １ is the one full-width digit among the signs listed here, and both ASCII and full-width
    // parentheses are named because the texts use both.
    EXPECT_EQ(codeNames('P', rangeCodesWhere([](const QString& t) {
                  return !writtenWith(t, QStringLiteral(u" /()-.（）＋－１、\u3000"));
              })),
              codeNames('P', {}));
    EXPECT_EQ(codeNames('P', rangeCodesWhere([](const QString& t) { return t.contains(u'、'); })),
              codeNames('P', {0x0850, 0x0851, 0x0852}));
}

// Full-width "１" in 29 texts, the lock-up solenoid among them, while the shift solenoid keeps an ASCII "1".
TEST(PowertrainTexts063F, FullWidthOneOnlyWhereItIsWritten)
{
    const auto wideOne = rangeCodesWhere([](const QString& t) { return t.contains(u'１'); });
    EXPECT_EQ(wideOne.size(), 29u);
    // The two loops hold neighbouring blocks apart: P0745 to P0749 must be among the 29, while
    // P0750 to P0754 must have an ASCII 1 and no full-width one.
    for (int c = 0x0745; c <= 0x0749; ++c)
        EXPECT_TRUE(std::count(wideOne.begin(), wideOne.end(), c)) << codeName('P', c).toStdString();
    for (int c = 0x0750; c <= 0x0754; ++c)
        EXPECT_TRUE(textOf(c).contains(u'1') && !textOf(c).contains(u'１')) << codeName('P', c).toStdString();
}

// ASCII words with their digits ("Bank1", "DC12V"); bare numbers, single capitals and numbered "No.N" are not abbreviations.
std::set<QString> abbreviationsOf(const std::vector<int>& codes)
{
    // Runs of letters and digits joined by a dot or slash are one word, so On/Off, DC/DC and No.1
    // are not split.
    static const QRegularExpression word(QStringLiteral("[A-Za-z0-9]+(?:[./][A-Za-z0-9]+)*"));
    // The pattern must cover the whole word. Unanchored, it would also find the 1 in Bank1 or the
    // 12 in 12V, which belong to the listed abbreviations.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+|[A-Z]|No\\.[0-9]")));
    return termsOf('P', codes, word, plain);
}

// Covers what abbreviationsOf leaves out: single capitals, which are allowed here only if they are
// one of the nine letters in the name.
bool hasLoneCapitalOutsidePNDRUVWXY(const QString& t)
{
    // The look-around rejects a capital that touches another letter, a digit or a slash, so
    // neither T nor M in T/M is lone, while P and N in "P、Nレンジ" are.
    static const QRegularExpression lone(QStringLiteral("(?<![A-Za-z0-9./])[A-Z](?![A-Za-z0-9/])"));
    // The loop header has no step because it.next() in the condition moves the iterator on;
    // calling it twice in one round would skip a match.
    for (auto it = lone.globalMatch(t); it.hasNext();)
        if (!QStringLiteral("PNDRUVWXY").contains(it.next().captured()))
            return true;
    return false;
}

TEST(PowertrainTexts063F, AsciiAbbreviationsAreExactlyTheListedOnes)
{
    const std::set<QString> listed = {
        QStringLiteral("T/M"), QStringLiteral("HV"), QStringLiteral("ECU"), QStringLiteral("SW"), QStringLiteral("ON"),
        QStringLiteral("OFF"), QStringLiteral("On/Off"), QStringLiteral("ASM"), QStringLiteral("AT"), QStringLiteral("DC/DC"),
        QStringLiteral("DC12V"), QStringLiteral("12V"), QStringLiteral("5V"), QStringLiteral("4WD"), QStringLiteral("VCC"),
        QStringLiteral("ASSY"), QStringLiteral("NG"), QStringLiteral("Bank1"), QStringLiteral("Bank2"), QStringLiteral("Low"),
        QStringLiteral("High"),
    };
    // Set equality works both ways: an unlisted word fails, and so does a listed one that no text
    // uses any more.
    EXPECT_EQ(abbreviationsOf(rangeCodes()), listed);
    EXPECT_EQ(codeNames('P', rangeCodesWhere(hasLoneCapitalOutsidePNDRUVWXY)), codeNames('P', {}));
}

struct Spelling
{
    // Read with fromUtf8, so the literals must reach the program as UTF-8 for the Japanese
    // patterns to match.
    const char* pattern;
    std::vector<int> codes;
};

void PrintTo(const Spelling& s, std::ostream* os) { *os << s.pattern; }

class PowertrainSpelling063F : public ::testing::TestWithParam<Spelling>
{
};

TEST_P(PowertrainSpelling063F, StandsOnlyInTheNamedTexts)
{
    const QRegularExpression re(QString::fromUtf8(GetParam().pattern));
    const auto codes = codesWhere('P', rangeCodes(), [&](const QString& t) { return re.match(t).hasMatch(); });
    EXPECT_EQ(codeNames('P', codes), codeNames('P', GetParam().codes));
}

// モータ is also the start of モーター, hence (?!ー) to keep to P0A90 to P0A92. The pattern "^T/M  " ends
// in two blanks and names the same six codes as the doubled-blank list above.
INSTANTIATE_TEST_SUITE_P(
    Spellings, PowertrainSpelling063F,
    ::testing::Values(Spelling{"ギア", {0x0893}}, Spelling{"アクチュエーター", {0x0900, 0x0901, 0x0902, 0x0903}},
                      Spelling{"モータ(?!ー)", {0x0A90, 0x0A91, 0x0A92}}, Spelling{"機構3", {0x0862}},
                      Spelling{"^T/M  ", {0x0850, 0x0851, 0x0852, 0x0853, 0x0854, 0x0855}},
                      Spelling{"Bank2$", {0x0663, 0x0664, 0x0665}}, Spelling{"＋", {0x0AA0, 0x0AA1, 0x0AA2}},
                      Spelling{"－", {0x0AA3, 0x0AA4, 0x0AA5}}));

TEST(PowertrainTexts063F, GearsAreWrittenGiyaExceptInP0893)
{
    EXPECT_EQ(rangeCodesWhere([](const QString& t) { return t.contains(QStringLiteral("ギヤ")); }).size(), 20u);
    // The short spelling is contained in the long one, so finding it proves little by itself; the
    // second half rules out アクチュエーター, which P0900 to P0903 use.
    EXPECT_TRUE(textOf(0x0910).contains(QStringLiteral("アクチュエータ")) && !textOf(0x0910).contains(QStringLiteral("アクチュエーター")));
}

TEST(PowertrainTexts063F, BatteryLinkTextsStandFiveCodesApart)
{
    for (int k = 0; k <= 8; ++k) {
        // k = 0 gives P0B3D, k = 1 gives P0B42, and k = 8 gives 0x0B3D + 40 = 0x0B65, the last of
        // the nine.
        const int code = 0x0B3D + 5 * k;
        EXPECT_EQ(textOf(code), QStringLiteral("HV ECU-電池間No.%1断線").arg(k)) << codeName('P', code).toStdString();
    }
}

TEST(PowertrainTexts063F, NeighbouringCodesOutsideTheRangeBelongToOtherSteps)
{
    // These three gaps lie between runs of this range. The first spans the border of the two fill
    // steps, the second separates battery links No.0 and No.1, and the third follows the long run
    // that ends at P0AFC.
    EXPECT_EQ(codesWithText('P', 0x095A, 0x095F), std::vector<int>{});
    EXPECT_EQ(codesWithText('P', 0x0B3E, 0x0B41), std::vector<int>{});
    EXPECT_EQ(codesWithText('P', 0x0AFD, 0x0AFF), std::vector<int>{});
}

} // namespace
} // namespace velkari
