#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace velkari;

TEST(MessageBox, ScriptedBoxesTakeQueuedAnswersThenTheirFirstButton)
{
    MessageBox::clear();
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
