/*
 * Drives the rich text widget through its text, colour, RTF and clipboard calls and checks the
 * document it ends up with. Most tests set a text, select a range by position, colour or paste
 * over it, and then read back both the text and the colours. Text goes in with mixed line breaks
 * and comes out with CR LF, while positions count a paragraph break as one unit. The clipboard
 * belongs to the whole application, so each test that pastes fills it first.
 */
#include "ShellTestSupport.h"
#include "platform/widgets/RichTextView.h"
#include "platform/RtfWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

// Selects the characters from one position up to, but not including, the other; equal values only
// place the caret. textCursor() hands out a copy, so the selection takes effect when the cursor is
// set back on the view.
void selectRange(RichTextView& view, int from, int to)
{
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
}

// Splits each run description at '|' and reports a colour when the second or third field is
// something other than "-". Descriptions with fewer than three fields are passed over.
bool hasAnyColour(const QTextDocument& document)
{
    for (const QString& run : test::describeRuns(document)) {
        const QStringList fields = run.split(u'|');
        if (fields.size() > 2 && (fields[1] != QLatin1String("-") || fields[2] != QLatin1String("-")))
            return true;
    }
    return false;
}

// RTF of "赤い文字" in red, as another program would offer it.
QByteArray redWordsRtf()
{
    QTextDocument document;
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    QTextCursor(&document).insertText(QStringLiteral("赤い文字"), red);
    return rtf::writeRtf(document);
}

} // namespace

TEST(RichTextView, TextUsesCrLfAndAcceptsEveryLineBreak)
{
    RichTextView view;
    // Mixes all three line break styles. The break at the end opens an empty fifth block, which is
    // why four letters give a block count of 5.
    view.setText(QStringLiteral("a\r\nb\rc\nd\r\n"));
    EXPECT_EQ(view.text(), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    EXPECT_EQ(view.document()->blockCount(), 5);
}

TEST(RichTextView, ReplacingTheTextDropsEveryFormatEvenAtAColouredCaret)
{
    RichTextView view;
    view.setText(QStringLiteral("赤字"));
    // Colours the whole text, so that a caret at its end would carry red into newly typed
    // characters. Replacing the text must not inherit that format.
    selectRange(view, 0, 2);
    view.setSelectionColor(QColor(255, 0, 0));
    view.moveCursor(QTextCursor::End); // the caret sits in red text
    view.setText(QStringLiteral("新しい文字"));
    EXPECT_FALSE(hasAnyColour(*view.document()));
}

TEST(RichTextView, OutputAppendsAsPlainTextWhetherOrNotTheViewHoldsColours)
{
    for (const bool coloured : {false, true}) {
        RichTextView view;
        view.setText(QStringLiteral("前の行\r\n"));
        if (coloured) {
            selectRange(view, 0, 2);
            view.setSelectionBackColor(QColor(255, 250, 163));
        }
        // In the coloured pass the first two characters are highlighted at this point, yet
        // afterwards no colour may remain anywhere, including in the earlier line. The undo
        // history must be empty as well, although setting the colour was an edit.
        view.appendOutput(QStringLiteral("12:00:00 \r\n車両との通信を終了しました\r\n"));
        EXPECT_EQ(view.text(), QStringLiteral("前の行\r\n12:00:00 \r\n車両との通信を終了しました\r\n")) << coloured;
        EXPECT_FALSE(hasAnyColour(*view.document())) << coloured;
        EXPECT_FALSE(view.document()->isUndoAvailable()) << coloured;
    }
}

TEST(RichTextView, WholeContentRoundTripsThroughRtfAndRefusesOtherBytes)
{
    RichTextView view;
    view.setText(QStringLiteral("一行目\r\n二行目"));
    // Covers just the first line, 一行目, so the saved RTF holds both a blue and an uncoloured part.
    selectRange(view, 0, 3);
    view.setSelectionColor(QColor(0, 0, 255));
    const QByteArray saved = view.textRtf();

    RichTextView other;
    ASSERT_TRUE(other.setTextRtf(saved));
    EXPECT_EQ(other.text(), view.text());
    EXPECT_EQ(test::foregroundAt(*other.document(), 0), QColor(0, 0, 255));
    EXPECT_FALSE(other.document()->isUndoAvailable()) << "loading is not an edit";

    // A refused load has to leave the previous content in place, not clear it.
    EXPECT_FALSE(other.setTextRtf("not rtf"));
    EXPECT_EQ(other.text(), view.text());
}

TEST(RichTextView, PastingRichTextInsertsItsFormattedContentNotItsMarkup)
{
    // Through the system's paste command and through the view's own Ctrl+V.
    for (const bool ownPaste : {false, true}) {
        // The clipboard takes ownership of the data object, so it is not deleted here and each
        // pass makes a new one.
        auto* data = new QMimeData;
        data->setData(RichTextView::rtfMimeTypes().first(), redWordsRtf());
        data->setText(QStringLiteral("赤い文字"));
        QGuiApplication::clipboard()->setMimeData(data);

        RichTextView view;
        view.setText(QStringLiteral("前後"));
        // An empty range puts the caret between 前 and 後. The pasted words then start at position
        // 1, and position 0 must stay uncoloured.
        selectRange(view, 1, 1);
        if (ownPaste)
            view.paste();
        else
            view.pasteFromClipboard();
        EXPECT_EQ(view.text(), QStringLiteral("前赤い文字後")) << ownPaste;
        EXPECT_EQ(test::foregroundAt(*view.document(), 1), QColor(255, 0, 0)) << ownPaste;
        EXPECT_FALSE(test::foregroundAt(*view.document(), 0).isValid()) << ownPaste;
    }
}

TEST(RichTextView, PasteTakesPlainTextWhenNoRtfIsOfferedAndReplacesTheSelection)
{
    // The text looks like RTF but is offered as plain text only. What decides is the format on
    // offer, not how the characters look.
    QGuiApplication::clipboard()->setText(QStringLiteral("{\\rtf1 plain}"));
    RichTextView view;
    view.setText(QStringLiteral("abc"));
    selectRange(view, 1, 2);
    view.pasteFromClipboard();
    EXPECT_EQ(view.text(), QStringLiteral("a{\\rtf1 plain}c")) << "plain text is inserted as it is";

    // With an empty clipboard, pasting changes nothing.
    QGuiApplication::clipboard()->clear();
    view.pasteFromClipboard();
    EXPECT_EQ(view.text(), QStringLiteral("a{\\rtf1 plain}c"));
}

TEST(RichTextView, CopyOffersTheSelectionAsPlainTextAndAsRtf)
{
    RichTextView view;
    view.setText(QStringLiteral("一\r\n二三"));
    // Position 0 is 一, 1 the paragraph break and 2 is 二, so the range ends before 三. The plain
    // text form has CR LF for that break.
    selectRange(view, 0, 3);
    view.setSelectionColor(QColor(255, 0, 0));
    view.copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("一\r\n二"));
    RichTextView other;
    ASSERT_TRUE(other.setTextRtf(RichTextView::rtfOf(data)));
    EXPECT_EQ(other.text(), QStringLiteral("一\r\n二"));
    EXPECT_EQ(test::foregroundAt(*other.document(), 2), QColor(255, 0, 0));
}

TEST(RichTextView, LockedViewKeepsItsTextAgainstPaste)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    RichTextView view;
    view.setText(QStringLiteral("---"));
    // Locking comes after the text is set, so the test covers pasting into a view that already has
    // content.
    view.setLocked(true);
    view.pasteFromClipboard();
    EXPECT_EQ(view.text(), QStringLiteral("---"));
}
