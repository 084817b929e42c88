#pragma once

// Small measurements over a range of the filled catalogue, shared by the tests of the text ranges.

#include "CatalogueProbe.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velkari::test {

struct CodeRun
{
    int first;
    int last;
};

inline std::vector<int> expandRuns(const std::vector<CodeRun>& runs)
{
    std::vector<int> codes;
    for (const CodeRun& r : runs)
        for (int c = r.first; c <= r.last; ++c)
            codes.push_back(c);
    return codes;
}

// Maximal runs of consecutive code numbers in an ascending list.
inline std::vector<CodeRun> runsOf(const std::vector<int>& ascending)
{
    std::vector<CodeRun> runs;
    for (int code : ascending) {
        if (!runs.empty() && runs.back().last == code - 1)
            runs.back().last = code;
        else
            runs.push_back({code, code});
    }
    return runs;
}

// Codes first..last of the letter's catalogue that carry each non-empty text.
inline std::map<QString, std::vector<int>> codesByText(char letter, int first, int last)
{
    std::map<QString, std::vector<int>> byText;
    for (int code : codesWithText(letter, first, last))
        byText[catalogueText(letter, code)].push_back(code);
    return byText;
}

// Every group of two or more codes first..last that read one text, ordered by first code.
inline std::vector<std::vector<int>> sharedTextGroups(char letter, int first, int last)
{
    std::vector<std::vector<int>> groups;
    for (const auto& [text, codes] : codesByText(letter, first, last))
        if (codes.size() > 1)
            groups.push_back(codes);
    std::sort(groups.begin(), groups.end());
    return groups;
}

inline std::vector<std::vector<int>> sortedGroups(std::vector<std::vector<int>> groups)
{
    for (auto& g : groups)
        std::sort(g.begin(), g.end());
    std::sort(groups.begin(), groups.end());
    return groups;
}

inline double medianLength(const std::vector<int>& codes, char letter)
{
    std::vector<qsizetype> lengths;
    for (int code : codes)
        lengths.push_back(catalogueText(letter, code).size());
    std::sort(lengths.begin(), lengths.end());
    if (lengths.empty())
        return 0;
    const std::size_t mid = lengths.size() / 2;
    return lengths.size() % 2 ? double(lengths[mid]) : (lengths[mid - 1] + lengths[mid]) / 2.0;
}

// Codes among `codes` whose text satisfies the predicate.
template <typename Predicate>
std::vector<int> codesWhere(char letter, const std::vector<int>& codes, Predicate pred)
{
    std::vector<int> out;
    for (int code : codes)
        if (pred(catalogueText(letter, code)))
            out.push_back(code);
    return out;
}

inline bool isJapaneseScript(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3040 && u <= 0x309F) || (u >= 0x30A0 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF);
}

