/*
 * Runs the program as a child process and follows it by polling. waitFor() turns the test's own
 * event loop in 50 ms passes until a condition holds, and waitForQuiet() and runRefusedStart()
 * hand it their conditions. A refused start is taken in order: start, wait for the message, send
 * SIGTERM, then read the exit.
 */
#include "RealProgram.h"

#include "platform/EventPump.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <csignal>

namespace velkari::test::real {

bool copyProgramInto(const RoadTest& test)
{
    const QString alarm = QDir(builtProgramFolder()).filePath(QStringLiteral("alarm.wav"));
    if (QFileInfo::exists(alarm))
        QFile::copy(alarm, test.fileInFolder(QStringLiteral("alarm.wav")));
    return QFile::copy(QStringLiteral(VELKARI_PROGRAM), test.fileInFolder(QStringLiteral("velkari")));
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        EventPump::pass(50);
    }
    return true;
}

bool waitForQuiet(const sim::Elm327Sim& sim, int quietMs)
{
    QElapsedTimer quiet;
    // No count equals -1, so the first pass starts the clock; every later change of the count
    // starts it again.
    qint64 heard = -1;
    return waitFor([&] {
        if (sim.receivedCount() != heard) {
            heard = sim.receivedCount();
            quiet.start();
        }
        return quiet.elapsed() > quietMs;
    }, 30000);
}

void terminate(const QProcess& process)
{
    // A process that has gone has no number: a signal to 0 would reach the whole test's group.
    if (const qint64 pid = process.processId(); pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
}

RefusedStart runRefusedStart(const QString& program)
{
    RefusedStart run;
    QProcess process;
    process.start(program, {});
    run.started = process.waitForStarted(10000);
    QByteArray standardError;
    // Standard error can arrive in pieces, so each pass adds to the earlier ones and searches the
    // whole.
    run.said = waitFor([&] {
        standardError += process.readAllStandardError();
        return standardError.contains("velkari: ");
    }, 30000);
    // The box waits for its OK: the program is still there, not gone without a word.
    run.waiting = process.state() == QProcess::Running;
    terminate(process);
    run.finished = process.waitForFinished(30000);
    // Picks up what was written after the last pass of the wait.
    standardError += process.readAllStandardError();
    run.standardError = QString::fromLocal8Bit(standardError);
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    return run;
}

} // namespace velkari::test::real
