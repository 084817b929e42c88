/*
 * Keeps a buffer that may be longer than its text: the first mTextLength characters are in use and
 * the rest is spare room. Append() writes at the used end and grows the buffer only when a piece
 * does not fit; Text() and takeText() leave the spare room out. They share usedLength(), because
 * the public mTextLength may hold any value.
 */
#include "core/StringBuilder.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace velkari {

void StringBuilder::AllClear()
{
    mTextLength = 0;
    buffer_ = QString();
}

QString StringBuilder::Text() const { return buffer_.left(usedLength()); }

QString StringBuilder::takeText()
{
    const qsizetype used = usedLength();
    QString text = std::exchange(buffer_, QString());
    text.truncate(used);
    mTextLength = 0;
    return text;
}

void StringBuilder::Append(const QString& AppendString)
{
    const qsizetype pieceLength = AppendString.size();
    if (pieceLength == 0)
        return;

    const qsizetype used = usedLength();
    const qsizetype needed = used + pieceLength;
    if (needed > std::numeric_limits<std::int32_t>::max())
        throw std::length_error("text buffer would exceed its 32-bit length");

    if (buffer_.size() < needed) {
        // Rounds up to whole chunks: 1,500,001 characters need 2 chunks, so 3,000,000.
        const qsizetype chunks = (needed + ChunkSize - 1) / ChunkSize;
        buffer_.resize(chunks * ChunkSize, QChar(0));
    }
    std::copy(AppendString.cbegin(), AppendString.cend(), buffer_.begin() + used);
    mTextLength = static_cast<std::int32_t>(needed);
}

qsizetype StringBuilder::usedLength() const
{
    return std::clamp<qsizetype>(mTextLength, 0, buffer_.size());
}

} // namespace velkari
