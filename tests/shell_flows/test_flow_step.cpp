/*
 * Checks what runSkippableStep does with a step that throws. For the program's own failure types
 * it drops the rest of the step and hands one text, made of the step's name and the failure's
 * detail, to the report callback. Any other exception passes through to the caller with nothing
 * reported.
 */
#include "adapter/Exchange.h"
#include "platform/CompanionLibrary.h"
#include "platform/SerialControl.h"
#include "shell/flows/FlowStep.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace velkari;

namespace {

TEST(FlowStep, TheProgramsOwnFailuresSkipTheStepAndSayWhatAndWhere)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString detail;
    };
    // A port failure gives its text and its code in brackets, an exchange failure only a code, and
    // a missing library only its text.
    const Case cases[] = {
        {"a port failure", [] { throw SerialControl::Failure(SerialControl::PortAlreadyOpen, "port in use"); },
         QStringLiteral("port in use (8005)")},
        {"an evaluation's overflow", [] { throw ExchangeFailure(ExchangeFailure::Overflow); },
         QStringLiteral("exchange failure (6)")},
        {"a missing companion library", [] { throw CompanionLibrary::Unavailable("companion library not available"); },
         QStringLiteral("companion library not available")},
    };
    for (const Case& c : cases) {
        QStringList reports;
        bool restRan = false;
        runSkippableStep("デバイス検索", [&] {
            c.fail();
            // Reached only if the failure did not leave the step at once.
            restRan = true;
        }, [&](const QString& text) { reports << text; });
        EXPECT_FALSE(restRan) << c.what;
        ASSERT_EQ(reports.size(), 1) << c.what;
        EXPECT_EQ(reports[0], QStringLiteral("実行時エラー（デバイス検索）：") + c.detail) << c.what;
    }
}

TEST(FlowStep, AStepThatSucceedsReportsNothing)
{
    QStringList reports;
    bool ran = false;
    runSkippableStep("進捗表示", [&] { ran = true; }, [&](const QString& text) { reports << text; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(reports.isEmpty());
}

TEST(FlowStep, AFailureOfAnyOtherKindGoesOnUpUnreported)
{
    QStringList reports;
    EXPECT_THROW(runSkippableStep("グラフ表示", [] { throw std::logic_error("index out of range"); },
                                  [&](const QString& text) { reports << text; }),
                 std::logic_error);
    // An int has no std::exception base, so a catch-all handler that swallowed it would show up
    // here.
    EXPECT_THROW(runSkippableStep("グラフ表示", [] { throw 42; }, [&](const QString& text) { reports << text; }), int);
    EXPECT_TRUE(reports.isEmpty());
}

} // namespace
