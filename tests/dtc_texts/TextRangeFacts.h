#pragma once

// Small measurements over a range of the filled catalogue, shared by the tests of the text ranges.

#include "CatalogueProbe.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <string>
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

} // namespace velkari::test
