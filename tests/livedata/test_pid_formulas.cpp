/*
 * Sends raw readings through Read_PID and compares the text that reaches the meter, so formula,
 * rounding, user scaling and formatting are tested as one chain. The PID table is then checked in
 * both directions, from PID to row and from meter element to row. The chain test relies on that
 * table to find the meter it has to read.
 */
#include "LiveFixture.h"
#include "livedata/PidTable.h"
#include "livedata/PidTasks.h"

#include <gtest/gtest.h>

#include <set>

using namespace velkari;
using velkari::test::LiveFixture;

namespace {

struct FormulaCase {
    std::int32_t pid;
    std::int32_t raw;
    // User scaling is value * multiply + addition, applied to the formula's result. Raw 0 of PID
    // 0x05 gives -40, and with 2 and 1 it shows -40 * 2 + 1 = -79. The pair 1 and 0 changes
    // nothing.
    double multiply;
    double addition;
    const char* shown;
};

// Raw readings through a whole poll: formula, rounding (halves to even), scaling and text.
const FormulaCase formulaCases[] = {
    {0x04, 1, 1, 0, "0.4"},
    {0x04, 255, 1, 0, "100"},
    {0x05, 0, 1, 0, "-40"},
    {0x05, 0, 2, 1, "-79"},
    {0x06, 128, 1, 0, "0"},
    {0x06, 129, 1, 0, "+0.8"},
    {0x06, 127, 1, 0, "-0.8"},
    {0x09, 255, 1, 0, "+99.2"},
    {0x0A, 100, 1, 0, "300"},
    {0x0B, 101, 1, 0, "101"},
    {0x0C, 6904, 1, 0, "1726"},
    {0x0C, 6901, 1, 0, "1725.2"},   // 1725.25: the half goes to the even 2
    {0x0C, 6903, 1, 0, "1725.8"},   // 1725.75: the half goes to the even 8
    {0x0C, 6904, 0.5, 0.25, "863.25"}, // scaling after rounding, the result unrounded
    {0x0D, 60, 1, 0, "60"},
    {0x0E, 0, 1, 0, "-64"},
    {0x0E, 129, 1, 0, "0.5"},
    {0x0F, 255, 1, 0, "215"},
    {0x10, 12345, 1, 0, "123.45"},
    {0x10, 1, 1, 0, "0.01"},
    {0x11, 64, 1, 0, "25.1"},
    {0x2C, 255, 1, 0, "100"},
    {0x2C, 128, 1, 0, "50.2"},
    {0x2E, 0, 1, 0, "0"},
    {0x2F, 200, 1, 0, "78.4"},
    {0x33, 101, 1, 0, "101"},
    {0x14, 200, 1, 0, "1"},
    {0x1B, 1, 1, 0, "0.005"},
    {0x3C, 0, 1, 0, "-40"},
    {0x3F, 4005, 1, 0, "360.5"},
    {0x3E, 392, 1, 0, "-0.8"}, // 39.2 - 40 in binary is -0.799999999999997
};

TEST(PidFormula, ShowsEachRawReadingAsThePidsValue)
{
    for (const FormulaCase& c : formulaCases) {
        // A new fixture per row makes each reading a first poll, so no earlier value or clock can
        // influence it.
        LiveFixture f;
        f.poll(c.pid);
        f.device.set_PID_multiply(c.pid, c.multiply);
        f.device.set_PID_addition(c.pid, c.addition);
        f.vehicle.answer(c.pid, {c.raw});
        Read_PID(f.ctx, c.pid, 1000, f.alarmFile);
        const PidRow* row = pidRow(c.pid);
        // The row is dereferenced next, so a missing one has to end the test here; the rows after
        // it are then not run.
        ASSERT_NE(row, nullptr);
        // Any group other than Sensor is looked up in the engine bank, so a PID added to the cases
        // must have a meter in one of these two banks.
        const MeterBank bank = row->group == PidGroup::Sensor ? MeterBank::Sensor : MeterBank::Engine;
        EXPECT_EQ(f.view.text(bank, row->element), QString::fromLatin1(c.shown))
            << "PID " << std::hex << c.pid << " raw " << std::dec << c.raw;
    }
}

TEST(PidFormula, CodeCountAndFuelSystemTakeNoUserScaling)
{
    LiveFixture f;
    for (std::int32_t pid : {0x01, 0x03}) {
        f.poll(pid);
        // If this scaling were applied, the count 2 would become 2 * 3 + 7 = 13 and the status 4
        // would become 19, so a leak cannot go unnoticed.
        f.device.set_PID_multiply(pid, 3);
        f.device.set_PID_addition(pid, 7);
    }
    f.vehicle.answer(0x01, {2});
    f.vehicle.answer(0x03, {4});
    Read_PID(f.ctx, 0x01, 1000, f.alarmFile);
    Read_PID(f.ctx, 0x03, 1000, f.alarmFile);
    EXPECT_EQ(f.device.PID_Receive_MakedData(0x01), 2);
    EXPECT_EQ(f.view.diagCountText, QStringLiteral("2"));
    EXPECT_EQ(f.device.PID_Receive_MakedData(0x03), 4);
}

TEST(PidTable, EveryMeterElementOfBothBanksHasExactlyOnePid)
{
    for (auto [group, count] : {std::pair{PidGroup::Engine, 18}, std::pair{PidGroup::Sensor, 12}}) {
        std::set<std::int32_t> pids;
        for (std::int32_t e = 0; e < count; ++e) {
            const PidRow* row = meterRow(group, e);
            ASSERT_NE(row, nullptr) << "element " << e;
            pids.insert(row->pid);
        }
        // The set drops duplicates, so its size equals the count only if no PID serves two
        // elements of the bank. The null row just past the end proves that the bank has no further
        // element.
        EXPECT_EQ(static_cast<int>(pids.size()), count);
        EXPECT_EQ(meterRow(group, count), nullptr);
    }
    // A PID without a row yields null, so callers of pidRow have to check before they use it.
    EXPECT_EQ(pidRow(0x21), nullptr);
}

TEST(FuelSystemPicture, OnlySingleStatusBitsHaveTheirOwnPicture)
{
    // Status 3 has two bits set and 32 is a single bit without a picture of its own; both fall
    // back to 120, the picture for 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 120}, {1, 121}, {2, 122}, {3, 120},
                                                           {4, 123}, {8, 124}, {16, 125}, {32, 120}};
    for (auto [status, picture] : cases)
        EXPECT_EQ(fuelSystemPicture(status), picture) << status;
}

} // namespace
