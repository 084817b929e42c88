#pragma once
#include <QBasicTimer>
#include <QObject>

#include <chrono>

namespace velkari {

// The window thread's one deadline timer for its blocking passes, nested ones included. A pass
// needs a wake no later than its deadline; a timer already armed for a moment shortly before
// that serves it too, so back-to-back exchanges do not register a timer each. A wake that comes
// early only ends that pass, and the waiting loop passes again with its own deadline.
class DeadlineAlarm : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    // The alarm of the application's thread, made on first use and gone with the application.
    static DeadlineAlarm& forWindowThread();

    // Makes sure the thread wakes within `ms`, and not earlier than a quarter of it before then.
    void wakeWithin(int ms);
    // Whether a wake is armed, and for when (the latest moment the timer may fire before its pass).
    bool armed() const { return timer_.isActive(); }
    Clock::time_point armedFor() const { return armedFor_; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using QObject::QObject;

    QBasicTimer timer_;
    Clock::time_point armedFor_{};
};

} // namespace velkari
