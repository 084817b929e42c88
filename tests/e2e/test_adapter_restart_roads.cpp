// An adapter that restarts by itself while polling (a voltage dip as the engine starts): it answers
// "LV RESET" and its banner and is back at its power-up settings, headers off among them.
#include "RoadFixture.h"
#include "platform/MessageBox.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QLineEdit>
#include <QPushButton>

using namespace velkari;
using namespace velkari::test;

namespace {

const QString restartLines = QStringLiteral("アダプタがリセットされました（電圧低下など）\r\n通信設定を送り直しました\r\n");

struct RestartCase {
    const char* name;
    int vehicleProtocol;
    bool automatic;      // else the vehicle's protocol is the chosen one
    const char* command; // the request during which the adapter restarts
    // Which arrival of the command sets off the restart, counted from 1.
    int arrival;
    const char* headers; // the header command the connect sends, and the repair again
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class AdapterRestartRoad : public RoadTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(AdapterRestartRoad, TheRoadIsWalkedWholeWithFreshValuesAfterTheAdapterRestarted)
{
    const RestartCase& c = GetParam();
    sim->setVehicleProtocol(c.vehicleProtocol);
    // Slot 0 turns the automatic search on or off. The vehicle's own protocol is enabled and
    // stored in both cases, so a connect without the search has one to use.
    storeSettings([&](ELM327_Info& d) {
        d.set_ELM327_Protocol_Enable(0, c.automatic ? 1 : 0);
        d.set_ELM327_Protocol_Enable(c.vehicleProtocol, 1);
        d.ELM327_Protocol_No = c.vehicleProtocol;
    });
    const QString command = QString::fromLatin1(c.command);
    // Set before the window exists, so arrivals are counted over the whole walk, as in the search
    // through received() below.
    sim->lowVoltageResetOn(command, c.arrival);
    // The window and its Road are made here instead of by startUp(), because walk() includes the
    // start-up step.
    form = std::make_unique<Form1>();
    road = std::make_unique<drive::Road>(*form);
    ASSERT_TRUE(road->walk(30)) << road->failedStep().toStdString() << ": " << status().toStdString();

    const QString view = mainView();
    SCOPED_TRACE(view.toStdString());
    EXPECT_EQ(view.count(restartLines), 1);
    // Everything after the restart was read from answers that came after it.
    const QString afterRestart = view.mid(view.indexOf(restartLines));
    EXPECT_TRUE(afterRestart.contains(QStringLiteral("情報一覧")));
    EXPECT_TRUE(afterRestart.contains(QStringLiteral("ダイアグを消去しました。")));
    EXPECT_FALSE(view.contains(QStringLiteral("ダイアグ消去に失敗しました。")));
    // The walk reads the codes before the live values, so their counts are sought in the whole
    // view and not behind the restart lines.
    EXPECT_TRUE(view.contains(QStringLiteral("異常ダイアグ：2件")));
    EXPECT_TRUE(view.contains(QStringLiteral("保留ダイアグ：1件")));
    EXPECT_TRUE(sim->state().ecus[0].stored.isEmpty()) << "the clear reached the vehicle";

    // The repair sent the header command again, and the value polled before the restart was read again after it.
    const QStringList received = sim->received();
    qsizetype restartAt = -1;
    // Finds the arrival at which the restart was set. seen grows just on a match, so with arrival
    // 3 and "01 0C" at positions 20, 24 and 28, restartAt becomes 28 and the loop ends; it stays
    // -1 if the command came too seldom.
    for (qsizetype i = 0, seen = 0; i < received.size() && restartAt < 0; ++i)
        if (received[i] == command && ++seen == c.arrival)
            restartAt = i;
    ASSERT_GE(restartAt, 0);
    const QStringList after = received.mid(restartAt + 1);
    // The one header command before the restart is the connect's own. A second one in that stretch
    // would mean that the program had sent it again without a cause.
    EXPECT_EQ(received.mid(0, restartAt).count(QString::fromLatin1(c.headers)), 1);
    ASSERT_TRUE(after.contains(QString::fromLatin1(c.headers))) << after.join(u'|').toStdString();
    // Sought behind the header command, not just behind the restart: a value asked for before the
    // setting is restored would be answered in the adapter's power-up format.
    EXPECT_TRUE(after.mid(after.indexOf(QString::fromLatin1(c.headers))).contains(QStringLiteral("01 0C")));
    EXPECT_FALSE(form->bridge().flows().Live.pollFailed.test(0x0C)) << "the last poll of the engine speed was read";
}

// The header command follows the bus: the CAN protocols 6 and 7 connect with AT H1, the K-line
// protocol 3 with AT H0. The battery case restarts at a request to the adapter itself instead of
// one to the vehicle.
INSTANTIATE_TEST_SUITE_P(
    Restarts, AdapterRestartRoad,
    ::testing::Values(RestartCase{"Can11WhileAValueWaits", 6, true, "01 0C", 3, "AT H1"},
                      RestartCase{"Can29WhileAValueWaits", 7, true, "01 0C", 3, "AT H1"},
                      RestartCase{"KLineWhileAValueWaits", 3, true, "01 0C", 3, "AT H0"},
                      RestartCase{"ChosenProtocolWhileAValueWaits", 6, false, "01 0C", 3, "AT H1"},
                      RestartCase{"WhileTheBatteryIsRead", 6, true, "AT RV", 4, "AT H1"}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

TEST_F(RoadTest, AReconnectSendsTheHeaderCommandAgain)
{
    storeSettings();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(road->disconnect());
    // Meanwhile the adapter may have been unplugged or restarted; a restart shows headers off.
    sim->configure([](sim::SimState& s) { s.headers = false; });
    ASSERT_TRUE(road->connect());
    // One for each connect. The headers were switched off without a restart message, so a program
    // that relied on its first command would send it once and then read the codes from answers
    // without headers.
    EXPECT_EQ(sim->received().count(QStringLiteral("AT H1")), 2);
    ASSERT_TRUE(road->readStoredCodes());
    EXPECT_TRUE(mainView().contains(QStringLiteral("異常ダイアグ：2件")));
}

} // namespace

namespace {

struct ConnectRestartCase {
    const char* name;
    int chosen;          // the chosen protocol, 0 automatic; 3 makes the connect search on to the vehicle's 6
    const char* command; // the connect's request during which the adapter restarts; null: it does not
    int arrival;
};
void PrintTo(const ConnectRestartCase& c, std::ostream* os) { *os << c.name; }

// The connect's requests, as an adapter that never restarts hears them.
const QStringList wireAfterProof{"01 20", "01 40", "AT DP", "01 21", "01 31"};
// The first "01 00" makes the adapter search, the second "AT DPN" asks what it found, and the
// second "01 00" is the proof with the headers set. wireAfterProof has to stay defined above the
// lists that append it, since these objects are initialised in the order of their definitions.
const QStringList automaticWire = QStringList{"AT DPN", "01 00", "AT DPN", "AT H1", "01 00"} + wireAfterProof;
const QStringList chosenWire = QStringList{"AT DPN", "AT SP6", "AT H1", "01 00"} + wireAfterProof;
// Protocols 3 to 5 fail their bus start, each proof asked three times.
const QStringList searchWire = QStringList{"AT DPN", "AT SP3", "AT H0", "01 00", "01 00", "01 00", "AT SP4", "01 00", "01 00",
                                           "01 00", "AT SP5", "01 00", "01 00", "01 00", "AT SP6", "AT H1", "01 00"}
                               + wireAfterProof;
// A choice other than 0 and 6 gets the search list; the cases use 3 for it. In that list AT H0
// goes out once for protocols 3 to 5 and AT H1 when protocol 6 is reached, so the header command
// is sent just when its value changes.
const QStringList& wireWithoutRestart(int chosen)
{
    return chosen == 0 ? automaticWire : chosen == 6 ? chosenWire : searchWire;
}

class ConnectRestartRoad : public RoadTest, public ::testing::WithParamInterface<ConnectRestartCase> {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        // Both distances and a PID past the third bitmap are supported, so the connect asks for each.
        sim->configure([](sim::SimState& s) {
            // 04D2 is 1234 and 0010 is 16, the kilometres checked in the window later. A bitmap
            // covers 32 PIDs, so 0x42, which lies above 0x40, is what makes the connect ask "01
            // 40".
            s.ecus[0].live[0x21] = QByteArray::fromHex("04D2");
            s.ecus[0].live[0x31] = QByteArray::fromHex("0010");
            s.ecus[0].live[0x42] = QByteArray::fromHex("3138");
        });
        storeSettings([](ELM327_Info& d) {
            const int chosen = GetParam().chosen;
            d.set_ELM327_Protocol_Enable(0, chosen == 0 ? 1 : 0);
            // The search from 3 is expected to try 4 and 5 on its way to 6, so these are enabled
            // too.
            for (int p = 3; p <= 6; ++p)
                d.set_ELM327_Protocol_Enable(p, 1);
            d.ELM327_Protocol_No = chosen == 0 ? 6 : chosen;
        });
    }
};

TEST_P(ConnectRestartRoad, TheConnectEndsAsWithoutTheRestartAndPollingReadsFreshValues)
{
    const ConnectRestartCase& c = GetParam();
    ASSERT_TRUE(startUp());
    // Requests sent up to here are left out of wire, so its first entry is the connect's first
    // request.
    const qsizetype startUpLines = sim->received().size();
    if (c.command)
        sim->lowVoltageResetOn(QString::fromLatin1(c.command), c.arrival);
    ASSERT_TRUE(road->connect()) << status().toStdString();
    const QStringList wire = sim->received().mid(startUpLines);
    const QString view = mainView();
    SCOPED_TRACE(wire.join(u'|').toStdString() + "\n" + view.toStdString());

    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_TRUE(view.contains(c.chosen == 0 ? QStringLiteral("通信モード：自動通信モード（CAN 500kbps）\r\n")
                                            : QStringLiteral("通信モード：CAN 500kbps\r\n")));
    EXPECT_EQ(form->TB_PID_Meter_km(0)->text(), QStringLiteral("1234 km"));
    EXPECT_EQ(form->TB_PID_Meter_km(1)->text(), QStringLiteral("16 km"));
    EXPECT_EQ(form->device.Enabled_Mode1_PIDs(0x33), 1) << "the second bitmap was read";
    EXPECT_EQ(form->device.ELM327_Protocol, QStringLiteral("ISO 15765-4 (CAN 11/500)"));
    if (!c.command) {
        // The exact sequence is compared just without a restart. With one, the repeats depend on
        // where it struck, so presence and order are checked instead.
        EXPECT_EQ(wire, wireWithoutRestart(c.chosen));
        EXPECT_FALSE(view.contains(restartLines));
    } else {
        EXPECT_EQ(view.count(restartLines), 1);
        EXPECT_LT(view.indexOf(restartLines), view.indexOf(QStringLiteral("車両との通信を開始しました")));
        // The restart's request went out again, and the header command before anything after the proof.
        qsizetype restartAt = -1;
        // For "01 00" with arrival 2 in the automatic connect, the matches lie at positions 1 and
        // 4, so restartAt is 4, the proof.
        for (qsizetype i = 0, seen = 0; i < wire.size() && restartAt < 0; ++i)
            if (wire[i] == QString::fromLatin1(c.command) && ++seen == c.arrival)
                restartAt = i;
        ASSERT_GE(restartAt, 0);
        const QStringList after = wire.mid(restartAt + 1);
        EXPECT_TRUE(after.contains(QString::fromLatin1(c.command)));
        // If the restart hit the header command itself, its repeat is the one found here, since
        // the list begins behind the restart.
        const qsizetype headerAt = after.indexOf(QStringLiteral("AT H1"));
        ASSERT_GE(headerAt, 0);
        // contains() on a list compares whole entries, so an "AT DPN" before the header command
        // isn't taken for "AT DP".
        for (const QString& request : wireAfterProof)
            EXPECT_FALSE(after.mid(0, headerAt).contains(request)) << request.toStdString();
    }
    ASSERT_TRUE(road->liveValues(3));
    EXPECT_EQ(mainView().count(restartLines), c.command ? 1 : 0) << "polling found nothing left to repair";
    EXPECT_FALSE(form->bridge().flows().Live.pollFailed.test(0x0C));
    ASSERT_TRUE(road->readStoredCodes());
    EXPECT_TRUE(mainView().contains(QStringLiteral("異常ダイアグ：2件")));
}

// arrival tells equal requests of one connect apart: "AT DPN" with 1 is the question before the
// search, with 2 the one after it. Where the command is null, arrival isn't used.
INSTANTIATE_TEST_SUITE_P(
    Requests, ConnectRestartRoad,
    ::testing::Values(ConnectRestartCase{"AutomaticWithoutRestart", 0, nullptr, 0},
                      ConnectRestartCase{"ChosenWithoutRestart", 6, nullptr, 0},
                      ConnectRestartCase{"SearchWithoutRestart", 3, nullptr, 0},
                      ConnectRestartCase{"AutomaticProtocolNumber", 0, "AT DPN", 1},
                      ConnectRestartCase{"AutomaticSearch", 0, "01 00", 1},
                      ConnectRestartCase{"AutomaticFoundProtocol", 0, "AT DPN", 2},
                      ConnectRestartCase{"AutomaticHeaders", 0, "AT H1", 1},
                      ConnectRestartCase{"AutomaticProof", 0, "01 00", 2},
                      ConnectRestartCase{"AutomaticSecondBitmap", 0, "01 20", 1},
                      ConnectRestartCase{"AutomaticThirdBitmap", 0, "01 40", 1},
                      ConnectRestartCase{"AutomaticDescription", 0, "AT DP", 1},
                      ConnectRestartCase{"AutomaticDistanceWithTheLampOn", 0, "01 21", 1},
                      ConnectRestartCase{"AutomaticDistanceSinceTheClear", 0, "01 31", 1},
                      ConnectRestartCase{"ChosenProtocolNumber", 6, "AT DPN", 1},
                      ConnectRestartCase{"ChosenProtocol", 6, "AT SP6", 1},
                      ConnectRestartCase{"ChosenHeaders", 6, "AT H1", 1},
                      ConnectRestartCase{"ChosenProof", 6, "01 00", 1},
                      ConnectRestartCase{"ChosenSecondBitmap", 6, "01 20", 1},
                      ConnectRestartCase{"ChosenDistanceSinceTheClear", 6, "01 31", 1},
                      ConnectRestartCase{"SearchedProtocol", 3, "AT SP6", 1},
                      ConnectRestartCase{"SearchedHeaders", 3, "AT H1", 1}),
    [](const ::testing::TestParamInfo<ConnectRestartCase>& info) { return std::string(info.param.name); });

} // namespace
