#pragma once
#include "platform/RichTextContent.h"

#include <QByteArray>
#include <QColor>
#include <QTextEdit>
#include <QTextOption>

class QMimeData;

namespace velkari {

// The rich-text box of the system's windows (the main view, the meters, the terms text):
// a QTextEdit that reads and writes its content as RTF, gives its text with CR LF line
// breaks and sets colours of its background and of the selection. The clipboard and drag
// and drop carry plain text and RTF; a paste takes the RTF with its formatting when there
// is some, else the plain text. It has no context menu of its own: its window gives one.
class RichTextView : public QTextEdit, public RichTextContent {
    Q_OBJECT
public:
    explicit RichTextView(QWidget* parent = nullptr);

    // MIME types under which RTF travels on the clipboard; the first one is written.
    static const QStringList& rtfMimeTypes();
    // The RTF a clipboard or drop offers, empty when it offers none.
    static QByteArray rtfOf(const QMimeData* data);

    // The whole text, line breaks as CR LF.
    QString text() const override;
    // Replaces the whole content by plain text (CR LF, LF or CR line breaks), dropping every format.
    void setText(const QString& text);
    // The system's output into the view: the previous text followed by the new lines, all as
    // plain text (earlier colours are lost), then the view scrolled to its end.
    void appendOutput(const QString& lines);
    void scrollToEnd();

    // The whole content as RTF, and its replacement by an RTF document; false (content kept)
    // when the bytes are not RTF.
    QByteArray textRtf() const override;
    bool setTextRtf(const QByteArray& rtf) override;
    const QTextDocument& content() const override { return *document(); }
    // The selection as RTF, and the insertion of an RTF document in place of the selection.
    QByteArray selectionRtf() const;
    bool insertRtf(const QByteArray& rtf);
    // The selection as plain text, line breaks as CR LF.
    QString selectedText() const;

    // Text and background colour of the selection.
    void setSelectionColor(const QColor& color);
    void setSelectionBackColor(const QColor& color);

    // Background of the whole box.
    QColor backColor() const;
    void setBackColor(const QColor& color);

    // Locked boxes keep their text against the user but may still be selected and copied.
    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    // The system's paste: the clipboard's RTF with its formatting, else its plain text, else nothing.
    void pasteFromClipboard();

protected:
    void showEvent(QShowEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Wraps at word boundaries, unless the text holds a word so long that only breaking anywhere lays it out in time.
    void fitWrapTo(const QString& text);

    // True while the view holds no format at all, so output can simply be appended.
    bool plainOnly_ = true;
    QTextOption::WrapMode boundaryWrap_;
    bool scrollToEndWhenShown_ = false; // asked to scroll before it was first shown
};

} // namespace velkari
