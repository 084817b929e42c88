// Exchanges per second against the simulator with no added latency, and CPU time per exchange,
// beside a floor: a plain poll/read/write loop on the pseudo-terminal's descriptor sending the
// same command and reading to the prompt. Both the identification request and the mode-01
// request of the polling tick are timed.
#include "BenchSupport.h"
#include "adapter/COM_Event1.h"
#include "adapter/Mode01.h"
#include "core/ELM327_Info.h"
#include "platform/CompanionLibrary.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialControl.h"
#include "sim/Elm327Sim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {
using velkari::bench::threadCpuSeconds;

struct Rig {
    QTemporaryDir folder;
    velkari::sim::Elm327Sim sim;
    velkari::ELM327_Info device;

    Rig()
    {
        const QString lib = QString::fromLatin1(velkari::CompanionLibrary::FileName);
        QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(lib), QDir(folder.path()).filePath(lib));
        velkari::ProgramFolder::setOverride(folder.path());
        sim.configure([](velkari::sim::SimState& s) {
            velkari::sim::applyDemoVehicle(s);
            s.protocolSetting = 6;
            s.headers = true; // as the connect leaves a CAN adapter
        });
        sim.linkComPort(1, folder.path());
        device.Param_ALL_Clear();
        device.ELM327_Protocol_No = 6;
    }
};

Rig& rig()
{
    static Rig r;
    return r;
}

// Wall and CPU time of a run of exchanges.
struct Totals {
    double wall = 0, cpu = 0, count = 0;
    double perSecond() const { return wall > 0 ? count / wall : 0; }
    double cpuMicros() const { return count > 0 ? cpu / count * 1e6 : 0; }
    void add(const Totals& round)
    {
        wall += round.wall;
        cpu += round.cpu;
        count += round.count;
    }
};

constexpr int RoundSize = 100;

// One round of exchanges; nothing when one of them failed.
template <typename Once>
std::optional<Totals> timeRound(Once&& once)
{
    const double w0 = velkari::bench::wallSeconds(), c0 = threadCpuSeconds();
    for (int i = 0; i < RoundSize; ++i)
        if (!once())
            return std::nullopt;
    return Totals{velkari::bench::wallSeconds() - w0, threadCpuSeconds() - c0, RoundSize};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The summary lines, printed once Google Benchmark's output is complete.
std::vector<std::string>& summary()
{
    static std::vector<std::string> lines;
    return lines;
}

// The program's own layers: the serial control, the event pump and the exchange engine.
class ProgramPort {
public:
    ProgramPort()
    {
        comm.set_CommPort(1);
        comm.set_Settings(QStringLiteral("38400,n,8,1"));
        comm.set_PortOpen(true);
    }
    ~ProgramPort() { comm.set_PortOpen(false); }
    velkari::SerialControl comm;
};

// The floor: the same bytes through nothing but the descriptor.
class PlainLoop {
public:
    PlainLoop()
    {
        fd_ = ::open(rig().sim.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0)
            return;
        termios raw{};
        tcgetattr(fd_, &raw);
        cfmakeraw(&raw);
        cfsetspeed(&raw, B38400);
        tcsetattr(fd_, TCSANOW, &raw);
    }
    ~PlainLoop()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool roundTrip(const char* line)
    {
        const size_t length = std::strlen(line);
        if (fd_ < 0 || ::write(fd_, line, length) != static_cast<ssize_t>(length))
            return false;
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                return false;
            const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
            if (n < 0 && errno == EAGAIN)
                continue;
            if (n <= 0)
                return false;
            if (std::memchr(buffer_, '>', static_cast<size_t>(n)))
                return true;
        }
    }

private:
    int fd_ = -1;
    char buffer_[4096];
};

using ProgramExchange = bool (*)(velkari::SerialControl&);

// Program and plain loop in turn, a round each per iteration and the order changing from one
// iteration to the next, so both see the same machine; the ratios are the median of the rounds'
// ratios, which a busy machine disturbs far less than totals. The time column is the program's
// time per exchange. Goal: at least 0.9 of the loop's rate and at most twice its CPU time.
void compare(benchmark::State& state, const char* request, const char* line, ProgramExchange exchange)
{
    Totals program, floor;
    std::vector<double> rates, cpus;
    bool programFirst = false;
    for (auto _ : state) {
        std::optional<Totals> programRound, floorRound;
        auto runFloor = [&] {
            PlainLoop loop;
            floorRound = timeRound([&] { return loop.roundTrip(line); });
        };
        auto runProgram = [&] {
            ProgramPort port;
            programRound = timeRound([&] { return exchange(port.comm); });
        };
        if (programFirst) {
            runProgram();
            runFloor();
        } else {
            runFloor();
            runProgram();
        }
        programFirst = !programFirst;
        if (!programRound || !floorRound) {
            state.SkipWithError("an exchange failed");
            return;
        }
        program.add(*programRound);
        floor.add(*floorRound);
        rates.push_back(programRound->perSecond() / floorRound->perSecond());
        cpus.push_back(programRound->cpuMicros() / floorRound->cpuMicros());
        state.SetIterationTime(programRound->wall / RoundSize);
    }
    const double rate = median(rates), cpu = median(cpus);
    state.counters["program_per_s"] = program.perSecond();
    state.counters["loop_per_s"] = floor.perSecond();
    state.counters["program_cpu_us"] = program.cpuMicros();
    state.counters["loop_cpu_us"] = floor.cpuMicros();
    state.counters["rate_ratio"] = rate;
    state.counters["cpu_ratio"] = cpu;
    char text[400];
    std::snprintf(text, sizeof text,
                  "%-6s program %.0f/s, %.1f us CPU each; plain loop %.0f/s, %.1f us CPU each; "
                  "rate %.3f of the loop (goal >= 0.9: %s), CPU %.2f times the loop's (goal <= 2: %s)",
                  request, program.perSecond(), program.cpuMicros(), floor.perSecond(), floor.cpuMicros(), rate,
                  velkari::bench::verdict(rate >= 0.9), cpu, velkari::bench::verdict(cpu <= 2.0));
    summary().emplace_back(text);
}

void BM_Identification(benchmark::State& state)
{
    compare(state, "AT I", "AT I\r", [](velkari::SerialControl& comm) {
        return velkari::COM_Event1::Get_ELM327_Version(0, rig().device, comm) == 0;
    });
}
void BM_Mode01(benchmark::State& state)
{
    compare(state, "01 0C", "01 0C\r", [](velkari::SerialControl& comm) {
        return velkari::Request_ELM327_Mode01(0, QStringLiteral("0C"), rig().device, comm) == 0;
    });
}
BENCHMARK(BM_Identification)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mode01)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return velkari::bench::runBenchmarks<QCoreApplication>(argc, argv, [] { rig(); }, [] {
        for (const std::string& line : summary())
            std::fprintf(stderr, "%s\n", line.c_str());
    });
}
