// The log's cost to the window thread and to the machine, with 38 value columns (battery, 32
// PIDs, 5 derived values) as the settings windows allow at most:
// - a full buffer (20001 rows) written as CSV and as a workbook, on the writer's own thread;
// - the polling tick's share: the longest a sample, the buffer hand-over or the disconnect keeps
//   the window thread from its events, over two full buffers and the disconnect;
// - the memory a full buffer of each format costs beside logging off, and what stays of it once
//   the buffer is written.
// Goals: no stall above 5 ms, a workbook under 400 ms, a CSV file under 40 ms, logging within
// 10 MB of logging off, at a full buffer and once it is written.
#include "BenchSupport.h"
#include "core/ELM327_Info.h"
#include "platform/ProgramFolder.h"
#include "settings/Excel_OutputDB.h"
#include "settings/LogSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
using namespace velkari;
using bench::verdict;
using bench::wallSeconds;

constexpr double StallGoalMs = 5;
constexpr double WorkbookGoalMs = 400;
constexpr double CsvGoalMs = 40;
constexpr double RssGoalMb = 10;

std::vector<std::string>& summary()
{
    static std::vector<std::string> lines;
    return lines;
}

template <typename... Args>
void say(const char* format, Args... args)
{
    char text[300];
    std::snprintf(text, sizeof text, format, args...);
    summary().emplace_back(text);
}

void setUpDevice(ELM327_Info& device, int format)
{
    device.Param_ALL_Clear();
    device.t_LogSave_Enable = 1;
    device.t_LogSaveFormat = format;
    device.t_LogSaveFilePath_mode = 0;
    device.t_LogSave_subFolder = 0;
    device.t_LogSampling = 0;
    device.t_BATT_Check = 1;
    device.ExcelInstallCheck = 1;
    device.ExcelInstallVersion = 12;
    device.BattVoltMaked = 12.6;
    int columns = 1;
    for (int j = 1; j < device.Enabled_Mode1_PIDs_MAX && columns < 33; ++j, ++columns) {
        device.set_PID_Receive_Enabled(j, 1);
        device.set_Enabled_Mode1_PIDs(j, 1);
        device.set_PID_Receive_MakedData(j, j * 1.25);
    }
    for (int k = 0; k <= 4; ++k) {
        device.set_OP_Enabled(k, 1);
        device.set_OP_MakeData(k, 0.615 * k);
    }
}

// A program folder of the benchmark's own, emptied of logs between runs.
struct Folder {
    QTemporaryDir dir;
    Folder() { ProgramFolder::setOverride(dir.path()); }
    ~Folder() { ProgramFolder::setOverride({}); }
    double removeLogs() const
    {
        double bytes = 0;
        for (const QFileInfo& f : QDir(dir.path()).entryInfoList({QStringLiteral("VK*")}, QDir::Files)) {
            bytes += static_cast<double>(f.size());
            QFile::remove(f.filePath());
        }
        return bytes;
    }
};

// One full buffer written at once on the calling thread: what the background writer spends on it.
void writeFullBuffer(benchmark::State& state, int format, double goalMs, const char* name)
{
    Folder folder;
    ELM327_Info device;
    setUpDevice(device, format);
    Excel_OutputDB recorder;
    recorder.objExcel = Spreadsheet::create();
    double bytes = 0, cpu = 0;
    std::vector<double> took;
    for (auto _ : state) {
        state.PauseTiming();
        recorder.Param_ALL_Clear();
        recorder.csv_DB_Initialize(0, device);
        for (int r = 0; r <= Excel_OutputDB::TableRowMax; ++r)
            recorder.Excel_DataInput(device, r * 100.0);
        QString date, number;
        state.ResumeTiming();
        const double w0 = wallSeconds(), c0 = bench::threadCpuSeconds();
        recorder.Excel_DataOutput(1, device, date, number, QString(), Excel_OutputDB::WriteTiming::Now);
        cpu += bench::threadCpuSeconds() - c0;
        took.push_back((wallSeconds() - w0) * 1000);
        state.PauseTiming();
        bytes += folder.removeLogs();
        state.ResumeTiming();
    }
    std::sort(took.begin(), took.end());
    const double medianMs = took[took.size() / 2], cpuMs = cpu / static_cast<double>(took.size()) * 1000;
    state.counters["MB_per_s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
    state.counters["columns"] = device.Enable_PIDs;
    state.counters["cpu_ms"] = cpuMs;
    // The file is synced to the disk before it replaces anything: the rest of the time waits for that,
    // and a busy disk makes single writes slow (the longest).
    say("%-8s a full buffer (20001 rows x %d values) written in %.0f ms (median; longest %.0f ms), %.0f ms of it "
        "the writer's own CPU time (goal < %.0f ms: %s)",
        name, device.Enable_PIDs, medianMs, took.back(), cpuMs, goalMs, verdict(medianMs < goalMs));
}

void BM_FullBufferCsv(benchmark::State& state) { writeFullBuffer(state, 2, CsvGoalMs, "CSV"); }
void BM_FullBufferWorkbook(benchmark::State& state) { writeFullBuffer(state, 1, WorkbookGoalMs, "workbook"); }
BENCHMARK(BM_FullBufferCsv)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullBufferWorkbook)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window thread over a connection: two full buffers, a few rows, then the disconnect and its
// wait, during which a 1 ms timer shows how long the event loop goes unanswered. Each stretch is
// taken as the window thread's own CPU time (its work) and as wall time (which a loaded machine
// stretches by preempting the thread).
struct Stretch {
    double cpuMs = 0, wallMs = 0;
    void take(double cpu0, double wall0)
    {
        cpuMs = std::max(cpuMs, (bench::threadCpuSeconds() - cpu0) * 1000);
        wallMs = std::max(wallMs, (wallSeconds() - wall0) * 1000);
    }
};

