/*
 * Wraps event delivery in a catch-all that turns an exception into a message box and a log line.
 * Events sent from inside a handler pass through notify too, so a failure ends at the innermost
 * delivery.
 */
#include "platform/widgets/ReportingApplication.h"

#include "platform/MessageBox.h"

#include <QtDebug>

#include <exception>

namespace velkari {
namespace {

// Rethrowing recovers the exception's type; whatever does not derive from std::exception gets a
// fixed text.
QString describe(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("不明なエラー");
    }
}

} // namespace

bool deliverReportingFailures(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (...) {
        // std::current_exception holds the failure only while this handler runs.
        const QString text = QStringLiteral("予期しないエラーが発生しました。\r\n") + describe(std::current_exception());
        qCritical().noquote() << text;
        MessageBox::show(text, MessageBox::OkOnly | MessageBox::Critical, QStringLiteral("Velkari"));
        return false;
    }
}

bool ReportingApplication::notify(QObject* receiver, QEvent* event)
{
    return deliverReportingFailures([&] { return QApplication::notify(receiver, event); });
}

} // namespace velkari
