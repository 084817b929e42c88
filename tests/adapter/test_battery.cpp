/*
 * Follows a battery reading from the reply text to the display and the alarm. The first test
 * covers the pure conversions, the second the stored tenths, and the last two the whole update
 * with a display that records its calls. That recording shows what was not called as well, such as
 * a repeated picture or alarm start.
 */
#include "AdapterFixture.h"
#include "adapter/COM_Event_Batt.h"
#include "adapter/COM_Result.h"

using namespace velkari;
using velkari::test::AdapterTest;

namespace {
// Keeps texts and pictures in call order and only counts the sound calls; the sound data itself is
// ignored.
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

// Letters are dropped and only the first decimal point after a digit stays: "1.2.3" becomes "1.23"
// and ".5V" becomes "5".
TEST(BatteryTextTest, DigitsLabelAndPicture)
{
    const struct {
        const char* reply;
        const char* kept;
    } digits[] = {{"12.6V", "12.6"}, {"1.2.3", "1.23"}, {".5V", "5"}, {"AT RV 12.6V>", "12.6"}, {"NO DATA", ""}, {"", ""}};
    for (const auto& d : digits)
        EXPECT_EQ(COM_Event_Batt::voltageDigits(QLatin1String(d.reply)), QLatin1String(d.kept)) << d.reply;

    // The label cuts after the tenths instead of rounding: 12.6 * 1.1 = 13.86 shows "13.8 V". The
    // picture goes by the uncut value, so 15.2 and 15.25 share a label but get 103 and 104.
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

// Ties go to the even tenth: 12.25 V is 122.5 and gives 122, 12.75 V is 127.5 and gives 128.
// "1.2.3" is read as 1.23, so 12. A reply of 99999 would be 999990 tenths and fails.
TEST_F(AdapterTest, BatteryReplyToTenths)
{
    openPort();
    const struct {
        const char* reply;
        int result;
        int tenths; // 999 = unchanged
    } cases[] = {
        {"12.6V", 0, 126}, {"12.25V", 0, 122}, {"12.75V", 0, 128}, {"1.2.3", 0, 12},
        {"NO DIGITS", COM_Result::Unusable, 999}, {"99999V", COM_Result::RunTimeFailure, 999},
    };
    for (const auto& c : cases) {
        // Reset before each row, so a failed reading shows as 999 still in place.
        device.BattVolt = 999;
        sim->script(QStringLiteral("AT RV"), {reply(QStringLiteral("AT RV"), {QLatin1String(c.reply)})});
        EXPECT_EQ(COM_Event_Batt::Get_ELM327_BattVolt(0, device, comm), c.result) << c.reply;
        EXPECT_EQ(device.BattVolt, c.tenths) << c.reply;
    }
}

// The rows form one sequence, with extremes and alarm state carried over. 14.5 exceeds the limit
// of 14 and starts the sound, 14.8 does not start it again, and 13.0 stops it. 14.0 equals the
// limit and stays quiet, and 11.0 only lowers the minimum.
TEST_F(AdapterTest, BatteryUpdateShowsKeepsExtremesAndDrivesTheAlarm)
{
    openPort();
    device.BattVolt_Alarm_On = 1.0;
    device.BattVolt_Alarm_Hi = 14;
    RecordingDisplay display;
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
        EXPECT_EQ(device.Alarm_Sound, s.sound) << s.volts;
    }
    // The picture is loaded only when the level changes: 103, then 102 for 11.0.
    EXPECT_EQ(display.pictures, (QList<int>{103, 102}));
    EXPECT_EQ(display.texts.first(), QStringLiteral("12.6 V"));
    EXPECT_EQ(device.BattIconFlag, 102);
}

// The multiplier turns the simulator's 12.6 into 13.86. The failed reading after it must add
// neither a text nor a picture, so both counts stay at 1.
TEST_F(AdapterTest, BatteryScalingAndAFailedReadingChangesNothing)
{
    openPort();
    device.BattVolt_multiply = 1.1;
    RecordingDisplay display;
    ASSERT_EQ(COM_Event_Batt::Update_BattVolt(0, device, comm, {}, display), 0);
    EXPECT_DOUBLE_EQ(device.BattVoltMaked, 12.6 * 1.1);
    EXPECT_EQ(display.texts, QStringList{QStringLiteral("13.8 V")});
    sim->script(QStringLiteral("AT RV"), {reply(QStringLiteral("AT RV"), {QStringLiteral("NO DATA")})});
    EXPECT_EQ(COM_Event_Batt::Update_BattVolt(0, device, comm, {}, display), COM_Result::Unusable);
    EXPECT_EQ(display.texts.size(), 1);
    EXPECT_EQ(display.pictures.size(), 1);
    // With the alarm off nothing is done about the sound, however far out the value is.
    device.Alarm_Sound = 1.0;
    sim->script(QStringLiteral("AT RV"), {reply(QStringLiteral("AT RV"), {QStringLiteral("30.0V")})});
    ASSERT_EQ(COM_Event_Batt::Update_BattVolt(0, device, comm, {}, display), 0);
    // Neither count can be negative, so a sum of 0 means no start and no stop.
    EXPECT_EQ(display.starts + display.stops, 0);
    EXPECT_EQ(device.Alarm_Sound, 1.0);
}
