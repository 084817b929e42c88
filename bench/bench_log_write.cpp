// Writing one full log buffer (20001 rows, 38 value columns) as CSV and as a workbook.
#include "BenchSupport.h"
#include "platform/LocalTime.h"
#include "platform/ProgramFolder.h"
#include "settings/Excel_OutputDB.h"
#include "core/ELM327_Info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
using namespace velkari;

void setUpDevice(ELM327_Info& device, int format)
{
    device.Param_ALL_Clear();
    device.t_LogSaveFormat = format;
    device.t_LogSaveFilePath_mode = 0;
    device.t_LogSave_subFolder = 0;
    device.t_BATT_Check = 1;
    device.ExcelInstallCheck = 1;
    device.ExcelInstallVersion = 12;
    int columns = 1;
    for (int j = 1; j < device.Enabled_Mode1_PIDs_MAX && columns < 33; ++j, ++columns) {
        device.set_PID_Receive_Enabled(j, 1);
        device.set_Enabled_Mode1_PIDs(j, 1);
        device.set_PID_Receive_MakedData(j, j * 1.25);
    }
    for (int k = 0; k <= 4; ++k)
        device.set_OP_Enabled(k, 1);
}

void writeFullBuffer(benchmark::State& state, int format,
                     Excel_OutputDB::WriteTiming timing = Excel_OutputDB::WriteTiming::Now)
{
    QTemporaryDir dir;
    ProgramFolder::setOverride(dir.path());
    ELM327_Info device;
    setUpDevice(device, format);
    Excel_OutputDB recorder;
    recorder.objExcel = Spreadsheet::create();
    double bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        recorder.Param_ALL_Clear();
        recorder.csv_DB_Initialize(0, device);
        for (int r = 0; r <= Excel_OutputDB::TableRowMax; ++r)
            recorder.Excel_DataInput(device, r * 100.0);
        QString date, number;
        state.ResumeTiming();
        recorder.Excel_DataOutput(1, device, date, number, QString(), timing);
        state.PauseTiming();
        recorder.waitForWrites();
        const auto files = QDir(dir.path()).entryInfoList({QStringLiteral("VK*")}, QDir::Files);
        for (const QFileInfo& f : files) {
            bytes += static_cast<double>(f.size());
            QFile::remove(f.filePath());
        }
        state.ResumeTiming();
    }
    state.counters["MB_per_s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
    state.counters["columns"] = device.Enable_PIDs;
    ProgramFolder::setOverride({});
}

void BM_LogWriteCsv(benchmark::State& state) { writeFullBuffer(state, 2); }
void BM_LogWriteWorkbook(benchmark::State& state) { writeFullBuffer(state, 1); }
// What the polling tick itself spends when a full workbook buffer leaves it.
void BM_LogWorkbookTickShare(benchmark::State& state) { writeFullBuffer(state, 1, Excel_OutputDB::WriteTiming::Background); }
BENCHMARK(BM_LogWriteCsv)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LogWriteWorkbook)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LogWorkbookTickShare)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv)
{
    return velkari::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
