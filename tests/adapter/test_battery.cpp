/*
 * Checks the battery voltage from the adapter's reply text to what the driver sees and hears.
 * Plain tests cover the parsing, the label and the picture number; the fixture tests send AT RV to
 * the simulated adapter and look at the device model and at a display that records its calls. A
 * reading passes from the reply to BattVolt in tenths, then scaled to BattVoltMaked, and from
 * there to the label, the picture, the extremes and the alarm. A failed read must leave the stored
 * values alone and still take the old voltage off the display.
 */
#include "AdapterFixture.h"
#include "adapter/COM_Event_Batt.h"
#include "adapter/COM_Result.h"

#include <optional>

using namespace velkari;
using velkari::test::AdapterTest;

namespace {
// Keeps the calls in order and counts the sound's starts and stops. The lists and counts grow over
// the whole test, so a test that wants one update's output clears the lists first.
struct RecordingDisplay : BatteryDisplay {
    QStringList texts;
    QList<int> pictures;
    int starts = 0;
    int stops = 0;
    void showBatteryText(const QString& text) override { texts.append(text); }
    void showBatteryPicture(int resource) override { pictures.append(resource); }
    void startAlarmSound(const QByteArray&) override { ++starts; }
    void stopAlarmSound() override { ++stops; }
};
} // namespace

// Needs no port, since the three functions checked here work on their arguments alone.
TEST(BatteryTextTest, DigitsLabelAndPicture)
{
    // A reply is a reading only when it is one voltage: digits, a point and digits, and "V".
    const struct {
        QString reply;
        // Empty means that the reply is no reading, which a number such as 0 could not express.
        std::optional<double> volts;
    } replies[] = {
        {QStringLiteral("12.6V"), 12.6},        {QStringLiteral("\n12.6V\n\n"), 12.6}, {QStringLiteral(" 13V "), 13},
        {QStringLiteral("12.25V"), 12.25},      {QStringLiteral("12.6V\0\0"), 12.6},   {QStringLiteral("1.2.3"), {}},
        {QStringLiteral(".5V"), {}},            {QStringLiteral("12.V"), {}},           {QStringLiteral("12.6"), {}},
        {QStringLiteral("V"), {}},              {QString(), {}},                        {QStringLiteral("NO DATA"), {}},
        {QStringLiteral("12.6V\n12.6V"), {}},   {QStringLiteral("12,6V"), {}},          {QStringLiteral("K#2~3^60.8&Zq%"), {}},
        {QStringLiteral("ELM327 v1.5"), {}},    {QString(6, QChar(0)), {}},
    };
    for (const auto& r : replies)
        EXPECT_EQ(COM_Event_Batt::replyVolts(r.reply), r.volts) << r.reply.toStdString();

    // The label cuts after the first decimal instead of rounding: 12.6 * 1.1 is 13.86 and shows as
    // 13.8. The picture goes by the uncut value: 15.2 and 15.25 share the label 15.2 V but get 103
    // and 104.
    const struct {
        double volts;
        const char* label;
        int picture;
    } values[] = {{12.65, "12.6 V", 103}, {13, "13.0 V", 103}, {12.6 * 1.1, "13.8 V", 103}, {15.2, "15.2 V", 103},
                  {15.25, "15.2 V", 104}, {10.8, "10.8 V", 101}, {11.9, "11.9 V", 102}, {-0.5, "-0.5 V", 101}};
    for (const auto& v : values) {
        EXPECT_EQ(COM_Event_Batt::batteryLabel(v.volts), QLatin1String(v.label)) << v.volts;
        EXPECT_EQ(COM_Event_Batt::batteryPicture(v.volts), v.picture) << v.volts;
    }
}

TEST_F(AdapterTest, BatteryReplyToTenths)
{
    openPort();
    const struct {
        const char* reply;
        int result;
        int tenths; // 999 = unchanged
    } cases[] = {
        {"12.6V", 0, 126}, {"12.25V", 0, 122}, {"12.75V", 0, 128}, {"1.2.3", COM_Result::Unusable, 999},
        {"NO DIGITS", COM_Result::Unusable, 999}, {"99999V", COM_Result::RunTimeFailure, 999},
    };
    for (const auto& c : cases) {
        // No case yields 999, so a reply that wrote anything at all shows.
        device.BattVolt = 999;
        sim->script(QStringLiteral("AT RV"), {reply(QStringLiteral("AT RV"), {QLatin1String(c.reply)})});
        EXPECT_EQ(COM_Event_Batt::Get_ELM327_BattVolt(0, device, comm), c.result) << c.reply;
        EXPECT_EQ(device.BattVolt, c.tenths) << c.reply;
    }
}

