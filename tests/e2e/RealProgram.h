#pragma once
#include "RoadFixture.h"

#include <QProcess>
#include <QString>

#include <functional>

// The real program run as its own process, from a copy in the test's folder.
namespace velkari::test::real {

// Copies the built program and its alarm sound into the test's folder, which becomes its program folder.
bool copyProgramInto(const RoadTest& test);
// Passes of the event loop until done() holds; false when the time ran out first.
bool waitFor(const std::function<bool()>& done, int timeoutMs);
// True once the adapter has heard nothing new for that long.
bool waitForQuiet(const sim::Elm327Sim& sim, int quietMs);

// Sends the termination signal to the program while it runs.
void terminate(const QProcess& process);

// A start that ends in a box: what it wrote on standard error before the box, whether the box
// waited for its answer, and how the program ended at the termination signal sent to it then.
struct RefusedStart {
    bool started = false;
    bool said = false;
    bool waiting = false;
    bool finished = false;
    QString standardError;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = 0;
};
RefusedStart runRefusedStart(const QString& program);

} // namespace velkari::test::real
