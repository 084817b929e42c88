/*
 * Turns values into the record's byte form and back. The writer appends to one growing array, and
 * the reader moves a position through its bytes by way of take, the one place where the bounds are
 * checked. Both keep a failure flag that is never reset, so callers can process a whole record and
 * ask once at the end.
 */
#include "settings/RecordBytes.h"

#include "platform/Cp932.h"

#include <QtEndian>
#include <bit>

namespace velkari::record {

void ByteWriter::putInt32(std::int32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes_.append(raw, sizeof raw);
}

void ByteWriter::putDouble(double value)
{
    char raw[8];
    // The bit pattern is moved as an integer, so the byte order is fixed without changing the
    // value.
    qToLittleEndian(std::bit_cast<std::uint64_t>(value), raw);
    bytes_.append(raw, sizeof raw);
}

void ByteWriter::putByte(std::uint8_t value)
{
    bytes_.append(static_cast<char>(value));
}

void ByteWriter::putText(const QString& text)
{
    const QByteArray encoded = Cp932::encode(text);
    // The limit applies to encoded bytes, not characters: 40000 two-byte characters make 80000
    // bytes and are refused before anything is appended.
    if (encoded.size() > maxTextBytes) {
        ok_ = false;
        return;
    }
    char count[2];
    qToLittleEndian(static_cast<std::uint16_t>(encoded.size()), count);
    bytes_.append(count, sizeof count);
    bytes_.append(encoded);
}

void ByteWriter::putZeros(qsizetype count)
{
    bytes_.append(count, '\0');
}

const char* ByteReader::take(qsizetype count)
{
    // Once a read has failed, later ones fail too, even if they would fit: with 2 bytes left, a
    // 4-byte read fails and so does a following takeByte.
    if (overrun_ || count > bytes_.size() - position_) {
        overrun_ = true;
        return nullptr;
    }
    const char* at = bytes_.constData() + position_;
    position_ += count;
    return at;
}

std::int32_t ByteReader::takeInt32()
{
    const char* at = take(4);
    return at ? qFromLittleEndian<std::int32_t>(at) : 0;
}

double ByteReader::takeDouble()
{
    const char* at = take(8);
    return at ? std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(at)) : 0.0;
}

std::uint8_t ByteReader::takeByte()
{
    const char* at = take(1);
    return at ? static_cast<std::uint8_t>(*at) : 0;
}

QByteArray ByteReader::takeTextBytes()
{
    const char* countAt = take(2);
    if (!countAt)
        return {};
    const qsizetype count = qFromLittleEndian<std::uint16_t>(countAt);
    // A count of 0 succeeds even at the very end, so a stored empty text does not mark the record
    // incomplete.
    const char* at = take(count);
    return at ? QByteArray(at, count) : QByteArray();
}

void ByteReader::skip(qsizetype count)
{
    take(count);
}

} // namespace velkari::record