// An adapter that answers the voltage read wrongly while the port stays open: nothing is stored.
TEST_F(AdapterTest, ABatteryReplyThatIsNoVoltageIsAFailedReadThatStoresNothing)
{
    openPort();
    const struct {
        const char* name;
        sim::ReplyFault fault;
        int result;
    } cases[] = {
        {"garbage with digits", sim::ReplyFault::Garbage, COM_Result::Unusable},
        {"NUL bytes", sim::ReplyFault::NulBytes, COM_Result::Unusable},
        {"the identification", sim::ReplyFault::OtherAnswer, COM_Result::Unusable},
        {"a voltage and ?", sim::ReplyFault::ValueAndQuestion, COM_Result::QuestionMark},
        {"a voltage and ERROR", sim::ReplyFault::ValueAndError, COM_Result::Unusable},
        {"silence", sim::ReplyFault::Silence, COM_Result::TimeOut},
    };
    RecordingDisplay display;
    for (const auto& c : cases) {
        // Every case starts from a good reading of 12.6 V, so there is a label, a picture and a
        // stored value that the failure could wrongly keep or change.
        sim->configure([&](sim::SimState& s) {
            s.batteryFault = sim::ReplyFault::None;
            s.batteryVolts = 12.6;
        });
        ASSERT_TRUE(sim->waitUntilWritten());
        ASSERT_EQ(COM_Event_Batt::Update_BattVolt(0, device, comm, {}, display), 0) << c.name;
        ASSERT_EQ(display.texts.last(), QStringLiteral("12.6 V"));
        ASSERT_EQ(device.BattIconFlag, 103);
        display.texts.clear();
        display.pictures.clear();

        sim->configure([&](sim::SimState& s) {
            s.batteryFault = c.fault;
            // The voltage moves along with the fault. Where the faulty reply carries a voltage,
            // storing it would turn 126 into 142.
            s.batteryVolts = 14.2;
        });
        EXPECT_EQ(COM_Event_Batt::Update_BattVolt(0, device, comm, {}, display), c.result) << c.name;
        // The model keeps the last good reading although the display drops it; PID_Receive_Read(0)
        // tells a reader that the value is not a fresh one.
        EXPECT_EQ(device.BattVolt, 126) << c.name;
        EXPECT_EQ(device.BattVoltMaked, 12.6) << c.name;
        EXPECT_EQ(device.PID_Receive_Read(0), 0) << c.name << ": nothing takes it as read";
        // The label and the picture no longer show the last voltage as if it had been read.
        EXPECT_EQ(display.texts, QStringList{QStringLiteral("--- V")}) << c.name;
        EXPECT_EQ(display.pictures, QList<int>{105}) << c.name;
        // The flag has to follow the picture to 105. If it stayed at 103, the next good reading in
        // that level would see no change and leave the picture for no reading in place.
        EXPECT_EQ(device.BattIconFlag, 105) << c.name;
    }
    // Only the fault is lifted. The voltage is still the 14.2 set by the last case, which is the
    // reading expected below.
    sim->configure([](sim::SimState& s) { s.batteryFault = sim::ReplyFault::None; });
    ASSERT_TRUE(sim->waitUntilWritten());
    display.texts.clear();
    display.pictures.clear();
    EXPECT_EQ(COM_Event_Batt::Update_BattVolt(0, device, comm, {}, display), 0);
    EXPECT_EQ(display.texts, QStringList{QStringLiteral("14.2 V")});
    EXPECT_EQ(display.pictures, QList<int>{103}) << "the level's picture comes back with the reading";
    EXPECT_EQ(device.PID_Receive_Read(0), 1);
}

