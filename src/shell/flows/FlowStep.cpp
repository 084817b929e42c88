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

bool isProgramFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SerialControl::Failure&) {
        return true;
    } catch (const ExchangeFailure&) {
        return true;
    } catch (const CompanionLibrary::Unavailable&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

QString stepFailureText(const QString& step, const QString& detail)
{
    QString text = QStringLiteral("実行時エラー（") + step + QStringLiteral("）");
    if (!detail.isEmpty())
        text += QStringLiteral("：") + detail;
    return text;
}

QString failureDetail(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const SerialControl::Failure& f) {
        return numbered(f, f.number);
    } catch (const ExchangeFailure& f) {
        return numbered(f, f.number);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QString();
    }
}

void runSkippableStep(const char* step, const std::function<void()>& action, const FailureReport& report)
{
    try {
        action();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (!isProgramFailure(failure))
            throw;
        report(stepFailureText(QString::fromUtf8(step), failureDetail(failure)));
    }
}

} // namespace velkari
