#pragma once
#include <QByteArray>

class QTextCursor;

namespace velkari::rtf {

// The most runs of differing formats one paragraph takes: breaking a long paragraph into lines
// costs its lines times its runs, and an ordinary line of text has nowhere near this many.
inline constexpr int kMaxRunsPerParagraph = 1000;

// True when the bytes open an RTF document ("{\rtf" after optional white space).
bool looksLikeRtf(const QByteArray& bytes);

// Inserts the text of an RTF document at the cursor, replacing its selection, with the
// fonts, sizes, bold, italic, underline, text colours (\cf) and highlights (\highlight, \cb)
// it names. Text arrives as \'hh bytes in the code page of the font's charset (\fcharset128
// and \ansicpg932 read as CP932, other code pages as Latin-1) or as \uN with its \ucN
// fallback skipped. Groups it cannot show (\* destinations, the style sheet, pictures,
// document information, field instructions ...) are skipped whole; unknown control words
// are ignored. A paragraph keeps its first kMaxRunsPerParagraph runs; the text of any further
// runs is kept whole, in the format of the last run kept. Total over any input: bad bytes never
// fail, they are dropped or read as text.
// Returns false and inserts nothing when the bytes are not RTF.
bool insertRtf(QTextCursor& cursor, const QByteArray& rtf);

} // namespace velkari::rtf
