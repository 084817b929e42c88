#pragma once
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace velkari {

// What the files read from and write into a rich-text box, without the box: models take this,
// so they never need a widget.
class RichTextContent {
public:
    virtual ~RichTextContent() = default;

    // The whole text, line breaks as CR LF.
    virtual QString text() const = 0;
    // The whole content as RTF, and its replacement by an RTF document; false (content kept)
    // when the bytes are not RTF.
    virtual QByteArray textRtf() const = 0;
    virtual bool setTextRtf(const QByteArray& rtf) = 0;
    // The formatted content itself.
    virtual const QTextDocument& content() const = 0;
};

} // namespace velkari