// ASCII words of a text, an abbreviation with one slash ("E/G", "A/C") counting as one word.
inline QStringList asciiWords(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+(?:/[A-Za-z]+)?"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

inline std::set<QString> asciiWordsOf(char letter, const std::vector<int>& codes)
{
    std::set<QString> words;
    for (int code : codes)
        for (const QString& w : asciiWords(catalogueText(letter, code)))
            words.insert(w);
    return words;
}

// Code names such as "P2047", so a failing comparison lists readable codes.
inline std::vector<std::string> codeNames(char letter, const std::vector<int>& codes)
{
    std::vector<std::string> names;
    for (int code : codes)
        names.push_back(codeName(letter, code).toStdString());
    return names;
}

inline std::vector<std::vector<std::string>> groupNames(char letter, const std::vector<std::vector<int>>& groups)
{
    std::vector<std::vector<std::string>> names;
    for (const auto& g : groups)
        names.push_back(codeNames(letter, g));
    return names;
}

// Every ASCII word of the texts (see asciiWords), as plain strings so a failing comparison reads.
inline std::set<std::string> asciiWordNames(char letter, const std::vector<int>& codes)
{
    std::set<std::string> names;
    for (const QString& w : asciiWordsOf(letter, codes))
        names.insert(w.toStdString());
    return names;
}

// Every match of `word` in the texts except those that match `plain` (bare numbers and the like).
inline std::set<QString> termsOf(char letter, const std::vector<int>& codes, const QRegularExpression& word,
                                 const QRegularExpression& plain)
{
    std::set<QString> terms;
    for (int code : codes)
        for (auto it = word.globalMatch(catalogueText(letter, code)); it.hasNext();) {
            const QString w = it.next().captured();
            if (!plain.match(w).hasMatch())
                terms.insert(w);
        }
    return terms;
}

// True when every character is kana, kanji, an ASCII letter or digit, or one of `signs`.
inline bool writtenWith(const QString& text, const QString& signs)
{
    return std::all_of(text.begin(), text.end(), [&](QChar c) {
        return isJapaneseScript(c) || (c.unicode() < 0x80 && c.isLetterOrNumber()) || signs.contains(c);
    });
}

// Why a text cannot stand as one line of code page 932 (half-width katakana, a control character, a double
// quote, a surrogate, a character outside the code page); "" when it can.
std::string lineFault(const QString& text);

// The range of fill step k (1 to 16): code numbers 800k-801 to 800k-2, bounded by 0x0001 and 0x2FFF.
inline int fillStepFirst(int k) { return std::max(800 * k - 801, 0x0001); }
inline int fillStepLast(int k) { return std::min(800 * k - 2, 0x2FFF); }

// The lengths of a range's texts: the codes at or under the short bound and at or over the long bound,
// the lengths stated for single codes, and the median.
struct LengthSpread
{
    qsizetype shortAtMost;
    std::vector<int> shortCodes;
    qsizetype longAtLeast;
    std::vector<int> longCodes;
    std::vector<std::pair<int, qsizetype>> stated;
    double median;
};

void expectLengthSpread(char letter, const std::vector<int>& codes, const LengthSpread& spread);

// ---- parameterized checks shared by the range tests: TextRangeFacts.cpp holds their bodies, each test file
// instantiates them with its own table, the file's suite name as prefix ----

// A stretch of one catalogue, the number of its codes that read a text and, where stated, the first and last of them.
struct RangeCount
{
    char letter;
    int first;
    int last;
    std::size_t texts;
    std::string what;
    std::optional<int> firstText = std::nullopt;
    std::optional<int> lastText = std::nullopt;
};

void PrintTo(const RangeCount& r, std::ostream* os);

// The stretch of fill step k.
RangeCount fillStep(char letter, int k, std::size_t texts);

class RangeCounts : public ::testing::TestWithParam<RangeCount>
{
};

// A code and the text it reads, character for character.
struct QuotedText
{
    char letter;
    int code;
    const char16_t* text;
};

void PrintTo(const QuotedText& q, std::ostream* os);

std::vector<QuotedText> quotedTexts(char letter, std::initializer_list<std::pair<int, const char16_t*>> rows);

// Rows of one text read alike by each of the codes.
std::vector<QuotedText> sharedText(char letter, const char16_t* text, const std::vector<int>& codes);

std::vector<QuotedText> joined(std::initializer_list<std::vector<QuotedText>> parts);

// Names each case after its code, e.g. "P2047".
std::string quotedCodeName(const ::testing::TestParamInfo<QuotedText>& info);

class QuotedTexts : public ::testing::TestWithParam<QuotedText>
{
};

// Four digits of a code in their order, and the text a newly filled catalogue gives for them.
struct DigitsText
{
    qint16 d1, d2, d3, d4;
    const char16_t* text;
};

struct DigitLookup
{
    char letter;
    DigitsText digits;
};

void PrintTo(const DigitLookup& l, std::ostream* os);

std::vector<DigitLookup> digitLookups(char letter, std::initializer_list<DigitsText> rows);

class DigitLookups : public ::testing::TestWithParam<DigitLookup>
{
};

using TextTrait = std::function<bool(const QString&)>;

// A trait of the texts and exactly the codes of first..last that show it.
struct TraitRow
{
    std::string name;
    TextTrait holds;
    std::vector<int> codes;
};

struct TraitCodes
{
    char letter;
    int first;
    int last;
    TraitRow row;
};

void PrintTo(const TraitCodes& t, std::ostream* os);

std::vector<TraitCodes> traitCodes(char letter, int first, int last, const std::vector<TraitRow>& rows);

// Names each case after its trait, which must be a C++ identifier.
std::string traitCodesName(const ::testing::TestParamInfo<TraitCodes>& info);

class TraitCodeLists : public ::testing::TestWithParam<TraitCodes>
{
};

// A trait of the texts and how many texts of first..last show it.
struct TraitCount
{
    char letter;
    std::string name;
    TextTrait holds;
    int first;
    int last;
    std::size_t texts;
};

void PrintTo(const TraitCount& t, std::ostream* os);

std::string traitCountName(const ::testing::TestParamInfo<TraitCount>& info);

class TraitCounts : public ::testing::TestWithParam<TraitCount>
{
};

} // namespace velkari::test
