#pragma once
#include "adapter/BusKind.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace velkari {

// The reply at its prompt as lines: ">" and line feeds gone, blanks trimmed, empty lines dropped,
// and the adapter's echo of the command taken off the front.
QStringList replyLines(const QString& collected, const QString& command);

// The first of replyLines(collected, command), without making the others; empty when there is
// none. The view points into `collected` or into `scratch`.
QStringView firstReplyLine(QStringView collected, QStringView command, QString& scratch);

// The reply at its prompt as one text: ">", line feeds and carriage returns gone, blanks trimmed.
QString flatReply(const QString& collected);

// Whether flatReply(collected) contains the word, without making that text.
bool flatReplyContains(QStringView collected, QLatin1StringView word);

// One line of a CAN reply with headers on: who sent it, its protocol control byte and its bytes.
struct CanFrame {
    std::uint32_t sender = 0; // 11-bit identifier, or the 29-bit header's last byte
    int pci = 0;
    std::vector<int> bytes;   // the items after the PCI, as read
};

// Reads the header and the PCI of a CAN line, with blanks between its items or without any (spaces
// off), with or without the DLC digit after the header; the bus gives the identifier's width.
// Returns false for a header that is not the vehicle's diagnostic one (11-bit 700 to 7FF, 29-bit
// 18 DA F1 xx); throws ExchangeFailure for text that is no hexadecimal where a number is read or a
// line that ends inside its header.
bool readCanFrame(QStringView line, BusKind bus, CanFrame& frame);

// The bytes of a single frame as its PCI counts them (1 to 7); what the line shows after them
// (padding, a checksum byte) is no part of the frame. Throws ExchangeFailure for a PCI that is no
// single frame's and for a frame that shows fewer bytes than its PCI counts.
std::vector<int> singleFrameBytes(const CanFrame& frame);

// Hexadecimal pairs of the text with its blanks removed, into at most `limit` bytes; an odd last
// character is ignored, a pair that is no hexadecimal throws ExchangeFailure.
std::vector<int> hexPairs(QStringView text, std::size_t limit);

} // namespace velkari
