/*
 * Carries signals out of handler context through a pipe: the handler writes the signal number as
 * one byte, and a QSocketNotifier lets readSignals drain the pipe in the event loop and call the
 * callback. The pipe and the saved handlers are global because a signal handler gets no object
 * pointer, so a second instance finds the pipe open and installs nothing.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace velkari {
namespace {

constexpr std::array<int, 3> HandledSignals{SIGTERM, SIGHUP, SIGINT};

// Written by the handler, read on the window thread; -1 while no instance is installed.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[HandledSignals.size()];

extern "C" void writeSignalToPipe(int signal)
{
    // Only async-signal-safe calls here; errno belongs to the interrupted code.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (g_pipe[1] >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    }
    errno = savedErrno;
}

void closePipe()
{
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);

    struct sigaction action {};
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed_ = true;
    // sigaction stands left of && so that it runs for the remaining signals even after one has
    // failed.
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        installed_ = ::sigaction(HandledSignals[i], &action, &g_previous[i]) == 0 && installed_;
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    // The old handlers return before the pipe closes, so no later signal writes to a closed
    // descriptor.
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        ::sigaction(HandledSignals[i], &g_previous[i], nullptr);
    delete notifier_;
    closePipe();
}

void TerminationSignals::readSignals()
{
    unsigned char byte = 0;
    // The pipe is non-blocking: once drained, read returns -1 and the loop ends instead of hanging
    // the event loop.
    while (::read(g_pipe[0], &byte, 1) == 1) {
        if (onSignal_)
            onSignal_(byte);
    }
}

} // namespace velkari
