/*
 * Holds the shared checks that the range tests instantiate with their own tables. The builder
 * functions turn short tables into one parameter per case, and each TEST_P body reads the
 * catalogue through the probe and compares it with its parameter. Codes are compared as names and
 * texts as UTF-8 strings, so a failure prints something readable. The PrintTo overloads stand in
 * the namespace of their types because GoogleTest finds them by argument-dependent lookup.
 */
#include "TextRangeFacts.h"

#include "platform/Cp932.h"

#include <iomanip>
#include <sstream>

namespace velkari::test {

std::string lineFault(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Code page 932 does contain half-width katakana, so the representable() check at the end
        // would not single them out.
        if (u >= 0xFF61 && u <= 0xFF9F)
            return "half-width katakana";
        // Looks at single UTF-16 units and reports the first fault found: a tab gives "U+0009", a
        // double quote "U+0022". The cast to int makes the stream print a number.
        if (c.isSurrogate() || u < 0x20 || u == 0x7F || u == u'"') {
            std::ostringstream out;
            out << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << static_cast<int>(u);
            return out.str();
        }
    }
    return Cp932::representable(text) ? std::string() : "outside code page 932";
}

void expectLengthSpread(char letter, const std::vector<int>& codes, const LengthSpread& spread)
{
    // Both bounds are inclusive, and the whole lists are compared, so an extra code fails as much
    // as an absent one. The stated codes must follow the order of the codes passed in.
    EXPECT_EQ(codeNames(letter, codesWhere(letter, codes, [&](const QString& t) { return t.size() <= spread.shortAtMost; })),
              codeNames(letter, spread.shortCodes))
        << "at most " << spread.shortAtMost << " characters";
    EXPECT_EQ(codeNames(letter, codesWhere(letter, codes, [&](const QString& t) { return t.size() >= spread.longAtLeast; })),
              codeNames(letter, spread.longCodes))
        << "at least " << spread.longAtLeast << " characters";
    for (const auto& [code, length] : spread.stated)
        EXPECT_EQ(catalogueText(letter, code).size(), length) << codeName(letter, code).toStdString();
    // A median is a whole number or a half, which a double holds exactly, so plain equality is
    // enough.
    EXPECT_EQ(medianLength(codes, letter), spread.median);
}

void PrintTo(const RangeCount& r, std::ostream* os) { *os << r.letter << ' ' << r.what; }

RangeCount fillStep(char letter, int k, std::size_t texts)
{
    // Step 1 runs from 0x0001 to 0x031E and step 16 from 0x2EDF to 0x2FFF, both cut by the bounds.
    // The optional first and last text stay unset, so only the count is checked.
    return {letter, fillStepFirst(k), fillStepLast(k), texts, "fill step " + std::to_string(k)};
}

TEST_P(RangeCounts, HoldTheStatedNumberOfTexts)
{
    const RangeCount& r = GetParam();
    const auto codes = codesWithText(r.letter, r.first, r.last);
    ASSERT_EQ(codes.size(), r.texts);
    if (r.firstText) {
        // front() on an empty vector is undefined, so a row that states 0 texts together with a
        // first text stops here.
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codeName(r.letter, codes.front()), codeName(r.letter, *r.firstText));
    }
    if (r.lastText) {
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codeName(r.letter, codes.back()), codeName(r.letter, *r.lastText));
    }
}

void PrintTo(const QuotedText& q, std::ostream* os) { *os << codeName(q.letter, q.code).toStdString(); }

std::vector<QuotedText> quotedTexts(char letter, std::initializer_list<std::pair<int, const char16_t*>> rows)
{
    // The rows are copied, but each text stays a bare pointer that is read when the test runs, so
    // it must point to a string literal or other static storage.
    std::vector<QuotedText> out;
    for (const auto& [code, text] : rows)
        out.push_back({letter, code, text});
    return out;
}

std::vector<QuotedText> sharedText(char letter, const char16_t* text, const std::vector<int>& codes)
{
    std::vector<QuotedText> out;
    for (int code : codes)
        out.push_back({letter, code, text});
    return out;
}

std::vector<QuotedText> joined(std::initializer_list<std::vector<QuotedText>> parts)
{
    std::vector<QuotedText> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

std::string quotedCodeName(const ::testing::TestParamInfo<QuotedText>& info)
{
    // GoogleTest demands unique names within one instantiation, so a code may appear only once in
    // the joined tables.
    return codeName(info.param.letter, info.param.code).toStdString();
}

TEST_P(QuotedTexts, ReadCharacterForCharacter)
{
    EXPECT_EQ(catalogueText(GetParam().letter, GetParam().code).toStdString(), QString::fromUtf16(GetParam().text).toStdString());
}

void PrintTo(const DigitLookup& l, std::ostream* os)
{
    const DigitsText& d = l.digits;
    *os << l.letter << '(' << d.d1 << ',' << d.d2 << ',' << d.d3 << ',' << d.d4 << ')';
}

std::vector<DigitLookup> digitLookups(char letter, std::initializer_list<DigitsText> rows)
{
    std::vector<DigitLookup> out;
    for (const DigitsText& row : rows)
        out.push_back({letter, row});
    return out;
}

TEST_P(DigitLookups, FindTheTextOfTheFourDigits)
{
    const DigitsText& d = GetParam().digits;
    // Goes around the range check and digit split in catalogueText, so the digits reach the lookup
    // exactly as the table states them.
    EXPECT_EQ(lookupInNewCatalogue(GetParam().letter, d.d1, d.d2, d.d3, d.d4).toStdString(),
              QString::fromUtf16(d.text).toStdString());
}

void PrintTo(const TraitCodes& t, std::ostream* os) { *os << t.letter << ' ' << t.row.name; }

std::vector<TraitCodes> traitCodes(char letter, int first, int last, const std::vector<TraitRow>& rows)
{
    std::vector<TraitCodes> out;
    for (const TraitRow& row : rows)
        out.push_back({letter, first, last, row});
    return out;
}

std::string traitCodesName(const ::testing::TestParamInfo<TraitCodes>& info) { return info.param.row.name; }

TEST_P(TraitCodeLists, ShowInExactlyTheseCodes)
{
    const TraitCodes& t = GetParam();
    // codesWithText returns ascending codes, so the row has to list its codes in ascending order
    // too. The trait is never asked about an empty text.
    EXPECT_EQ(codeNames(t.letter, codesWhere(t.letter, codesWithText(t.letter, t.first, t.last), t.row.holds)),
              codeNames(t.letter, t.row.codes));
}

void PrintTo(const TraitCount& t, std::ostream* os) { *os << t.letter << ' ' << t.name; }

std::string traitCountName(const ::testing::TestParamInfo<TraitCount>& info) { return info.param.name; }

TEST_P(TraitCounts, HoldForTheStatedNumberOfTexts)
{
    const TraitCount& t = GetParam();
    EXPECT_EQ(codesWhere(t.letter, codesWithText(t.letter, t.first, t.last), t.holds).size(), t.texts);
}

} // namespace velkari::test
