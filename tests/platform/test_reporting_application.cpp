/*
 * Checks the wrapper around event delivery. An exception that escapes is turned into one critical
 * message box and the answer false, while a normal answer passes through without a box. The
 * scripted message box history shows what the user would have seen.
 */
#include "platform/MessageBox.h"
#include "platform/widgets/ReportingApplication.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velkari;

namespace {

TEST(ReportingApplication, AFailureNoStepCaughtIsReportedInABoxAndTheProgramGoesOn)
{
    struct Case {
        const char* what;
        // The throwing lambdas in the table spell out their bool result, because a body that only
        // throws would be deduced as void and not fit this type.
        std::function<bool()> deliver;
        QString shown;
    };
    const Case cases[] = {
        {"a standard failure", []() -> bool { throw std::out_of_range("index 7 of 6"); },
         QStringLiteral("予期しないエラーが発生しました。\r\nindex 7 of 6")},
        {"a failure of unknown kind", []() -> bool { throw 1; },
         QStringLiteral("予期しないエラーが発生しました。\r\n不明なエラー")},
    };
    for (const Case& c : cases) {
        MessageBox::clear();
        EXPECT_FALSE(deliverReportingFailures(c.deliver)) << c.what;
        ASSERT_EQ(MessageBox::history().size(), 1) << c.what;
        EXPECT_EQ(MessageBox::history()[0].text, c.shown) << c.what;
        EXPECT_EQ(MessageBox::history()[0].style, MessageBox::OkOnly | MessageBox::Critical) << c.what;
    }
}

TEST(ReportingApplication, ADeliveryThatSucceedsPassesItsAnswerOn)
{
    MessageBox::clear();
    EXPECT_TRUE(deliverReportingFailures([] { return true; }));
    // A plain false is an answer and not a failure, so no box may appear for it.
    EXPECT_FALSE(deliverReportingFailures([] { return false; }));
    EXPECT_TRUE(MessageBox::history().isEmpty());
}

} // namespace
