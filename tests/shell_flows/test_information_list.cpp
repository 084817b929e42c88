/*
 * Checks the text that informationListText builds from an ELM327_Info filled by hand: which values
 * get a line, how the columns are padded and when a mark replaces a number. The fixture first
 * clears the device and switches polling off, then tests add PIDs through poll() and render the
 * list with a fixed clock and battery text. The result is compared line by line: title, heading,
 * battery, PIDs, derived values and the count, followed by two empty strings. An added value
 * therefore shifts the index of the lines after it.
 */
#include "platform/LocalTime.h"
#include "core/ELM327_Info.h"
#include "shell/flows/InformationList.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace velkari;

// gtest finds PrintTo by argument-dependent lookup, so the overload has to be in the namespace of
// QString, which these macros open if Qt was built with one. Failures then print readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// A fixed time keeps the title predictable. The one-digit minute and second also show the zero
// padding, as 12:03:04.
LocalTimeValue noon()
{
    LocalTimeValue t;
    t.year = 2026;
    t.month = 12;
    t.day = 18;
    t.dayOfWeek = 5;
    t.hour = 12;
    t.minute = 3;
    t.second = 4;
    return t;
}

class InformationList : public ::testing::Test {
protected:
    // gtest calls this before each test, and the alignment test calls it again between its cases,
    // so it has to bring a used device back to the start.
    void SetUp() override
    {
        device.Param_ALL_Clear();
        for (std::int32_t pid = 0; pid <= ELM327_Info::PidIndexMax; ++pid)
            device.set_PID_Receive_Enabled(pid, 0);
        // The battery and the derived values stand as read in the tick now running (clock 0).
        device.set_PID_Receive_Read(0, 1);
        // A derived value counts as current when its computed time equals the clock, and as known
        // when its recorded flag is set.
        for (std::int32_t k = 0; k <= ELM327_Info::DerivedIndexMax; ++k) {
            device.set_OP_Computed_time(k, device.t_nowtime);
            device.set_OP_Recorded(k, 1);
        }
    }
    // Sets everything a PID needs to appear with numbers: supported, polled, recorded since the
    // connect and read at the last poll. The time of the last read is left alone, so a test that
    // moves the clock has to set it as well.
    void poll(std::int32_t pid, const QString& name, double now, double max, double min, double cycle)
    {
        device.set_Enabled_Mode1_PIDs(pid, 1);
        device.set_PID_Receive_Enabled(pid, 1);
        device.set_PID_Name(pid, name);
        device.set_PID_Receive_MakedData(pid, now);
        device.set_PID_Receive_MaxData(pid, max);
        device.set_PID_Receive_MinData(pid, min);
        device.set_PID_Receive_cycle(pid, cycle);
        device.set_PID_Receive_Recorded(pid, 1);
        device.set_PID_Receive_Read(pid, 1);
    }
    QStringList lines() const
    {
        return informationListText(device, QStringLiteral("12.6 V"), noon()).split(QStringLiteral("\r\n"));
    }
    ELM327_Info device;
};

TEST_F(InformationList, WithNothingPolledHoldsTitleHeadingBatteryAndFooter)
{
    device.BattVolt_cycle = 100;
    // The eight blanks are four that fill the name to twelve bytes and four that right-align "12.6
    // V" in a field of ten. The battery has no maximum or minimum, so 20 of the 27 blanks are
    // those two empty columns and the other seven lead up to the cycle.
    EXPECT_EQ(lines(), QStringList({QStringLiteral("12:03:04 エンジン、センサ情報一覧"),
                                    QStringLiteral("　情報名　　　　現在値　　最大値　　最小値　　　周期"),
                                    QStringLiteral("BATT電圧") + QString(8, u' ') + QStringLiteral("12.6 V")
                                        + QString(27, u' ') + QStringLiteral("100ms"),
                                    QStringLiteral("計：1情報"), QString(), QString()}));
}

TEST_F(InformationList, NamesArePaddedToTwelveAnsiBytes)
{
    struct Case {
        const char* name;
        int blanks;
    };
    // Full-width characters count as two bytes and half-width kana as one: ｱｸｾﾙ開度% is 4 + 4 + 1 =
    // 9 bytes and gets three blanks. The last two names are 14 bytes long and stay whole, without
    // padding.
    const std::vector<Case> cases = {
        {"冷却水温℃", 2}, {"ｱｸｾﾙ開度%", 3}, {"吸気圧[kPa]", 1}, {"点火時期進角度", 0}, {"ABCDEFGHIJKLMN", 0}};
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(paddedName(name), name + QString(c.blanks, u' ')) << c.name;
    }
}

