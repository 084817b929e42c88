#pragma once
#include <QApplication>

#include <functional>

namespace velkari {

// Delivers one event; a failure that escapes it is reported in a box and on the error output,
// and the program goes on. Returns what the delivery returned, false after a failure.
bool deliverReportingFailures(const std::function<bool()>& deliver);

// The program's application: a failure that no step of the program caught ends at its top-level
// handler and is reported there, instead of unwinding through the event loop.
class ReportingApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace velkari
