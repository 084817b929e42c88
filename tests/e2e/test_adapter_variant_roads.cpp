#include "RoadFixture.h"
#include "livedata/PidTable.h"
#include "sim/Vehicle.h"

#include <QProcess>

#include <QRegularExpression>

using namespace velkari;
using namespace velkari::test;

namespace {

// The codes a list printed under its heading ("異常ダイアグ：" or "保留ダイアグ："), in order.
QStringList listedCodes(const QString& view, const QString& heading)
{
    const qsizetype at = view.indexOf(heading);
    if (at < 0)
        return {};
    const qsizetype first = view.indexOf(QStringLiteral("\r\n\r\n"), at);
    QStringList codes;
    static const QRegularExpression line(QStringLiteral("^ ([PCBU][0-9A-F]{4})  "));
    for (const QString& text : view.mid(first + 4).split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            break;
        codes << m.captured(1);
    }
    return codes;
}

struct AdapterVariant {
    const char* name;
    std::function<void(sim::SimState&)> adapter;
    QStringList stored;  // as the vehicle holds them
    QStringList pending;
};

void PrintTo(const AdapterVariant& v, std::ostream* os)
{
    *os << v.name;
}

// The vehicle on the K-line with a second unit that refuses service 03 and is busy (7F 07 78) before it answers 07.
void addRefusingBusyKLineUnit(sim::SimState& s)
{
    s.vehicleProtocol = 3;
    sim::Ecu unit;
    unit.serviceRefusal[0x03] = 0x12;
    unit.pendingFirst = {0x07};
    s.ecus.append(unit);
}

class WholeRoad : public RoadTest, public ::testing::WithParamInterface<AdapterVariant> {};

// The driver's road from a first start (factory settings, terms accepted) to the shut-down.
TEST_P(WholeRoad, IsWalkedToItsEndWithTheCodesSentAndTheValuesTheVehicleHas)
{
    const AdapterVariant& v = GetParam();
    sim->configure([&](sim::SimState& s) {
        s.ecus[0].stored.clear();
        for (const QString& code : v.stored)
            s.ecus[0].stored << sim::codeFromText(code);
        s.ecus[0].pending.clear();
        for (const QString& code : v.pending)
            s.ecus[0].pending << sim::codeFromText(code);
        v.adapter(s);
    });
    form = std::make_unique<Form1>();
    road = std::make_unique<drive::Road>(*form);
    ASSERT_TRUE(road->walk(20)) << road->failedStep().toStdString() << ": " << status().toStdString();

    const QString view = mainView();
    SCOPED_TRACE(view.toStdString());
    EXPECT_EQ(listedCodes(view, QStringLiteral("異常ダイアグ：")), v.stored);
    EXPECT_EQ(listedCodes(view, QStringLiteral("保留ダイアグ：")), v.pending);
    EXPECT_TRUE(view.contains(QStringLiteral("ダイアグを消去しました。")));
    const QStringList live = road->liveValueLines();
    SCOPED_TRACE(live.join(u'|').toStdString());
    EXPECT_TRUE(live.contains(QStringLiteral("PID 05 冷却水温℃ 83")));
    EXPECT_TRUE(live.contains(QStringLiteral("PID 0B 吸気圧[kPa] 33")));
    // The engine speed moves between 900 and 2700 rpm: two data bytes, nothing after them.
    const QStringList rpm = live.filter(QStringLiteral("PID 0C "));
    ASSERT_EQ(rpm.size(), 1);
    const double value = rpm[0].section(u' ', -1).toDouble();
    EXPECT_GE(value, 900);
    EXPECT_LE(value, 2700);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, WholeRoad,
    ::testing::Values(
        AdapterVariant{"CanPaddingBytes",
                       [](sim::SimState& s) {
                           s.canPadding = true;
                           s.canPaddingByte = static_cast<char>(0xAA);
                       },
                       {"P0133", "P0300"}, {"P0171"}},
        AdapterVariant{"CanTrailingByte", [](sim::SimState& s) { s.canTrailingByte = true; }, {"P0133", "P0300"}, {"P0171"}},
        // Adapters left by another program with spaces off ("AT S0") or the DLC shown ("AT D1"): the program resets neither.
        AdapterVariant{"CanSpacesOff", [](sim::SimState& s) { s.spaces = false; }, {"P0133", "P0300"}, {"P0171"}},
        AdapterVariant{"Can29SpacesOff",
                       [](sim::SimState& s) {
                           s.vehicleProtocol = 7;
                           s.spaces = false;
                       },
                       {"P0133", "P0300"}, {"P0171"}},
        AdapterVariant{"CanDlcShown",
                       [](sim::SimState& s) {
                           s.dlc = true;
                           s.canPadding = true;
                       },
                       {"P0133", "P0300"}, {"P0171"}},
        AdapterVariant{"Can29SpacesOffAndDlcShown",
                       [](sim::SimState& s) {
                           s.vehicleProtocol = 9;
                           s.spaces = false;
                           s.dlc = true;
                           s.canPadding = true;
                       },
                       {"P0133", "P0300"}, {"P0171"}},
        // Filler after the codes that the count byte does not count, in a single frame and in a message of two frames.
        AdapterVariant{"CanFillerPastTheCountedCodes",
                       [](sim::SimState& s) { s.ecus[0].codeFiller = QByteArray::fromHex("AAAA"); },
                       {"P0133", "P0300"}, {"P0171"}},
        // Seven-byte code frames of SAE J1979 on ISO 9141-2, read with the factory setting.
        AdapterVariant{"KLineSevenByteCodeFrames", [](sim::SimState& s) { s.vehicleProtocol = 3; },
                       {"P0104", "B0003", "C0123", "U0100"}, {"P0133"}},
        // A second unit on the K-line refuses the stored codes and is busy before its pending ones: no line of it is a code.
        AdapterVariant{"KLineSecondUnitRefusesAndIsBusy", [](sim::SimState& s) { addRefusingBusyKLineUnit(s); },
                       {"P0133", "P0300"}, {"P0171"}},
        // The same unit answering before the engine: its busy line and refusal come first.
        AdapterVariant{"KLineSecondUnitAnswersFirst",
                       [](sim::SimState& s) {
                           addRefusingBusyKLineUnit(s);
                           s.answerOrder = {1, 0};
                       },
                       {"P0133", "P0300"}, {"P0171"}},
        // The transmission's supported PIDs arrive before the engine's: the engine's values are still polled.
        AdapterVariant{"TransmissionAnswersFirst",
                       [](sim::SimState& s) {
                           sim::Ecu transmission;
                           transmission.live[0x0D] = QByteArray::fromHex("32");
                           s.ecus.append(transmission);
                           s.answerOrder = {1, 0};
                       },
                       {"P0133", "P0300"}, {"P0171"}},
        // A unit that refuses every live value answers before the engine: the engine's values are still read.
        AdapterVariant{"AUnitRefusesLiveValuesBeforeTheEngine",
                       [](sim::SimState& s) {
                           sim::Ecu unit;
                           unit.serviceRefusal[0x01] = 0x12;
                           s.ecus.append(unit);
                           s.answerOrder = {1, 0};
                       },
                       {"P0133", "P0300"}, {"P0171"}},
        // The engine on the K-line is busy (7F 01 78) before each live value it sends.
        AdapterVariant{"KLineEngineBusyBeforeItsLiveValues",
                       [](sim::SimState& s) {
                           s.vehicleProtocol = 3;
                           s.ecus[0].pendingFirst = {0x01};
                       },
                       {"P0133", "P0300"}, {"P0171"}},
        // An adapter left with its headers on shows header and checksum bytes until the connect turns them off.
        AdapterVariant{"KLineAdapterLeftWithHeadersOn",
                       [](sim::SimState& s) {
                           s.vehicleProtocol = 4;
                           s.headers = true;
                       },
                       {"P0104", "B0003", "C0123"}, {"P0133", "P0171"}}),
    [](const ::testing::TestParamInfo<AdapterVariant>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// An engine speed answered with one data byte of its two is no reading: the road is walked, the
// other values are shown, and no value, minimum or maximum of the engine speed comes of it.
TEST_F(RoadTest, AShortEngineSpeedAnswerGivesNoValueOnEitherBus)
{
    for (int protocol : {6, 3}) {
        sim->configure([&](sim::SimState& s) {
            sim::applyDemoVehicle(s);
            s.vehicleProtocol = protocol;
            s.ecus[0].liveSource.remove(0x0C);
            s.ecus[0].live[0x0C] = QByteArray::fromHex("1A");
        });
        form = std::make_unique<Form1>();
        road = std::make_unique<drive::Road>(*form);
        ASSERT_TRUE(road->walk(20)) << road->failedStep().toStdString() << ": " << status().toStdString();
        const QStringList live = road->liveValueLines();
        SCOPED_TRACE(live.join(u'|').toStdString());
        EXPECT_TRUE(live.contains(QStringLiteral("PID 05 冷却水温℃ 83"))) << protocol;
        EXPECT_TRUE(live.filter(QStringLiteral("PID 0C ")).isEmpty()) << protocol;
        EXPECT_EQ(form->device.PID_Receive_MinData(0x0C), 0) << protocol;
        EXPECT_EQ(form->device.PID_Receive_MaxData(0x0C), 0) << protocol;
        EXPECT_FALSE(mainView().contains(QStringLiteral("6.5"))) << protocol; // 1A read as a whole value, a quarter rpm
        form->close();
        road.reset();
        form.reset();
    }
}

// A real adapter waits about 200 ms after each answer for further units: with every value on, a
// tick takes seconds. The driver still walks its whole road and sees every value.
TEST_F(RoadTest, TheDriverWalksItsRoadAgainstAnAdapterAnsweringAfter200MsWithEveryValueOn)
{
    sim->setLatency(200);
    storeSettings([](ELM327_Info& d) {
        for (const PidRow& row : pidTable())
            d.set_PID_Receive_Enabled(row.pid, 1);
        for (std::int32_t k = 0; k <= ELM327_Info::DerivedIndexMax; ++k)
            d.set_OP_Enabled(k, 1);
        d.t_BATT_Check = 1;
        d.t_all_time_ECU_Acccess = 1;
    });
    QProcess drive;
    drive.start(QStringLiteral(VELKARI_DRIVE), {QStringLiteral("--folder"), folder(), sim->slavePath()});
    ASSERT_TRUE(drive.waitForFinished(240000));
    const QString out = QString::fromUtf8(drive.readAllStandardOutput());
    ASSERT_EQ(drive.exitCode(), 0) << drive.readAllStandardError().toStdString() << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("ダイアグを消去しました。")));
    for (int pid : sim->state().ecus[0].live.keys() + sim->state().ecus[0].liveSource.keys())
        EXPECT_TRUE(out.contains(QStringLiteral("\nPID %1 ").arg(pid, 2, 16, QLatin1Char('0')).toUpper())) << pid;
    EXPECT_TRUE(out.contains(QStringLiteral("\nBATT 12.6\n")));
}

} // namespace
