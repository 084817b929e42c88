#pragma once
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace velkari {

// One worker beside the window thread that runs file writes in the order they were handed over,
// so a log buffer of any size never holds up the window. What a write has to tell comes back to
// the window thread through its event loop. Without an event loop the writes run at once.
class BackgroundWriter {
public:
    BackgroundWriter();
    ~BackgroundWriter(); // waits for the writes handed over: a log being written is never cut off

    // Runs work on the worker, then done on the window thread. The work owns all it writes and
    // releases it there, so nothing of a buffer is freed on the window thread.
    void hand(std::function<void()> work, std::function<void()> done = {});
    // Handed over and not yet done.
    bool busy() const { return pending_ > 0; }
    // Until every write is done and its done has run; the window keeps processing its events.
    void awaitIdle();
    // Blocks until the worker has finished every write (the done parts run later, from the event loop).
    void waitForIdle();

private:
    QThreadPool pool_;
    std::unique_ptr<QObject> windowSide_; // receives the done parts on the window thread
    int pending_ = 0;
};

} // namespace velkari
