/*
 * Checks message boxes in two modes that share static state: scripted, where answers come from a
 * queue, and shown, where a presenter opens real dialogs. Both modes record the boxes in a
 * history, and clear() returns that state to its start between tests.
 */
#include "platform/MessageBox.h"
#include "platform/widgets/MessageBoxDialog.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace velkari;

TEST(MessageBox, ScriptedBoxesTakeQueuedAnswersThenTheirFirstButton)
{
    MessageBox::clear();
    // Cancel is not the first button, so getting it back proves that the queue was used. The
    // second box finds the queue empty and answers Ok.
    MessageBox::queueAnswer(MessageBox::Cancel);
    EXPECT_EQ(MessageBox::show(QStringLiteral("よろしいですか？"), MessageBox::OkCancel | MessageBox::Exclamation,
                               QStringLiteral("title")),
              MessageBox::Cancel);
    EXPECT_EQ(MessageBox::show(QStringLiteral("二つ目"), MessageBox::OkCancel, QStringLiteral("t")), MessageBox::Ok);
    ASSERT_EQ(MessageBox::history().size(), 2);
    EXPECT_EQ(MessageBox::history().at(0).text, QStringLiteral("よろしいですか？"));
    EXPECT_EQ(MessageBox::history().at(0).style, MessageBox::OkCancel | MessageBox::Exclamation);
    EXPECT_EQ(MessageBox::history().at(0).caption, QStringLiteral("title"));
    MessageBox::clear();
    EXPECT_TRUE(MessageBox::history().isEmpty());
}

TEST(MessageBox, ADismissalClosesTheBoxOnShowAndAnswersEveryLaterOneAtOnce)
{
    MessageBox::clear();
    showMessageBoxesAsDialogs();
    MessageBox::setScripted(false);
    // show() blocks in the dialog's own event loop, so the dismissal has to come from a timer that
    // fires inside it.
    QTimer::singleShot(50, [] { MessageBox::dismissAll(); });
    const int shown = MessageBox::show(QStringLiteral("ダイアグを消去します"), MessageBox::OkCancel, QStringLiteral("t"));
    const int later = MessageBox::show(QStringLiteral("デバイスが見つかりません。"), MessageBox::YesNo, QStringLiteral("t"));
    const int ok = MessageBox::show(QStringLiteral("保存できませんでした"), MessageBox::OkOnly, QStringLiteral("t"));
    // The mode and the presenter outlive this test, so they are put back before the checks.
    MessageBox::setScripted(true);
    MessageBox::setPresenter({});
    EXPECT_EQ(shown, MessageBox::Cancel);
    EXPECT_EQ(later, MessageBox::No);
    EXPECT_EQ(ok, MessageBox::Ok);
    EXPECT_EQ(MessageBox::history().size(), 3);
    MessageBox::clear();
    EXPECT_EQ(MessageBox::show(QStringLiteral("次"), MessageBox::OkCancel, QStringLiteral("t")), MessageBox::Ok)
        << "clearing ends the dismissal";
}