TEST_F(AdapterTest, BatteryUpdateShowsKeepsExtremesAndDrivesTheAlarm)
{
    openPort();
    device.BattVolt_Alarm_On = 1.0;
    device.BattVolt_Alarm_Hi = 14;
    RecordingDisplay display;
    // The expected starts and stops are running totals, so a repeated start at 14.8 would show as
    // 2. The first reading sets both extremes, hence 12.6 twice in the first row.
    const struct {
        double volts;
        double max, min;
        int starts, stops;
        double sound;
    } steps[] = {
        {12.6, 12.6, 12.6, 0, 0, 0}, {14.5, 14.5, 12.6, 1, 0, 1.0}, {14.8, 14.8, 12.6, 1, 0, 1.0},
        {13.0, 14.8, 12.6, 1, 1, 0}, {14.0, 14.8, 12.6, 1, 1, 0}, {11.0, 14.8, 11.0, 1, 1, 0},
    };
    for (const auto& s : steps) {
        sim->configure([&](sim::SimState& st) { st.batteryVolts = s.volts; });
        ASSERT_EQ(COM_Event_Batt::Update_BattVolt(0, device, comm, QByteArray("RIFF"), display), 0);
        EXPECT_DOUBLE_EQ(device.BattVoltMaked, s.volts);
        EXPECT_DOUBLE_EQ(device.PID_Receive_MaxData(0), s.max) << s.volts;
        EXPECT_DOUBLE_EQ(device.PID_Receive_MinData(0), s.min) << s.volts;
        EXPECT_EQ(display.starts, s.starts) << s.volts;
        EXPECT_EQ(display.stops, s.stops) << s.volts;
        // Alarm_Sound holds 1.0 while the sound runs and goes back to 0 when it stops.
        EXPECT_EQ(device.Alarm_Sound, s.sound) << s.volts;
    }
    // The picture is loaded only when the level changes: 103, then 102 for 11.0.
    EXPECT_EQ(display.pictures, (QList<int>{103, 102}));
    EXPECT_EQ(display.texts.first(), QStringLiteral("12.6 V"));
    EXPECT_EQ(device.BattIconFlag, 102);
}

TEST_F(AdapterTest, BatteryScalingAndAFailedReadingKeepsExtremesAndAlarm)
{
    openPort();
    device.BattVolt_multiply = 1.1;
    device.BattVolt_Alarm_On = 1.0;
    device.BattVolt_Alarm_Hi = 13;
    RecordingDisplay display;
    ASSERT_EQ(COM_Event_Batt::Update_BattVolt(0, device, comm, QByteArray("RIFF"), display), 0);
    EXPECT_DOUBLE_EQ(device.BattVoltMaked, 12.6 * 1.1);
    EXPECT_EQ(display.texts, QStringList{QStringLiteral("13.8 V")});
    ASSERT_EQ(display.starts, 1);
    sim->script(QStringLiteral("AT RV"), {reply(QStringLiteral("AT RV"), {QStringLiteral("NO DATA")})});
    EXPECT_EQ(COM_Event_Batt::Update_BattVolt(0, device, comm, QByteArray("RIFF"), display), COM_Result::Unusable);
    EXPECT_EQ(display.texts.last(), QStringLiteral("--- V"));
    EXPECT_DOUBLE_EQ(device.PID_Receive_MaxData(0), 12.6 * 1.1) << "the extremes keep what was read";
    EXPECT_DOUBLE_EQ(device.PID_Receive_MinData(0), 12.6 * 1.1);
    // The sum covers both counters: the one start from the first update and no stop.
    EXPECT_EQ(display.starts + display.stops, 1) << "a failed read neither starts nor stops the sound";
    EXPECT_EQ(device.Alarm_Sound, 1.0);
    device.BattVolt_Alarm_On = 0;
    // With the alarm off nothing is done about the sound, however far out the value is.
    device.Alarm_Sound = 1.0;
    // Scaled, this is 33 V, far above the limit of 13, and still neither counter moves.
    sim->script(QStringLiteral("AT RV"), {reply(QStringLiteral("AT RV"), {QStringLiteral("30.0V")})});
    ASSERT_EQ(COM_Event_Batt::Update_BattVolt(0, device, comm, {}, display), 0);
    EXPECT_EQ(display.starts + display.stops, 1);
    EXPECT_EQ(device.Alarm_Sound, 1.0);
}
