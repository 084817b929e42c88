/*
 * Checks how the four catalogue classes store and return texts, by running one set of typed tests
 * on each of them. Access ties a class to its letter and its own lookup and setter, so the tests
 * of CatalogueDesign never name a method of one class except Param_ALL_Clear, which all four
 * share. Each test builds its own catalogue, which stays empty until a setter or Param_ALL_Clear
 * runs; tests about wrong slots therefore mark the whole table first. The closing tests look at
 * single texts of the letter P.
 */
#include "CatalogueProbe.h"
#include "DiagDataBase.h"
#include "TextRangeFacts.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkari {
namespace {

using namespace test;

// Reaches the lookup of each named catalogue through one interface, so every design test runs on all four.
template <char Letter, auto Get, auto Set>
struct NamedLookup
{
    static constexpr char letter = Letter;
    // Get is a template argument, so the method is fixed at compile time. As the catalogue arrives
    // by const reference, this compiles only while the lookup is a const member.
    template <typename C>
    static QString get(const C& c, qint16 a, qint16 b, qint16 d, qint16 e) { return (c.*Get)(a, b, d, e); }
    template <typename C>
    static void set(C& c, qint16 a, qint16 b, qint16 d, qint16 e, const QString& t) { (c.*Set)(a, b, d, e, t); }
};

// Declared without a body, so a class added to Catalogues without its own specialisation stops the
// build instead of being tested wrongly.
template <typename Catalogue>
struct Access;

// The letter must belong to the same class as the two methods, because the fill tests use it to
// fetch the expected texts.
template <> struct Access<DiagDataBase_P> : NamedLookup<'P', &DiagDataBase_P::DTC_Mean_P, &DiagDataBase_P::set_DTC_Mean_P> {};
template <> struct Access<DiagDataBase_C> : NamedLookup<'C', &DiagDataBase_C::DTC_Mean_C, &DiagDataBase_C::set_DTC_Mean_C> {};
template <> struct Access<DiagDataBase_B> : NamedLookup<'B', &DiagDataBase_B::DTC_Mean_B, &DiagDataBase_B::set_DTC_Mean_B> {};
template <> struct Access<DiagDataBase_U> : NamedLookup<'U', &DiagDataBase_U::DTC_Mean_U, &DiagDataBase_U::set_DTC_Mean_U> {};

// Fields are qint16, like the lookup's parameters, so the table of outside digits can go to both
// ends of that type.
struct Digits
{
    qint16 d1, d2, d3, d4;
};

// Every slot of the declared table: first digit 0 to 3, the others 0 to 20.
std::vector<Digits> everySlot()
{
    // Gives 4 * 21 * 21 * 21 = 37044 entries with d1 running fastest: {1,0,0,0} is entry 1 and
    // {0,1,0,0} is entry 4. The contents of a catalogue come in the same order, so an index there
    // can be turned back into its digits.
    std::vector<Digits> all;
    for (qint16 d4 = 0; d4 <= 20; ++d4)
        for (qint16 d3 = 0; d3 <= 20; ++d3)
            for (qint16 d2 = 0; d2 <= 20; ++d2)
                for (qint16 d1 = 0; d1 <= 3; ++d1)
                    all.push_back({d1, d2, d3, d4});
    return all;
}

// The commas keep labels apart that would otherwise read alike, such as (1,12,0,0) and (1,1,20,0).
QString slotLabel(const Digits& d)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(d.d1).arg(d.d2).arg(d.d3).arg(d.d4);
}

// Digits the system never passes; a careless index would alias them onto real slots or run past the table.
const std::vector<Digits> kOutsideTable = {
    {-1, 0, 0, 1}, {4, 0, 0, 0}, {4, 20, 20, 20}, {0, -1, 1, 0}, {0, 21, 0, 0},
    {0, 0, -1, 1}, {0, 0, 21, 0}, {0, 0, 0, -1}, {0, 0, 0, 21}, {3, 20, 20, 21},
    {-32768, 0, 0, 0}, {0, 0, 0, 32767},
};

template <typename Catalogue>
class CatalogueDesign : public ::testing::Test
{
protected:
    using A = Access<Catalogue>;

