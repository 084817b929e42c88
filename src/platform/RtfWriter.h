#pragma once
#include <QByteArray>

class QTextDocument;
class QTextDocumentFragment;

namespace velkari::rtf {

// Writes the document as RTF for the Japanese code page (\ansicpg932): a font table with
// every family used (\fcharset128, names in CP932), a colour table with every text and
// highlight colour, then the paragraphs separated by \par; the first run names its font and
// size, and \f, \fs, \b, \i, \ul, \cf and \highlight follow where the format changes. A
// character with an exact CP932 form is written as \'hh bytes, any other as \uN with "?" as
// its fallback. The reader reads it back whole.
QByteArray writeRtf(const QTextDocument& document);

// The same for a piece of a document (a selection); fonts without a family take the
// default font of the document the piece came from.
QByteArray writeRtf(const QTextDocumentFragment& fragment, const QTextDocument& source);

} // namespace velkari::rtf
