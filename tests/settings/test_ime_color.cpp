/*
 * Checks that Set_IME_Color rewrites one entry of a view's composition colours and that the view
 * then paints the converting clause with them. The first test looks at the stored entries alone.
 * The second sends a real input method event through compose() and reads the formats back with
 * shownAt(), so it covers the path from the entries to the displayed text.
 */
#include "platform/widgets/CompositionColors.h"
#include "platform/widgets/RichTextView.h"
#include "settings/ImeColor.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

// A composition "かんじ" whose middle character is the clause the input method converts.
void compose(RichTextView& view)
{
    QTextCharFormat typed;
    typed.setFontUnderline(true);
    QTextCharFormat converting;
    converting.setBackground(QColor(0, 0, 255));
    converting.setForeground(QColor(255, 255, 255));
    // Start and length count characters of the composition itself, so 1, 1 is the "ん" wherever the
    // cursor stands in the view.
    QList<QInputMethodEvent::Attribute> attributes{
        {QInputMethodEvent::TextFormat, 0, 1, typed},
        {QInputMethodEvent::TextFormat, 1, 1, converting},
        {QInputMethodEvent::TextFormat, 2, 1, typed},
    };
    QInputMethodEvent event(QStringLiteral("かんじ"), attributes);
    QCoreApplication::sendEvent(&view, &event);
}

// The format the view shows at a position of the composition.
QTextCharFormat shownAt(const RichTextView& view, int position)
{
    // Composition text never enters the document, so its formats are found in the block's layout.
    // Ranges are half open: with start 3 and length 1, position 3 matches and position 4 belongs
    // to the next range.
    for (const QTextLayout::FormatRange& r : view.textCursor().block().layout()->formats())
        if (r.start <= position && position < r.start + r.length)
            return r.format;
    return {};
}

TEST(ImeColor, ChangesTheConvertingEntryColoursOnly)
{
    RichTextView view;
    CompositionColors& colors = CompositionColors::of(view);
    // All values differ, so an entry that was swapped, shifted or partly overwritten fails the
    // comparison. In entry 1 the third value, 4, has to survive the colour change.
    const CompositionColors::Entries before{{{0x010203, 0x040506, 1}, {0x0A0B0C, 0x0D0E0F, 4}, {0x111213, 0x141516, 2},
                                             {0x212223, 0x242526, 8}}};
    colors.set(before);
    Set_IME_Color(colors);
    const CompositionColors::Entries after = colors.get();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], (COMPCOLOR{0x000000, 0xFFFFFF, 4}));
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[3], before[3]);
    EXPECT_EQ(&CompositionColors::of(view), &colors) << "one set of entries per view";
}

TEST(ImeColor, ConvertingClauseShowsBlackOnWhite)
{
    struct Case {
        const char* what;
        bool set;
        QColor text;
        QColor background;
    };
    const Case cases[] = {
        {"before the call the input method's colours show", false, QColor(255, 255, 255), QColor(0, 0, 255)},
        {"after the call", true, QColor(0, 0, 0), QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // A new view for each case keeps colours set in one case out of the next.
        RichTextView view;
        view.setText(QStringLiteral("入力:"));
        view.moveCursor(QTextCursor::End);
        if (c.set)
            Set_IME_Color(CompositionColors::of(view));
        compose(view);
        // The cursor stays at 3, behind the three characters of "入力:", while composing. The
        // composition starts there, so its middle character is at 3 + 1 = 4.
        const int clause = view.textCursor().positionInBlock() + 1;
        const QTextCharFormat f = shownAt(view, clause);
        EXPECT_EQ(f.foreground().color(), c.text) << c.what;
        EXPECT_EQ(f.background().color(), c.background) << c.what;
        EXPECT_TRUE(shownAt(view, clause - 1).fontUnderline()) << c.what;
    }
}

} // namespace
