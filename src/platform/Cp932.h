#pragma once
#include <QByteArray>
#include <QString>

namespace velkari {

// The system's "ANSI" text: code page 932 (Shift-JIS with the Windows extensions).
namespace Cp932 {
// Characters without a CP932 form become "?", as the Windows conversion does.
QByteArray encode(const QString& text);
// Undecodable bytes become U+FFFD; decoding never fails.
QString decode(const QByteArray& bytes);
// Number of bytes the text takes in CP932 (full-width characters count two).
int byteLength(const QString& text);
// True when every character of the text has a CP932 form.
bool representable(const QString& text);
} // namespace Cp932

} // namespace velkari