    static std::vector<QString> contents(const Catalogue& c)
    {
        std::vector<QString> texts;
        for (const Digits& d : everySlot())
            texts.push_back(A::get(c, d.d1, d.d2, d.d3, d.d4));
        return texts;
    }

    // Gives every slot a text of its own, so a lookup that lands on the wrong slot shows.
    static void markEverySlot(Catalogue& c)
    {
        for (const Digits& d : everySlot())
            A::set(c, d.d1, d.d2, d.d3, d.d4, slotLabel(d));
    }
};

using Catalogues = ::testing::Types<DiagDataBase_P, DiagDataBase_C, DiagDataBase_B, DiagDataBase_U>;
// Has to stand before the first TYPED_TEST of this suite; each of those tests then runs once per
// listed class.
TYPED_TEST_SUITE(CatalogueDesign, Catalogues);

// The message, with its costly second call of everySlot, is evaluated only when the assertion
// fails.
TYPED_TEST(CatalogueDesign, EverySlotReadsEmptyBeforeTheFill)
{
    const TypeParam fresh;
    const auto texts = TestFixture::contents(fresh);
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(texts[i].isEmpty()) << "slot " << slotLabel(everySlot()[i]).toStdString();
}

// All slots are written before any is read. If two shared their storage, the later label would
// have replaced the earlier one and the comparison would show it.
TYPED_TEST(CatalogueDesign, LetStoresIntoItsOwnSlotOnly)
{
    TypeParam c;
    TestFixture::markEverySlot(c);
    for (const Digits& d : everySlot())
        ASSERT_EQ(TestFixture::A::get(c, d.d1, d.d2, d.d3, d.d4), slotLabel(d)) << slotLabel(d).toStdString();
}

// QString shares its data until one side writes, so the copy is both lengthened and overwritten
// before the stored text is read again.
TYPED_TEST(CatalogueDesign, LookupGivesTheCallerACopy)
{
    TypeParam c;
    TestFixture::A::set(c, 0, 1, 3, 1, QStringLiteral("O2センサ1電圧低い "));
    QString copy = TestFixture::A::get(c, 0, 1, 3, 1);
    copy.append(QStringLiteral("変更"));
    copy[0] = u'X';
    EXPECT_EQ(TestFixture::A::get(c, 0, 1, 3, 1), QStringLiteral("O2センサ1電圧低い "));
}

// With every slot marked, an empty answer cannot come from a wrong slot. In a flat layout with d1
// fastest, for example, {4,0,0,0} would otherwise land on {0,1,0,0}.
TYPED_TEST(CatalogueDesign, DigitsOutsideTheTableReadEmpty)
{
    TypeParam c;
    TestFixture::markEverySlot(c);
    for (const Digits& d : kOutsideTable)
        EXPECT_EQ(TestFixture::A::get(c, d.d1, d.d2, d.d3, d.d4), QString()) << slotLabel(d).toStdString();
}

TYPED_TEST(CatalogueDesign, LetWithDigitsOutsideTheTableStoresNothing)
{
    TypeParam c;
    TestFixture::markEverySlot(c);
    const auto before = TestFixture::contents(c);
    for (const Digits& d : kOutsideTable)
        TestFixture::A::set(c, d.d1, d.d2, d.d3, d.d4, QStringLiteral("外れ"));
    EXPECT_EQ(TestFixture::contents(c), before);
    for (const Digits& d : kOutsideTable)
        EXPECT_EQ(TestFixture::A::get(c, d.d1, d.d2, d.d3, d.d4), QString()) << slotLabel(d).toStdString();
}