TEST_F(InformationList, ValuesStandRightAlignedAndAreNeverCut)
{
    struct Case {
        double value;
        const char* field;
    };
    // The field is ten characters wide, so 12.5 gets six blanks in front. The last two values are
    // longer than the field and push the following columns to the right instead of losing digits.
    const std::vector<Case> cases = {
        {12.5, "      12.5"}, {-3, "        -3"}, {0.615, "     0.615"},
        {-123456.789012, "-123456.789012"}, {12345678901.5, "12345678901.5"}};
    for (const Case& c : cases) {
        SetUp();
        poll(0x0C, QStringLiteral("E/G回転数"), c.value, 0, 0, 100);
        const QString line = lines()[3];
        EXPECT_TRUE(line.startsWith(QStringLiteral("E/G回転数   ") + QString::fromLatin1(c.field))) << line.toStdString();
    }
}

TEST_F(InformationList, ListsEverySupportedAndPolledPidUpTo3F)
{
    poll(0x01, QStringLiteral("ダイアグ数"), 2, 2, 2, 1000);
    poll(0x3F, QStringLiteral("触媒温度B2S2"), 400, 410, 390, 1000);
    poll(0x40, QStringLiteral("範囲外"), 1, 1, 1, 1000);
    // Each of these two PIDs has just one of the two flags, and 0x40 above has both but lies past
    // the end of the range. None of the three may show up, which leaves the battery, 0x01 and 0x3F
    // for the count of 3.
    device.set_Enabled_Mode1_PIDs(0x05, 1); // supported but not polled
    device.set_PID_Receive_Enabled(0x06, 1); // polled but not supported
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 8);
    EXPECT_TRUE(l[3].startsWith(QStringLiteral("ダイアグ数")));
    EXPECT_TRUE(l[4].startsWith(QStringLiteral("触媒温度B2S2")));
    EXPECT_TRUE(l[4].endsWith(QStringLiteral("      1000ms")));
    EXPECT_EQ(l[5], QStringLiteral("計：3情報"));
}

TEST_F(InformationList, DerivedValuesAppearOnlyWhenAskedForAndTheirSourcesArePolled)
{
    device.t_Add_SensorData = 1;
    device.set_OP_Enabled(1, 1);
    device.set_OP_Enabled(2, 1);
    device.odd_met_Cnt1 = 1234;
    poll(0x0D, QStringLiteral("速度[km/h]"), 60, 80, 0, 300);
    QStringList l = lines();
    EXPECT_EQ(l[0], QStringLiteral("12:03:04 エンジン、センサ、車両情報一覧"));
    EXPECT_TRUE(l[4].startsWith(QStringLiteral("加速度[m/s2]")));
    EXPECT_EQ(l[5], QStringLiteral("距離             1234 m"));
    // Battery, speed, acceleration and distance make four. Altitude is switched on too but waits
    // for PID 0x33, whose arrival below adds two lines at once, its own and the altitude.
    EXPECT_EQ(l[6], QStringLiteral("計：4情報")) << "no altitude without the barometric pressure";

    poll(0x33, QStringLiteral("大気圧[kPa]"), 100, 100, 100, 1000);
    l = lines();
    EXPECT_TRUE(l[7].startsWith(QStringLiteral("標高[hm]    ")));
    EXPECT_EQ(l[8], QStringLiteral("計：6情報"));

    // With the switch off the derived lines go although their sources are still polled, leaving
    // battery, speed and pressure.
    device.t_Add_SensorData = 0;
    EXPECT_EQ(lines()[5], QStringLiteral("計：3情報"));
}

