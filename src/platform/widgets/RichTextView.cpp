#include "platform/widgets/RichTextView.h"

#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>

#include <utility>

namespace velkari {
namespace {

// Qt separates paragraphs in selected text with U+2029. All breaks become LF first, so the last
// step can turn each into one CR LF.
QString withCrLf(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::Nbsp, u' ');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

QString withLf(QString text)
{
    // Pairs go first; if lone CRs were replaced before them, "a\r\nb" would get two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Qt breaks a word wider than the line by looking through the rest of the word again at every
// line, so an unbroken stretch of 800,000 characters takes 20 s to lay out at word boundaries.
constexpr qsizetype LongestWordWrappedAtBoundaries = 10000;

// True when the text holds more characters than that between two places a line may break.
bool holdsOverlongWord(const QString& text)
{
    if (text.size() <= LongestWordWrappedAtBoundaries)
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype previous = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - previous > LongestWordWrappedAtBoundaries)
            return true;
        previous = at;
    }
    return text.size() - previous > LongestWordWrappedAtBoundaries;
}

} // namespace

RichTextView::RichTextView(QWidget* parent) : QTextEdit(parent), boundaryWrap_(wordWrapMode())
{
    setContextMenuPolicy(Qt::NoContextMenu);
}

void RichTextView::fitWrapTo(const QString& text)
{
    // Such a word is broken anywhere in either mode; breaking every line anywhere keeps the layout linear.
    const QTextOption::WrapMode wrap = holdsOverlongWord(text) ? QTextOption::WrapAnywhere : boundaryWrap_;
    if (wordWrapMode() != wrap)
        setWordWrapMode(wrap);
}

const QStringList& RichTextView::rtfMimeTypes()
{
    static const QStringList types = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"), QStringLiteral("text/richtext")};
    return types;
}

QByteArray RichTextView::rtfOf(const QMimeData* data)
{
    if (!data)
        return {};
    for (const QString& type : rtfMimeTypes()) {
        // The first type present decides, even when its data is empty; a paste then falls back to
        // plain text.
        if (data->hasFormat(type))
            return data->data(type);
    }
    return {};
}

QString RichTextView::text() const
{
    return withCrLf(toPlainText());
}

void RichTextView::setText(const QString& text)
{
    const QString lines = withLf(text);
    fitWrapTo(lines);
    // Set on the document, so no format of the old caret position spreads over the new text.
    document()->setPlainText(lines);
    setTextCursor(QTextCursor(document()));
    setCurrentCharFormat(QTextCharFormat());
    plainOnly_ = true;
}

void RichTextView::appendOutput(const QString& lines)
{
    if (plainOnly_) {
        // Without any format in the view, appending is the same as replacing the whole text.
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.insertText(withLf(lines), QTextCharFormat());
        // Keeps the append equal to setText, which also resets the undo history and puts the caret
        // at the start.
        document()->clearUndoRedoStacks();
        setTextCursor(QTextCursor(document()));
        setCurrentCharFormat(QTextCharFormat());
    } else {
        // The rewrite drops all formats and sets plainOnly_, so the next output takes the short
        // way.
        setText(text() + lines);
    }
    scrollToEnd();
}

void RichTextView::scrollToEnd()
{
    // Before the view is first shown its text is not laid out and it has nothing to scroll yet.
    scrollToEndWhenShown_ = !isVisible();
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

void RichTextView::showEvent(QShowEvent* event)
{
    QTextEdit::showEvent(event);
    if (std::exchange(scrollToEndWhenShown_, false))
        QTimer::singleShot(0, this, [this] { scrollToEnd(); });
}

QByteArray RichTextView::textRtf() const
{
    return rtf::writeRtf(*document());
}

bool RichTextView::setTextRtf(const QByteArray& rtf)
{
    if (!rtf::looksLikeRtf(rtf))
        return false;
    document()->setUndoRedoEnabled(false);
    document()->clear();
    QTextCursor cursor(document());
    rtf::insertRtf(cursor, rtf);
    fitWrapTo(document()->toRawText());
    document()->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(document()));
    plainOnly_ = false;
    return true;
}

QByteArray RichTextView::selectionRtf() const
{
    return rtf::writeRtf(textCursor().selection(), *document());
}

bool RichTextView::insertRtf(const QByteArray& rtf)
{
    QTextCursor cursor = textCursor();
    if (!rtf::insertRtf(cursor, rtf))
        return false;
    fitWrapTo(document()->toRawText());
    setTextCursor(cursor);
    plainOnly_ = false;
    return true;
}

QString RichTextView::selectedText() const
{
    return withCrLf(textCursor().selectedText());
}

void RichTextView::setSelectionColor(const QColor& color)
{
    QTextCharFormat format;
    format.setForeground(color);
    // Merging changes the colour alone and keeps other formats; without a selection it applies to
    // what is typed next. plainOnly_ is cleared in both cases.
    mergeCurrentCharFormat(format);
    plainOnly_ = false;
}

void RichTextView::setSelectionBackColor(const QColor& color)
{
    QTextCharFormat format;
    format.setBackground(color);
    mergeCurrentCharFormat(format);
    plainOnly_ = false;
}

QColor RichTextView::backColor() const
{
    return palette().color(QPalette::Base);
}

void RichTextView::setBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void RichTextView::pasteFromClipboard()
{
    // insertFromMimeData does not look at the lock, so a locked box is protected here.
    if (isReadOnly())
        return;
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData(); data && canInsertFromMimeData(data))
        insertFromMimeData(data);
}

QMimeData* RichTextView::createMimeDataFromSelection() const
{
    // Offers both forms, so a target that knows no RTF still gets the text. The caller takes
    // ownership.
    auto* data = new QMimeData;
    data->setText(selectedText());
    data->setData(rtfMimeTypes().first(), selectionRtf());
    return data;
}

bool RichTextView::canInsertFromMimeData(const QMimeData* source) const
{
    return source && (!rtfOf(source).isEmpty() || source->hasText());
}

void RichTextView::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    if (const QByteArray rtf = rtfOf(source); !rtf.isEmpty() && insertRtf(rtf)) {
        ensureCursorVisible();
        return;
    }
    if (source->hasText()) {
        insertPlainText(withLf(source->text()));
        fitWrapTo(document()->toRawText());
        ensureCursorVisible();
    }
}

} // namespace velkari