// The fill stores every code 0x0001 to 0x2FFF (text or empty) and never touches any other slot.
TYPED_TEST(CatalogueDesign, FillReplacesExactlyTheCodesOneToTwoFFF)
{
    // Marks whether the fill writes the slot, not whether the code has a text.
    struct Case
    {
        Digits digits;
        bool storedByFill;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, false},   // X0000
        {{0, 0, 0, 1}, true},    // X0001, first code of step 1
        {{0, 0, 0, 14}, true},   // X000E
        {{0, 3, 1, 14}, true},   // X031E, last code of step 1
        {{0, 3, 1, 15}, true},   // X031F, first code of step 2
        {{1, 0, 0, 0}, true},    // X1000
        {{2, 14, 13, 15}, true}, // X2EDF, first code of step 16
        {{2, 15, 15, 15}, true}, // X2FFF, last code of step 16
        {{3, 0, 0, 0}, false},   // X3000
        {{3, 15, 15, 15}, false},
        {{0, 0, 0, 16}, false},
        {{2, 16, 0, 0}, false},
        {{3, 20, 20, 20}, false},
    };
    TypeParam c;
    for (const Case& k : cases)
        TestFixture::A::set(c, k.digits.d1, k.digits.d2, k.digits.d3, k.digits.d4, QStringLiteral("前の値"));
    c.Param_ALL_Clear();
    for (const Case& k : cases) {
        const Digits& d = k.digits;
        // Puts the digits together as a hexadecimal code: {2,14,13,15} becomes 0x2EDF. A digit of
        // 16 spills into the next place, so {2,16,0,0} gives 0x3000, but such rows have
        // storedByFill false and never use the code.
        const int code = (d.d1 << 12) | (d.d2 << 8) | (d.d3 << 4) | d.d4;
        // A filled code without a text must lose its old value too: for the letter C, 0x000E is
        // expected to read empty afterwards.
        const QString expected = k.storedByFill ? catalogueText(TestFixture::A::letter, code) : QStringLiteral("前の値");
        EXPECT_EQ(TestFixture::A::get(c, d.d1, d.d2, d.d3, d.d4), expected) << slotLabel(d).toStdString();
    }
}

TYPED_TEST(CatalogueDesign, SecondFillLeavesTheSameContent)
{
    TypeParam once;
    once.Param_ALL_Clear();
    TypeParam twice;
    twice.Param_ALL_Clear();
    twice.Param_ALL_Clear();
    EXPECT_EQ(TestFixture::contents(twice), TestFixture::contents(once));
}

// Covers 4 * (9261 - 4096) = 20660 slots that exist in the table but that no hexadecimal digit can
// reach.
TYPED_TEST(CatalogueDesign, SlotsWithADigitAboveFifteenStayEmptyAfterTheFill)
{
    TypeParam c;
    c.Param_ALL_Clear();
    for (const Digits& d : everySlot()) {
        if (d.d2 > 15 || d.d3 > 15 || d.d4 > 15) {
            ASSERT_EQ(TestFixture::A::get(c, d.d1, d.d2, d.d3, d.d4), QString()) << slotLabel(d).toStdString();
        }
    }
}

TYPED_TEST(CatalogueDesign, FirstDigitThreeIsNeverFilled)
{
    for (int code = 0x3000; code <= 0x3FFF; ++code)
        ASSERT_EQ(catalogueText(TestFixture::A::letter, code), QString()) << codeName(TestFixture::A::letter, code).toStdString();
}

// The row {0, 0, 1, 16} lies inside the table, yet its last digit is beyond F, so it reads empty.
INSTANTIATE_TEST_SUITE_P(PowertrainCatalogue, DigitLookups,
                         ::testing::ValuesIn(digitLookups('P', {{0, 0, 0, 1, u"燃圧レギュレータ断線"},
                                                                      {0, 1, 3, 1, u"O2センサ1電圧低い "},
                                                                      {0, 0, 0, 0, u""},
                                                                      {0, 0, 0, 14, u""},
                                                                      {1, 0, 0, 0, u""},
                                                                      {2, 15, 15, 15, u""},
                                                                      {0, 0, 1, 16, u""}})));

// The ten visible characters and the blank make 11. The size is asserted first because back() must
// not be called on an empty string.
TEST(PowertrainCatalogue, TrailingBlankIsPartOfTheText)
{
    const QString text = catalogueText('P', 0x0131);
    ASSERT_EQ(text.size(), 11);
    EXPECT_EQ(text.back(), u' ');
}

} // namespace
} // namespace velkari
