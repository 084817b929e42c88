// An adapter that answers wrongly, or not at all, while its port stays open: the values it did not
// give are not logged as read.
#include "ReplyFaultCases.h"
#include "RoadFixture.h"
#include "WorkbookReadBack.h"
#include "adapter/COM_Event_Batt.h"
#include "core/PidPolling.h"
#include "livedata/PidTable.h"
#include "livedata/SpeechEngine.h"
#include "livedata/SpeechSystem.h"
#include "platform/Cp932.h"
#include "platform/widgets/RichTextView.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>

#include <algorithm>
#include <memory>

#include <freexl.h>

using namespace velkari;
using namespace velkari::test;

namespace {

// One CSV log as a reader of the file sees it: the column titles and the rows' fields.
struct CsvLog {
    QStringList titles;
    QList<QStringList> rows; // the time first, then one field per value column
};

CsvLog readCsvLog(const QString& path)
{
    QFile file(path);
    CsvLog log;
    if (!file.open(QIODevice::ReadOnly))
        return log;
    const QStringList lines = Cp932::decode(file.readAll()).split(QStringLiteral("\r\n"));
    if (lines.size() > 5)
        log.titles = lines[5].split(u',');
    for (qsizetype i = 6; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        QStringList fields = lines[i].split(QStringLiteral(" , "));
        fields.removeLast(); // every field, the last one too, is followed by " , "
        for (QString& f : fields)
            f = f.trimmed();
        log.rows << fields;
    }
    return log;
}

// The read-aloud engine as the tick drives it: every utterance is over at once.
class RecordingVoice : public SpeechEngine {
public:
    explicit RecordingVoice(std::shared_ptr<QStringList> spoken) : spoken_(std::move(spoken)) {}
    void setRate(int) override {}
    void setVolume(int) override {}
    bool WaitUntilDone(int) override { return true; }
    void Speak(const QString& text, int) override { *spoken_ << text; }

private:
    std::shared_ptr<QStringList> spoken_;
};

// The current values of the last information list in the main view by the line's name: the text
// under 現在値 (the first of a line's right-aligned fields; the battery's with its " V").
QMap<QString, QString> listedCurrentValues(const QString& view)
{
    const qsizetype at = view.lastIndexOf(QStringLiteral("情報一覧\r\n"));
    QMap<QString, QString> values;
    if (at < 0)
        return values;
    const QStringList lines = view.mid(at).split(QStringLiteral("\r\n"));
    struct Field {
        QString name;
        int from, width;
    };
    const Field fixed[] = {{QStringLiteral("BATT電圧"), 10, 10},
                           {QStringLiteral("加速度[m/s2]"), 9, 10},
                           {QStringLiteral("標高[hm]"), 10, 10},
                           {QStringLiteral("距離"), 7, 12}};
    for (qsizetype i = 2; i < lines.size() && !lines[i].startsWith(QStringLiteral("計：")); ++i) {
        const QString& line = lines[i];
        QString name;
        QString rest;
        const auto f = std::find_if(std::begin(fixed), std::end(fixed), [&](const Field& x) { return line.startsWith(x.name); });
        if (f != std::end(fixed)) {
            name = f->name;
            rest = line.mid(f->from, f->width);
        } else { // a PID: name, then now, maximum, minimum and cycle, 10 characters each
            name = line.left(line.size() - 42).trimmed();
            rest = line.right(42).left(10);
        }
        values.insert(name, rest.trimmed());
    }
    return values;
}

class ValueNotReadRoad : public RoadTest {
protected:
    // Read-aloud of the battery, the engine speed, the speed and the acceleration into a list.
    std::shared_ptr<QStringList> listenToReadAloud()
    {
        auto spoken = std::make_shared<QStringList>();
        SpeechSystem& speech = flows().SpeechDB;
        speech.objSpeech = std::make_unique<RecordingVoice>(spoken);
        for (std::int32_t i : {0x00, 0x0C, 0x0D})
            speech.set_PID_On(i, 1);
        speech.set_OP_On(0, 1);
        speech.PID_DATA_ALL_Clear();
        device().SpeechInstallCheck = 1;
        return spoken;
    }
    ShellFlows& flows() { return form->bridge().flows(); }
    ELM327_Info& device() { return flows().device; }
    int rowsLogged() { return flows().Excel_DB.Excel_DB_ArayyCounter; }
    void storeLogging(int format, const std::function<void(ELM327_Info&)>& more = {})
    {
        storeSettings([&](ELM327_Info& d) {
            d.t_LogSave_Enable = 1;
            d.t_LogSaveFormat = format;
            d.t_LogSampling = 100;
            d.t_LogTimeUnit = 0;
            if (more)
                more(d);
        });
    }
    void setFaults(sim::ReplyFault fault)
    {
        sim->configure([fault](sim::SimState& s) {
            s.liveFault = fault;
            s.batteryFault = fault;
        });
    }
    QString onlyLog(const QString& extension) const
    {
        const QStringList logs = QDir(folder()).entryList({QStringLiteral("VK*") + extension}, QDir::Files);
        return logs.size() == 1 ? fileInFolder(logs.first()) : QString();
    }
    // The longest cycle of the values polled: after it, every value has been asked for again.
    double slowestCycle()
    {
        double slowest = device().BattVolt_cycle;
        for (const PidRow& row : pidTable())
            if (suppliedAndPolled(device(), row.pid))
                slowest = std::max(slowest, device().PID_Receive_cycle(row.pid));
        return slowest;
    }
};

class WrongAnswers : public ValueNotReadRoad, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(WrongAnswers, RowsLoggedWhileTheAdapterAnswersWronglyHoldNoValueAndTheColumnsStay)
{
    storeLogging(2, [](ELM327_Info& d) { d.t_Add_SensorData = 1; });
    ASSERT_TRUE(connected());
    const std::shared_ptr<QStringList> spoken = listenToReadAloud();
    ASSERT_TRUE(road->liveValues(15));
    EXPECT_FALSE(spoken->isEmpty()) << "the values read are read aloud";
    const int goodRows = rowsLogged();
    const double slowest = slowestCycle();
    setFaults(GetParam().fault);
    ASSERT_TRUE(road->liveValues(35)) << road->failedStep().toStdString();
    EXPECT_EQ(form->RTB_PID_Meter(1)->text(), QStringLiteral("Err")) << "the engine speed meter";
    EXPECT_EQ(form->Lb_BATT->text(), QStringLiteral("--- V")) << "the battery label";
    EXPECT_EQ(device().BattIconFlag, 105) << "the empty battery";

