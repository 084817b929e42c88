// Scrolling the view to its end, also when asked before the view was first shown (start-up).
#include "platform/EventPump.h"
#include "platform/widgets/RichTextView.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QString>

#include <gtest/gtest.h>

using namespace velkari;

namespace {

QString lines(int n)
{
    QString text;
    for (int k = 0; k < n; ++k)
        text += QStringLiteral("12:00:%1 P0133\r\n").arg(k);
    return text;
}

// Passes of the event loop until the view's scroll range is set, or the time is up.
void settle(const RichTextView& view)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2000) {
        EventPump::pass(50);
        if (view.verticalScrollBar()->maximum() > 0 && clock.elapsed() > 200)
            return;
    }
}

TEST(ViewScroll, AViewAskedBeforeItWasShownShowsItsEndOnceShown)
{
    RichTextView view;
    view.resize(340, 200);
    view.setText(lines(300));
    view.scrollToEnd();
    view.show();
    settle(view);
    const QScrollBar* bar = view.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(ViewScroll, AShownViewScrollsToItsEndAtOnceAndKeepsWhereTheUserScrolledWhenShownAgain)
{
    RichTextView view;
    view.resize(340, 200);
    view.setText(lines(300));
    view.show();
    settle(view);
    view.scrollToEnd();
    QScrollBar* bar = view.verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(0);
    view.hide();
    view.show();
    settle(view);
    EXPECT_EQ(bar->value(), 0) << "no output came while it was hidden";
}

} // namespace
