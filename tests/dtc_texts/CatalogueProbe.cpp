/*
 * Gives the tests one way to read the four catalogues by letter, although each is a class of its
 * own with its own lookup method. catalogueText splits a code number into digits and asks a
 * catalogue that is filled once and kept, and codesWithText scans ranges through it.
 * lookupInNewCatalogue passes its digits on as given to an object built for that call alone.
 */
#include "CatalogueProbe.h"

#include "DiagDataBase.h"

namespace velkari::test {

namespace {

template <typename Catalogue>
const Catalogue& filled()
{
    // One static per catalogue type, built on first use, so scanning thousands of codes fills each
    // catalogue only once.
    static const Catalogue catalogue = [] {
        Catalogue c;
        c.Param_ALL_Clear();
        return c;
    }();
    return catalogue;
}

template <typename Catalogue, typename Lookup>
QString lookupInNew(Lookup lookup, qint16 d1, qint16 d2, qint16 d3, qint16 d4)
{
    Catalogue c;
    c.Param_ALL_Clear();
    return (c.*lookup)(d1, d2, d3, d4);
}

} // namespace

QString lookupInNewCatalogue(char letter, qint16 d1, qint16 d2, qint16 d3, qint16 d4)
{
    switch (letter) {
    case 'P': return lookupInNew<DiagDataBase_P>(&DiagDataBase_P::DTC_Mean_P, d1, d2, d3, d4);
    case 'C': return lookupInNew<DiagDataBase_C>(&DiagDataBase_C::DTC_Mean_C, d1, d2, d3, d4);
    case 'B': return lookupInNew<DiagDataBase_B>(&DiagDataBase_B::DTC_Mean_B, d1, d2, d3, d4);
    case 'U': return lookupInNew<DiagDataBase_U>(&DiagDataBase_U::DTC_Mean_U, d1, d2, d3, d4);
    default: return {};
    }
}

QString catalogueText(char letter, int codeNumber)
{
    // Fourteen bits are allowed, which keeps the first digit within 0 to 3. For example, 0x0131
    // splits into 0, 1, 3, 1.
    if (codeNumber < 0 || codeNumber > 0x3FFF)
        return {};
    const auto d1 = static_cast<qint16>(codeNumber >> 12);
    const auto d2 = static_cast<qint16>((codeNumber >> 8) & 0xF);
    const auto d3 = static_cast<qint16>((codeNumber >> 4) & 0xF);
    const auto d4 = static_cast<qint16>(codeNumber & 0xF);
    switch (letter) {
    case 'P': return filled<DiagDataBase_P>().DTC_Mean_P(d1, d2, d3, d4);
    case 'C': return filled<DiagDataBase_C>().DTC_Mean_C(d1, d2, d3, d4);
    case 'B': return filled<DiagDataBase_B>().DTC_Mean_B(d1, d2, d3, d4);
    case 'U': return filled<DiagDataBase_U>().DTC_Mean_U(d1, d2, d3, d4);
    default: return {};
    }
}

std::vector<int> codesWithText(char letter, int first, int last)
{
    std::vector<int> codes;
    for (int code = first; code <= last; ++code) {
        if (!catalogueText(letter, code).isEmpty())
            codes.push_back(code);
    }
    return codes;
}

QString codeName(char letter, int codeNumber)
{
    // Padding goes on the left: 0x131 becomes "131", then "0131", and the letter is put in front
    // last.
    return QString(QChar::fromLatin1(letter)) + QString::number(codeNumber, 16).toUpper().rightJustified(4, u'0');
}

} // namespace velkari::test