    // By now every value came due, was asked for and went unanswered.
    spoken->clear();
    ASSERT_TRUE(road->informationList());
    ASSERT_TRUE(road->liveValues(5));
    EXPECT_TRUE(spoken->isEmpty()) << spoken->join(u'|').toStdString();
    const QMap<QString, QString> listed = listedCurrentValues(mainView());
    EXPECT_EQ(listed.value(QStringLiteral("BATT電圧")), QStringLiteral("--- V"));
    EXPECT_TRUE(listed.contains(device().PID_Name(0x0C))) << QStringList(listed.keys()).join(u'|').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("加速度[m/s2]")));
    for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
        if (it.key() != QStringLiteral("BATT電圧")) {
            EXPECT_EQ(it.value(), QStringLiteral("---")) << it.key().toStdString();
        }
    }
    setFaults(sim::ReplyFault::None);
    const int faultyRows = rowsLogged() - goodRows;
    ASSERT_TRUE(road->liveValues(5));
    const int rows = rowsLogged();
    EXPECT_EQ(form->Lb_BATT->text(), COM_Event_Batt::batteryLabel(device().BattVoltMaked)) << "read again";
    EXPECT_NE(form->Lb_BATT->text(), QStringLiteral("--- V"));
    ASSERT_TRUE(road->disconnect());

    const CsvLog log = readCsvLog(onlyLog(QStringLiteral(".csv")));
    ASSERT_EQ(log.rows.size(), rows);
    const int battery = static_cast<int>(log.titles.indexOf(QStringLiteral("BATT電圧[V]")));
    const int engineSpeed = static_cast<int>(log.titles.indexOf(device().PID_Name(0x0C)));
    ASSERT_GT(battery, 0);
    ASSERT_GT(engineSpeed, 0);
    for (int r = 0; r < goodRows; ++r) {
        ASSERT_EQ(log.rows[r].size(), log.titles.size() - 1) << r;
        EXPECT_FALSE(log.rows[r][battery].isEmpty()) << "row " << r << " was read";
        EXPECT_FALSE(log.rows[r][engineSpeed].isEmpty()) << "row " << r << " was read";
    }
    const double faultFrom = log.rows[goodRows][0].toDouble();
    ASSERT_GT(log.rows[goodRows + faultyRows - 1][0].toDouble(), faultFrom + slowest + 200) << "the fault outlasted every cycle";
    for (int r = goodRows; r < goodRows + faultyRows; ++r) {
        const QStringList& row = log.rows[r];
        ASSERT_EQ(row.size(), log.titles.size() - 1) << r;
        // A value keeps the reading it had until it is due again (100 ms for these two), no longer.
        if (row[0].toDouble() >= faultFrom + 100) {
            EXPECT_TRUE(row[battery].isEmpty()) << "row " << r << ": " << row.join(u'|').toStdString();
            EXPECT_TRUE(row[engineSpeed].isEmpty()) << "row " << r << ": " << row.join(u'|').toStdString();
        }
        if (row[0].toDouble() >= faultFrom + slowest + 200) {
            for (int c = 1; c < row.size(); ++c)
                EXPECT_TRUE(row[c].isEmpty()) << "row " << r << ", " << log.titles[c].toStdString() << ": " << row[c].toStdString();
        }
    }
    EXPECT_FALSE(log.rows.last()[engineSpeed].isEmpty()) << "read again once the adapter answers";
    EXPECT_FALSE(spoken->isEmpty()) << "and read aloud again";
}