// A value not read in this tick shows the mark under 現在値; one never read since the connect in
// every column.
TEST_F(InformationList, AValueNotReadInTheTickShowsTheMarkOfAValueNotReceived)
{
    device.t_Add_SensorData = 1;
    device.set_OP_Enabled(0, 1);
    device.set_OP_Enabled(1, 1);
    device.set_OP_MakeData(0, 0.5);
    device.set_OP_MaxData(0, 1.25);
    device.set_OP_MinData(0, -0.5);
    device.odd_met_Cnt1 = 1234;
    device.BattVolt_cycle = 100;
    // The clock leaves 0 so that an old time stamp differs from the present one. All stamps are
    // then moved to 5000, which makes every value current before a case spoils some of them.
    device.t_nowtime = 5000;
    for (std::int32_t k = 0; k <= ELM327_Info::DerivedIndexMax; ++k)
        device.set_OP_Computed_time(k, 5000);
    poll(0x0C, QStringLiteral("E/G回転数"), 1594.5, 2000.5, 812.5, 100);
    poll(0x0D, QStringLiteral("速度[km/h]"), 77, 80, 0, 300);
    // The zeros are real readings here and have to be printed as 0; only the flags and times tell
    // them from a value never received.
    poll(0x0F, QStringLiteral("吸気温度℃"), 0, 0, 0, 1000);
    for (std::int32_t pid : {0x0C, 0x0D, 0x0F})
        device.set_PID_Receive_lasttime(pid, 5000);
    device.BattVolt_lasttime = 5000;
    // Ten characters wide like a number field, so the columns after a mark keep their place.
    const QString m = QStringLiteral("       ---");
    struct Case {
        const char* name;
        // Changes the device from the fully read state to the one the case describes.
        std::function<void(ELM327_Info&)> unread;
        QString battery, engineSpeed, speed, intake, acceleration, distance;
    };
    const QString engineRead = QStringLiteral("    1594.5    2000.5     812.5");
    const QString speedRead = QStringLiteral("        77        80         0");
    const QString intakeRead = QStringLiteral("         0         0         0");
    const QString accelerationRead = QStringLiteral("       0.5      1.25      -0.5");
    const Case cases[] = {
        {"everything read in this tick", [](ELM327_Info&) {}, QStringLiteral("    12.6 V"), engineRead, speedRead, intakeRead,
         accelerationRead, QStringLiteral("        1234")},
        {"the engine speed's last poll failed", [](ELM327_Info& d) { d.set_PID_Receive_Read(0x0C, 0); },
         QStringLiteral("    12.6 V"), m + QStringLiteral("    2000.5     812.5"), speedRead, intakeRead, accelerationRead,
         QStringLiteral("        1234")},
        {"the intake temperature only ever answered NO DATA",
         [](ELM327_Info& d) {
             d.set_PID_Receive_Read(0x0F, 0);
             // Clearing the recorded flag puts the mark in all three columns; clearing the read
             // flag alone, as for the engine speed, leaves maximum and minimum standing.
             d.set_PID_Receive_Recorded(0x0F, 0);
         },
         QStringLiteral("    12.6 V"), engineRead, speedRead, m + m + m, accelerationRead, QStringLiteral("        1234")},
        {"the battery's last read failed", [](ELM327_Info& d) { d.set_PID_Receive_Read(0, 0); }, QStringLiteral("     --- V"),
         engineRead, speedRead, intakeRead, accelerationRead, QStringLiteral("        1234")},
        {"the speed came due and was not asked for, nor anything derived from it",
         [](ELM327_Info& d) {
             // With a cycle of 300 ms, a last read at 4700 falls due at 5000, which is now, so the
             // speed is out of date although its read flag is still set. The derived values,
             // computed at 4900, are behind the clock in the same way.
             d.set_PID_Receive_lasttime(0x0D, 4700);
             d.set_OP_Computed_time(0, 4900);
             d.set_OP_Computed_time(1, 4900);
         },
         QStringLiteral("    12.6 V"), engineRead, m + QStringLiteral("        80         0"), intakeRead,
         m + QStringLiteral("      1.25      -0.5"), QStringLiteral("         ---")},
        {"the acceleration never computed since the connect",
         [](ELM327_Info& d) {
             d.set_OP_Recorded(0, 0);
             d.set_OP_Computed_time(0, -1);
         },
         QStringLiteral("    12.6 V"), engineRead, speedRead, intakeRead, m + m + m, QStringLiteral("        1234")},
    };
    const ELM327_Info read = device;
    for (const Case& c : cases) {
        // Starts each case from the saved state, so the changes of one case do not carry over to
        // the next.
        device = read;
        c.unread(device);
        const QStringList l = lines();
        // Title, heading, battery, three PIDs, two derived values, the count and two empty
        // strings. It is an ASSERT because the lines below index into the list.
        ASSERT_EQ(l.size(), 11) << c.name;
        // BATT電圧 is six characters, though eight bytes, and four blanks follow, so the value field
        // starts at character 10.
        EXPECT_EQ(l[2].mid(10, 10), c.battery) << c.name;
        EXPECT_EQ(l[3], QStringLiteral("E/G回転数   ") + c.engineSpeed + QStringLiteral("       100ms")) << c.name;
        EXPECT_EQ(l[4], QStringLiteral("速度[km/h]  ") + c.speed + QStringLiteral("       300ms")) << c.name;
        EXPECT_EQ(l[5], QStringLiteral("吸気温度℃  ") + c.intake + QStringLiteral("      1000ms")) << c.name;
        EXPECT_EQ(l[6], QStringLiteral("加速度[m/s2]") + c.acceleration) << c.name;
        EXPECT_EQ(l[7], QStringLiteral("距離     ") + c.distance + QStringLiteral(" m")) << c.name;
    }
}

TEST_F(InformationList, AnAlteredHighestPidStaysWithinTheTable)
{
    // The limit is now far beyond the table, and the listing has to end at the table instead. PID
    // 0x80 does get a line, unlike 0x40 in the earlier test where the limit was left alone, so the
    // count is 2 with the battery.
    device.Enabled_Mode1_PIDs_MAX = 1 << 30;
    poll(0x80, QStringLiteral("高位"), 1, 1, 1, 1);
    EXPECT_EQ(lines()[4], QStringLiteral("計：2情報"));
}

} // namespace
