#pragma once
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace velkari {

// Turns SIGTERM, SIGHUP and SIGINT into a call on the thread that created this object, through
// its event loop, so a signalled program can shut down as if its window were closed.
// One instance at a time; the previous handlers come back when it goes.
class TerminationSignals : public QObject {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe or a handler could not be set up (the signals then keep their defaults).
    bool installed() const { return installed_; }

private:
    void readSignals();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};

} // namespace velkari
