/*
 * Turns an exception caught in a named step into a status text and decides whether the flow may go
 * on. The stored exception is rethrown to learn its kind; runSkippableStep then reports it or
 * passes it on, while stepFailureText takes just the text and accepts any kind.
 */
#include "shell/flows/FlowStep.h"

#include "adapter/Exchange.h"
#include "platform/CompanionLibrary.h"
#include "platform/SerialControl.h"

namespace velkari {
namespace {

QString numbered(const std::exception& failure, int number)
{
    return QString::fromUtf8(failure.what()) + QStringLiteral(" (") + QString::number(number) + u')';
}

struct Classified {
    bool programKind; // the serial port, an exchange's evaluation or the companion library
    QString detail;   // its text, with its number for the numbered kinds; empty for an unknown kind
};

Classified classify(const std::exception_ptr& failure)
{
    // Handlers are tried in order, so std::exception has to follow the program's kinds; placed
    // first, it would catch the port and exchange failures and mark them as faults.
    try {
        std::rethrow_exception(failure);
    } catch (const SerialControl::Failure& f) {
        return {true, numbered(f, f.number)};
    } catch (const ExchangeFailure& f) {
        return {true, numbered(f, f.number)};
    } catch (const CompanionLibrary::Unavailable& f) {
        return {true, QString::fromUtf8(f.what())};
    } catch (const std::exception& e) {
        return {false, QString::fromUtf8(e.what())};
    } catch (...) {
        return {false, QString()};
    }
}

QString failureText(const char* step, const QString& detail)
{
    QString text = QStringLiteral("実行時エラー（") + QString::fromUtf8(step) + QStringLiteral("）");
    if (!detail.isEmpty())
        text += QStringLiteral("：") + detail;
    return text;
}

} // namespace

QString stepFailureText(const char* step, const std::exception_ptr& failure)
{
    return failureText(step, classify(failure).detail);
}

void runSkippableStep(const char* step, const std::function<void()>& action, const FailureReport& report)
{
    try {
        action();
    } catch (...) {
        const Classified failure = classify(std::current_exception());
        // The bare throw passes the original exception on unchanged, without a report.
        if (!failure.programKind)
            throw;
        report(failureText(step, failure.detail));
    }
}

} // namespace velkari