void windowThreadShare(benchmark::State& state, int format, const char* name)
{
    Folder folder;
    ELM327_Info device;
    setUpDevice(device, format);
    Excel_OutputDB recorder;
    recorder.objExcel = Spreadsheet::create();
    Stretch sample, handOver, waiting;
    for (auto _ : state) {
        LogSession session;
        session.prepare(device, recorder, 0);
        session.start(device, recorder, 0);
        double clock = 0;
        for (int i = 0; i < 2 * (Excel_OutputDB::TableRowMax + 1) + 100; ++i) {
            const double c0 = bench::threadCpuSeconds(), w0 = wallSeconds();
            session.sample(device, recorder, clock += 100);
            sample.take(c0, w0);
        }
        const double c0 = bench::threadCpuSeconds(), w0 = wallSeconds();
        session.finish(device, recorder);
        handOver.take(c0, w0);
        double lastCpu = bench::threadCpuSeconds(), lastWall = wallSeconds();
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            waiting.take(lastCpu, lastWall);
            lastCpu = bench::threadCpuSeconds();
            lastWall = wallSeconds();
        });
        beat.start(1);
        recorder.awaitWrites();
        beat.stop();
        waiting.take(lastCpu, lastWall);
        folder.removeLogs();
    }
    state.counters["tick_cpu_ms"] = sample.cpuMs;
    state.counters["hand_over_cpu_ms"] = handOver.cpuMs;
    state.counters["wait_cpu_ms"] = waiting.cpuMs;
    const double worst = std::max({sample.cpuMs, handOver.cpuMs, waiting.cpuMs});
    say("%-8s window thread's longest work: a tick %.2f ms, the disconnect's hand-over %.2f ms, a stretch "
        "while it waits %.2f ms (goal <= %.0f ms: %s); in wall time %.2f, %.2f and %.2f ms",
        name, sample.cpuMs, handOver.cpuMs, waiting.cpuMs, StallGoalMs, verdict(worst <= StallGoalMs), sample.wallMs,
        handOver.wallMs, waiting.wallMs);
}

void BM_WindowThreadCsv(benchmark::State& state) { windowThreadShare(state, 2, "CSV"); }
void BM_WindowThreadWorkbook(benchmark::State& state) { windowThreadShare(state, 1, "workbook"); }
BENCHMARK(BM_WindowThreadCsv)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowThreadWorkbook)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Resident memory with logging off, at a full buffer (20000 rows at 1 s, one row before it is
// written) and once the 20001st row has handed it to the writer and the file is written; each
// format in a recorder of its own, before any other benchmark has used the heap.
void measureBuffer(int format, const char* name)
{
    Folder folder;
    ELM327_Info device;
    setUpDevice(device, format);
    Excel_OutputDB recorder;
    if (format == 1)
        recorder.objExcel = Spreadsheet::create();
    const double off = residentMegabytes();
    LogSession session;
    session.prepare(device, recorder, 0);
    session.start(device, recorder, 0);
    double clock = 0;
    for (int i = 0; i < Excel_OutputDB::TableRowMax; ++i)
        session.sample(device, recorder, clock += 1000);
    const double full = residentMegabytes();
    session.sample(device, recorder, clock += 1000);
    recorder.awaitWrites();
    const double written = residentMegabytes();
    say("memory   %-8s logging off %.1f MB; at a full buffer %.1f MB (+%.1f MB, goal <= %.0f MB: %s); after its "
        "write %.1f MB (+%.1f MB, goal <= %.0f MB: %s)",
        name, off, full, full - off, RssGoalMb, verdict(full - off <= RssGoalMb), written, written - off, RssGoalMb,
        verdict(written - off <= RssGoalMb));
}

void measureMemory()
{
    measureBuffer(2, "CSV");
    measureBuffer(1, "workbook");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks<QCoreApplication>(argc, argv, measureMemory, [] {
        for (const std::string& line : summary())
            std::fprintf(stderr, "%s\n", line.c_str());
    });
}
