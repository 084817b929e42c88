// An adapter that restarts by itself while polling (a voltage dip as the engine starts): it answers
// "LV RESET" and its banner and is back at its power-up settings, headers off among them.
#include "RoadFixture.h"
#include "platform/MessageBox.h"
#include "shell/flows/forms/Form1Bridge.h"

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
    int arrival;
    const char* headers; // the header command the connect sends, and the repair again
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class AdapterRestartRoad : public RoadTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(AdapterRestartRoad, TheRoadIsWalkedWholeWithFreshValuesAfterTheAdapterRestarted)
{
    const RestartCase& c = GetParam();
    sim->setVehicleProtocol(c.vehicleProtocol);
    storeSettings([&](ELM327_Info& d) {
        d.set_ELM327_Protocol_Enable(0, c.automatic ? 1 : 0);
        d.set_ELM327_Protocol_Enable(c.vehicleProtocol, 1);
        d.ELM327_Protocol_No = c.vehicleProtocol;
    });
    const QString command = QString::fromLatin1(c.command);
    sim->lowVoltageResetOn(command, c.arrival);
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
    EXPECT_TRUE(view.contains(QStringLiteral("異常ダイアグ：2件")));
    EXPECT_TRUE(view.contains(QStringLiteral("保留ダイアグ：1件")));
    EXPECT_TRUE(sim->state().ecus[0].stored.isEmpty()) << "the clear reached the vehicle";

    // The repair sent the header command again, and the value polled before the restart was read again after it.
    const QStringList received = sim->received();
    qsizetype restartAt = -1;
    for (qsizetype i = 0, seen = 0; i < received.size() && restartAt < 0; ++i)
        if (received[i] == command && ++seen == c.arrival)
            restartAt = i;
    ASSERT_GE(restartAt, 0);
    const QStringList after = received.mid(restartAt + 1);
    EXPECT_EQ(received.mid(0, restartAt).count(QString::fromLatin1(c.headers)), 1);
    ASSERT_TRUE(after.contains(QString::fromLatin1(c.headers))) << after.join(u'|').toStdString();
    EXPECT_TRUE(after.mid(after.indexOf(QString::fromLatin1(c.headers))).contains(QStringLiteral("01 0C")));
    EXPECT_FALSE(form->bridge().flows().Live.pollFailed.test(0x0C)) << "the last poll of the engine speed was read";
}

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
    EXPECT_EQ(sim->received().count(QStringLiteral("AT H1")), 2);
    ASSERT_TRUE(road->readStoredCodes());
    EXPECT_TRUE(mainView().contains(QStringLiteral("異常ダイアグ：2件")));
}

} // namespace
