#pragma once
#include <QString>
#include <cstdint>

namespace velkari {

// An append-only text buffer that grows in large steps, so that building a long text from
// many small pieces does not copy the whole text on every addition.
class StringBuilder {
public:
    static constexpr std::int32_t ChunkSize = 1'500'000;

    // Characters in use. Readers may change it; a value outside 0 to the buffer's length
    // is treated as the nearest end of that range.
    std::int32_t mTextLength = 0;

    // Empties the text and releases the buffer.
    void AllClear();
    // The text in use, as a new text.
    QString Text() const;
    // The text in use, handed over without a copy; the buffer is left empty.
    QString takeText();
    // Adds a piece at the end; an empty piece changes nothing. A text that would pass
    // 2^31 - 1 characters throws std::length_error and leaves the buffer as it was.
    void Append(const QString& AppendString);

    // Length of the buffer: always a whole number of chunks.
    qsizetype bufferLength() const { return buffer_.size(); }

private:
    qsizetype usedLength() const;

    QString buffer_;
};

} // namespace velkari
