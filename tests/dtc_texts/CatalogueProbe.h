#pragma once

#include <QString>

#include <vector>

namespace velkari::test {

// Text of a code number (e.g. 'P', 0x0131) in the filled catalogue of that letter; "" for anything else.
QString catalogueText(char letter, int codeNumber);

// The text at four digits in a catalogue of that letter made and filled just for this lookup; "" for another letter.
QString lookupInNewCatalogue(char letter, qint16 d1, qint16 d2, qint16 d3, qint16 d4);

// Ascending code numbers first..last whose text in the filled catalogue of that letter is not empty.
std::vector<int> codesWithText(char letter, int first, int last);

// The code as it is written, e.g. "P0131", for failure messages.
QString codeName(char letter, int codeNumber);

} // namespace velkari::test