INSTANTIATE_TEST_SUITE_P(Faults, WrongAnswers, ::testing::ValuesIn(wrongAnswerFaults), faultCaseName);

// Silence costs every request its whole window, three times: one PID and the battery keep it short.
TEST_F(ValueNotReadRoad, ARowLoggedWhileTheAdapterIsSilentHoldsNoValue)
{
    storeLogging(2, [](ELM327_Info& d) {
        for (const PidRow& row : pidTable())
            d.set_PID_Receive_Enabled(row.pid, row.pid == 0x0C ? 1 : 0);
        for (int k = 0; k <= ELM327_Info::DerivedIndexMax; ++k)
            d.set_OP_Enabled(k, 0);
    });
    ASSERT_TRUE(connected());
    device().t_LogSampling = 0; // a row in every tick, the silent one too
    ASSERT_TRUE(road->liveValues(5));
    const int goodRows = rowsLogged();
    setFaults(sim::ReplyFault::Silence);
    while (device().PID_Receive_Read(0x0C) == 1) // a tick in which the engine speed was not due asks nothing
        ASSERT_TRUE(road->liveValues(1));
    const int silentRow = rowsLogged() - 1; // logged by the tick whose requests went unanswered
    EXPECT_EQ(form->Lb_BATT->text(), QStringLiteral("--- V"));
    setFaults(sim::ReplyFault::None);
    ASSERT_TRUE(road->liveValues(3));
    EXPECT_EQ(form->Lb_BATT->text(), COM_Event_Batt::batteryLabel(device().BattVoltMaked));
    ASSERT_TRUE(road->disconnect());

    const CsvLog log = readCsvLog(onlyLog(QStringLiteral(".csv")));
    ASSERT_EQ(log.titles, (QStringList{QStringLiteral("時間[ms]  "), QStringLiteral("BATT電圧[V]"), device().PID_Name(0x0C), QString()}));
    ASSERT_GE(silentRow, goodRows);
    EXPECT_FALSE(log.rows[goodRows - 1][1].isEmpty());
    EXPECT_EQ(log.rows[silentRow], (QStringList{log.rows[silentRow][0], QString(), QString()})) << "battery and engine speed not read";
    EXPECT_FALSE(log.rows.last()[2].isEmpty());
}

TEST_F(ValueNotReadRoad, AWorkbookRowLoggedWhileTheAdapterAnswersGarbageHasEmptyCells)
{
    storeLogging(1);
    ASSERT_TRUE(connected());
    ASSERT_TRUE(road->liveValues(15));
    const int goodRows = rowsLogged();
    setFaults(sim::ReplyFault::Garbage);
    ASSERT_TRUE(road->liveValues(10));
    const int rows = rowsLogged();
    ASSERT_TRUE(road->disconnect());

    const WorkbookReadBack book(onlyLog(QStringLiteral(".xls")));
    ASSERT_TRUE(book.opened);
    ASSERT_EQ(book.text(6, 1), QStringLiteral("BATT電圧[V]"));
    EXPECT_EQ(book.rows, 7u + rows);
    // Sheet row 8 holds the first sample.
    EXPECT_EQ(book.cell(7 + goodRows - 1, 1).type, FREEXL_CELL_DOUBLE) << "read before the fault";
    // From the second sample on the battery had come due (every 100 ms) and its read had failed.
    for (int r = goodRows + 1; r < rows; ++r)
        EXPECT_EQ(book.cell(7 + r, 1).type, FREEXL_CELL_NULL) << "sample " << r;
}

} // namespace
