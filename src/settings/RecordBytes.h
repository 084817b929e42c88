#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace velkari::record {

// Largest text a record can hold: its byte count is stored in 16 bits.
constexpr qsizetype maxTextBytes = 0xFFFF;

// Builds a record's bytes: little-endian integers and doubles, single bytes, and texts as a
// 16-bit byte count followed by their code page 932 bytes.
class ByteWriter {
public:
    void putInt32(std::int32_t value);
    void putDouble(double value);
    void putByte(std::uint8_t value);
    // A text too long for its count spoils the record (ok() turns false) instead of being cut.
    void putText(const QString& text);
    void putZeros(qsizetype count);

    bool ok() const { return ok_; }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    bool ok_ = true;
};

// Takes a record apart from its start. Reading past the end gives zeros and empty texts and
// marks the record incomplete, so a short file can never be mistaken for a whole one.
class ByteReader {
public:
    explicit ByteReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    std::int32_t takeInt32();
    double takeDouble();
    std::uint8_t takeByte();
    // The stored bytes of a text, without converting them.
    QByteArray takeTextBytes();
    void skip(qsizetype count);

    bool complete() const { return !overrun_; }

private:
    // The next count bytes, or nullptr (and the record marked incomplete) when fewer are left.
    const char* take(qsizetype count);

    QByteArray bytes_;
    qsizetype position_ = 0;
    bool overrun_ = false;
};

} // namespace velkari::record
