/*
 * Command lines read from the master end of a pseudo-terminal become timed replies on a thread of
 * the simulator's own. Each line is recorded and checked against the faults and scripted replies
 * set for it before it goes to adapterReply. The resulting bytes wait in pending_ until they are
 * due, then in unsent_ until the terminal takes them. The caller's threads share the SimState with
 * that thread under the worker's lock, while closing the terminal is handed over by a blocking
 * call. The worker has to be started on its thread before it reads anything, and closed there
 * before the thread ends.
 */
#include "Elm327Sim.h"

#include "ElmAdapter.h"

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <pthread.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace velkari::sim {

// Lives on the simulator's thread: reads the pseudo-terminal, answers, writes with the timing asked.
class SimWorker : public QObject {
public:
    // Used under the lock only: by answer on the simulator's thread, by configure and the getters
    // on the caller's.
    SimState state;
    // Not recursive: a method that takes it, such as noteWhetherAllWritten, must be called with it
    // free.
    mutable QMutex lock;
    // Under the lock: true while no reply waits to be written; `written` wakes its waiters.
    bool allWritten = true;
    mutable QWaitCondition written;
    // Set in the constructor before the thread runs and not changed afterwards, so slavePath reads
    // it without the lock. Empty when openpty failed.
    QString slave;
    clockid_t cpuClock = CLOCK_THREAD_CPUTIME_ID;

    SimWorker()
    {
        char name[256] = {};
        if (openpty(&master_, &slaveFd_, name, nullptr, nullptr) != 0) {
            master_ = slaveFd_ = -1;
            return;
        }
        // Raw from the start, so nothing is echoed by the terminal itself.
        termios raw{};
        tcgetattr(slaveFd_, &raw);
        cfmakeraw(&raw);
        tcsetattr(slaveFd_, TCSANOW, &raw);
        // readInput reads until nothing is left and sendUnsent writes until the terminal is full;
        // on a blocking descriptor either loop would hold up the whole thread.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        // A program the test starts must not hold the terminal open: a vanished port would stay.
        fcntl(master_, F_SETFD, FD_CLOEXEC);
        fcntl(slaveFd_, F_SETFD, FD_CLOEXEC);
        slave = QString::fromLocal8Bit(name);
    }

    ~SimWorker() override { closeTerminal(); }

    // Called on the simulator's thread once it runs.
    void start()
    {
        // Must run on the simulator's thread, because pthread_self names the calling one.
        // cpuSeconds later reads this clock from other threads.
        pthread_getcpuclockid(pthread_self(), &cpuClock);
        if (master_ < 0)
            return;
        // Notifiers and timers depend on the event loop of the thread they are created on, so they
        // are made here and not in the constructor.
        notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { readInput(); });
        // A reply larger than the terminal holds goes out as the program reads; nothing is dropped.
        writable_ = new QSocketNotifier(master_, QSocketNotifier::Write, this);
        // On only while unsent_ holds bytes: a terminal with room is always writable, and the
        // notifier would fire without end.
        writable_->setEnabled(false);
        connect(writable_, &QSocketNotifier::activated, this, [this] { sendUnsent(); });
        timer_ = new QTimer(this);
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
        connect(timer_, &QTimer::timeout, this, [this] { writeDue(); });
    }

    // Runs on vanish, at a due vanishing and twice at the end of the simulator's life. Pointers
    // are nulled and descriptors set to -1, so a repeated call closes nothing a second time. The
    // lock must be free.
    void closeTerminal()
    {
        if (notifier_) {
            notifier_->setEnabled(false);
            // The call can come from inside this notifier's own signal (readInput, answer,
            // schedule, writeDue), so it must not be deleted on the spot.
            notifier_->deleteLater();
            notifier_ = nullptr;
        }
        if (writable_) {
            writable_->setEnabled(false);
            writable_->deleteLater();
            writable_ = nullptr;
        }
        unsent_.clear();
        if (timer_)
            timer_->stop();
        pending_.clear();
        // Dropped replies count as written, so a thread blocked in waitUntilWritten wakes now
        // instead of sitting out its timeout.
        noteWhetherAllWritten();
        if (master_ >= 0)
            ::close(master_);
        if (slaveFd_ >= 0)
            ::close(slaveFd_);
        master_ = slaveFd_ = -1;
    }

private:
    // One piece of a reply, due at a time in milliseconds since the epoch. With vanish set, the
    // terminal is closed at that time and bytes is not used.
    struct Write {
        qint64 due;
        QByteArray bytes;
        bool vanish = false;
    };

    // Drains the terminal first, then answers each complete line. A part without its carriage
    // return stays in input_: "01" followed later by "0C\r" gives the single line "010C".
    void readInput()
    {
        char buffer[512];
        for (;;) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) {
                input_.append(buffer, static_cast<int>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        for (int cr = input_.indexOf('\r'); cr >= 0; cr = input_.indexOf('\r')) {
            // After a "\r\n" ending the line feed stands at the front of the next line, so it is
            // taken out here.
            const QString line = QString::fromLatin1(input_.left(cr)).remove(QLatin1Char('\n'));
            input_.remove(0, cr + 1);
            answer(line);
        }
    }

    // Called without the lock held, after the queues changed on this thread.
    void noteWhetherAllWritten()
    {
        QMutexLocker guard(&lock);
        allWritten = pending_.isEmpty() && unsent_.isEmpty();
        if (allWritten)
            written.wakeAll();
    }

    // Records the line even when it stays unanswered, then queues the reply. The lock is held from
    // the recording to the last queued piece, so whoever sees the new receivedCount also sees
    // allWritten already false if a reply was queued.
    void answer(const QString& line)
    {
        QMutexLocker guard(&lock);
        state.received.append(line);
        ++state.receivedCount;
        if (state.received.size() > SimState::ReceivedKept)
            state.received.removeFirst();
        const QString key = normalisedCommand(line);
        // True at the arrival of the command that a count of arrivals waits for.
        const auto arrivalDue = [&key](QMap<QString, int>& arrivalsLeft) {
            // With a count of 2 the first arrival lowers it to 1 and reports false; the second
            // lowers it to 0, removes the entry and reports true, so it happens once.
            const auto left = arrivalsLeft.find(key);
            if (left == arrivalsLeft.end() || --*left > 0)
                return false;
            arrivalsLeft.erase(left);
            return true;
        };
        if (arrivalDue(state.silentFrom))
            state.silent = true;
        if (state.silent)
            return;
        // Counting from the last queued piece keeps replies in order when commands arrive faster
        // than they are answered. With lastDue_ 20 ms ahead and a latency of 50 ms, this reply
        // starts in 70 ms.
        qint64 at = std::max(QDateTime::currentMSecsSinceEpoch(), lastDue_) + state.latencyMs;
        const auto queueInChunks = [&](const QByteArray& text) {
            // Ten bytes in chunks of 4 with a gap of 20 ms go out as 4, 4 and 2 bytes at 0, 20 and
            // 40 ms. An empty text queues nothing.
            const int size = state.chunkSize > 0 ? state.chunkSize : static_cast<int>(text.size());
            for (int offset = 0; offset < text.size(); offset += size, at += state.chunkGapMs)
                queue(at, text.mid(offset, size));
        };
        // The first match wins: a voltage dip goes before a vanishing, a vanishing before a
        // scripted reply, and the simulated adapter answers what remains.
        if (arrivalDue(state.lowVoltageResetOn)) {
            queueInChunks(lowVoltageReset(state, line).toLatin1());
        } else if (state.vanishOn.contains(key)) {
            queue(at, state.vanishOn.value(key).toLatin1());
            // Appended directly, since the queue call above has already cleared allWritten. The 20
            // ms give the program time to read the text before the port goes.
            pending_.append({at + 20, {}, true});
        } else if (state.scripted.contains(key)) {
            // A copy, so that removing a one-time entry below leaves the segments to be queued.
            const ScriptedReply reply = state.scripted.value(key);
            if (reply.once)
                state.scripted.remove(key);
            for (const QString& segment : reply.segments) {
                queue(at, segment.toLatin1());
                at += reply.gapMs;
            }
        } else {
            queueInChunks(adapterReply(state, line).toLatin1());
        }
        guard.unlock(); // the writes take the lock to note when all is written
        schedule();
    }

    // Called with the lock held, from answer.
    void queue(qint64 due, const QByteArray& bytes)
    {
        pending_.append({due, bytes});
        lastDue_ = due;
        allWritten = false;
    }

    // Arms the timer for the first entry, or writes at once when that is already due. Starting the
    // single-shot timer again replaces its earlier time. The lock must be free, as writeDue ends
    // up taking it.
    void schedule()
    {
        if (pending_.isEmpty())
            return;
        const qint64 wait = std::max<qint64>(0, pending_.first().due - QDateTime::currentMSecsSinceEpoch());
        if (wait == 0)
            writeDue();
        else
            timer_->start(static_cast<int>(wait));
    }

    void writeDue()
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Entries are in order of due time, so the first one not yet due ends the round.
        while (!pending_.isEmpty() && pending_.first().due <= now) {
            const Write w = pending_.takeFirst();
            if (w.vanish) {
                sendUnsent(); // the text before the vanishing goes out first
                closeTerminal();
                return;
            }
            unsent_ += w.bytes;
        }
        sendUnsent();
        schedule();
    }

    // Writes what the terminal takes now; the rest waits for room, in order, ahead of later replies.
    void sendUnsent()
    {
        // A write may take only part: of 100 bytes the terminal may accept 60, and the other 40
        // stay at the front until the write notifier reports room.
        while (master_ >= 0 && !unsent_.isEmpty()) {
            const ssize_t n = ::write(master_, unsent_.constData(), static_cast<size_t>(unsent_.size()));
            if (n > 0) {
                unsent_.remove(0, static_cast<qsizetype>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                    unsent_.clear(); // the terminal is gone: nobody will read it
                break;
            }
        }
        if (writable_)
            writable_->setEnabled(master_ >= 0 && !unsent_.isEmpty());
        noteWhetherAllWritten();
    }

    int master_ = -1;
    // Held open although the simulator does not read from it: on Linux the master end reports an
    // error while nobody has the other end open, as before the program connects or between two
    // connections.
    int slaveFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QSocketNotifier* writable_ = nullptr;
    QTimer* timer_ = nullptr;
    QByteArray input_;
    QByteArray unsent_;
    // Replies not yet due, while unsent_ holds those due but not yet taken by the terminal.
    QList<Write> pending_;
    qint64 lastDue_ = 0;
};

Elm327Sim::Elm327Sim() : worker_(std::make_unique<SimWorker>()), thread_(std::make_unique<QThread>())
{
    worker_->moveToThread(thread_.get());
    thread_->start();
    // Blocks until start has run, so the notifiers and the CPU clock are in place when the
    // constructor returns.
    QMetaObject::invokeMethod(worker_.get(), [w = worker_.get()] { w->start(); }, Qt::BlockingQueuedConnection);
}

Elm327Sim::~Elm327Sim()
{
    // An object can be moved only from the thread it lives on, so the worker closes the terminal
    // and moves itself away here. The thread can then end, and the worker is deleted after it with
    // the other members.
    QMetaObject::invokeMethod(worker_.get(), [w = worker_.get()] {
        w->closeTerminal();
        w->moveToThread(QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr);
    }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

QString Elm327Sim::slavePath() const
{
    return worker_->slave;
}

bool Elm327Sim::linkComPort(int n, const QString& folder) const
{
    const QString base = folder.isEmpty() ? ProgramFolder::path() : folder;
    if (base.isEmpty() || slavePath().isEmpty() || !QDir(base).mkpath(QStringLiteral("ports")))
        return false;
    const QString link = base + QStringLiteral("/ports/COM%1").arg(n);
    // QFile::link does not replace an existing name, so a link left by an earlier simulator has to
    // go first. This removes the link, not the device behind it.
    QFile::remove(link);
    return QFile::link(slavePath(), link);
}

// The change runs on the caller's thread with the lock held. Calling state, received or another
// setter from inside it would deadlock.
void Elm327Sim::configure(const std::function<void(SimState&)>& change)
{
    QMutexLocker guard(&worker_->lock);
    change(worker_->state);
}

SimState Elm327Sim::state() const
{
    QMutexLocker guard(&worker_->lock);
    return worker_->state;
}

void Elm327Sim::setVehicleProtocol(int protocol)
{
    configure([protocol](SimState& s) { s.vehicleProtocol = protocol; });
}

// Forgets the protocol found and the bus start, as AT SP does, so the next request searches or
// starts the bus anew.
void Elm327Sim::setAdapterProtocol(int protocol)
{
    configure([protocol](SimState& s) {
        s.protocolSetting = protocol;
        s.activeProtocol = 0;
        s.busInitDone = false;
    });
}

void Elm327Sim::setLatency(int ms)
{
    configure([ms](SimState& s) { s.latencyMs = ms; });
}

void Elm327Sim::setChunking(int bytes, int gapMs)
{
    configure([bytes, gapMs](SimState& s) {
        s.chunkSize = bytes;
        s.chunkGapMs = gapMs;
    });
}

// Passing false also ends a silence begun by fallSilentOn.
void Elm327Sim::setSilent(bool silent)
{
    configure([silent](SimState& s) { s.silent = silent; });
}

void Elm327Sim::script(const QString& command, const QStringList& segments, int gapMs, bool once)
{
    // Stored under the normalised form that answer looks up, so "01 0c" and "010C" are the same
    // command.
    configure([&](SimState& s) { s.scripted.insert(normalisedCommand(command), ScriptedReply{segments, gapMs, once}); });
}

void Elm327Sim::vanishOn(const QString& command, const QString& textBefore)
{
    configure([&](SimState& s) { s.vanishOn.insert(normalisedCommand(command), textBefore); });
}

void Elm327Sim::fallSilentOn(const QString& command, int arrival)
{
    configure([&](SimState& s) { s.silentFrom.insert(normalisedCommand(command), arrival); });
}

void Elm327Sim::lowVoltageResetOn(const QString& command, int arrival)
{
    configure([&](SimState& s) { s.lowVoltageResetOn.insert(normalisedCommand(command), arrival); });
}

void Elm327Sim::vanish()
{
    // Blocking, so the port is closed when this returns. It would deadlock on the simulator's own
    // thread.
    QMetaObject::invokeMethod(worker_.get(), [w = worker_.get()] { w->closeTerminal(); }, Qt::BlockingQueuedConnection);
}

bool Elm327Sim::waitUntilWritten(int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker guard(&worker_->lock);
    // Woken waits check the flag again, and the one deadline covers them all. A command still
    // unread in the terminal has not cleared the flag yet; receivedCount tells whether it has
    // arrived.
    while (!worker_->allWritten) {
        if (!worker_->written.wait(&worker_->lock, deadline))
            return worker_->allWritten;
    }
    return true;
}

QStringList Elm327Sim::received() const
{
    QMutexLocker guard(&worker_->lock);
    return worker_->state.received;
}

qint64 Elm327Sim::receivedCount() const
{
    QMutexLocker guard(&worker_->lock);
    return worker_->state.receivedCount;
}

// Empties the list only; receivedCount goes on counting.
void Elm327Sim::clearReceived()
{
    configure([](SimState& s) { s.received.clear(); });
}

double Elm327Sim::cpuSeconds() const
{
    timespec ts{};
    if (clock_gettime(worker_->cpuClock, &ts) != 0)
        return 0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Replaces all units of the state but leaves the adapter's settings alone. The moving values are
// computed at each request from the seconds since this call.
void applyDemoVehicle(SimState& state)
{
    state.vehicleProtocol = 6;
    Ecu engine;
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    auto phase = [start] { return static_cast<double>(QDateTime::currentMSecsSinceEpoch() - start) / 1000.0; };
    engine.live = {
        {0x01, QByteArray::fromHex("82076504")}, // lamp and count follow the stored codes
        {0x03, QByteArray::fromHex("0200")},
        {0x04, QByteArray::fromHex("40")},
        {0x05, QByteArray::fromHex("7B")},
        {0x0B, QByteArray::fromHex("21")},
        {0x0E, QByteArray::fromHex("8C")},
        {0x0F, QByteArray::fromHex("46")},
        {0x11, QByteArray::fromHex("30")},
        {0x14, QByteArray::fromHex("5AFF")},
        {0x2F, QByteArray::fromHex("A0")},
        {0x33, QByteArray::fromHex("65")},
    };
    engine.liveSource[0x0C] = [phase] {
        // Swings between 900 and 2700, sent in quarters as two bytes, high byte first: 1800 * 4 =
        // 7200 = 0x1C20 goes out as 1C 20.
        const int rpm4 = static_cast<int>((1800 + 900 * std::sin(phase())) * 4);
        return QByteArray().append(char(rpm4 >> 8)).append(char(rpm4 & 0xFF));
    };
    engine.liveSource[0x0D] = [phase] { return QByteArray(1, char(static_cast<int>(50 + 30 * std::sin(phase() / 3)))); };
    engine.stored = {0x0133, 0x0300};
    engine.pending = {0x0171};
    engine.statusFollowsCodes = true;
    state.ecus = {engine};
}

// Call it after applyDemoVehicle: the shared values are copied from the first unit, and
// applyDemoVehicle would replace the list again.
void addDemoTransmission(SimState& state)
{
    Ecu transmission;
    transmission.live[0x01] = QByteArray(4, '\0');
    transmission.statusFollowsCodes = true; // no codes of its own
    transmission.live[0x1C] = QByteArray::fromHex("03");   // OBD and OBD-II
    transmission.live[0x21] = QByteArray::fromHex("0000"); // no distance with the lamp on
    // Both units read the same sensors, so a program taking either unit's answer sees one value.
    if (!state.ecus.isEmpty()) {
        // A reference into the list, used only before the append below, which may move the
        // elements.
        const Ecu& engine = state.ecus[0];
        for (int pid : {0x04, 0x05, 0x0C, 0x0D, 0x11}) {
            // A moving value comes before a fixed one. The copied function keeps the engine's
            // start time, so both units swing together.
            if (engine.liveSource.contains(pid))
                transmission.liveSource[pid] = engine.liveSource.value(pid);
            else if (engine.live.contains(pid))
                transmission.live[pid] = engine.live.value(pid);
        }
    }
    state.ecus.append(transmission);
}

} // namespace velkari::sim
