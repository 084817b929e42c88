/*
 * Sets the meters to their start state from three facts: whether the vehicle supports a PID,
 * whether it is polled, and whether a derived value is switched on. Init_Mode01_Meter paints the
 * engine and sensor banks through the PID table, then calls the routines for the check lamp and
 * the derived meters.
 */
#include "livedata/MeterStartState.h"

#include "livedata/DerivedValues.h"
#include "livedata/LiveContext.h"
#include "livedata/PidTable.h"
#include "core/ELM327_Info.h"

namespace velkari {
namespace {

constexpr std::int32_t SpeedPid = 0x0D;
constexpr std::int32_t BarometricPid = 0x33;

// Ties a PID table group to its meter bank. The element count must match the table, whose meter
// elements run from 0 to 17 for the engine and 0 to 11 for the sensors.
struct BankSpan {
    PidGroup group;
    MeterBank bank;
    std::int32_t elements;
};
constexpr BankSpan liveBanks[] = {{PidGroup::Engine, MeterBank::Engine, 18}, {PidGroup::Sensor, MeterBank::Sensor, 12}};

bool supported(const ELM327_Info& d, std::int32_t pid) { return d.Enabled_Mode1_PIDs(pid) == 1; }
bool polled(const ELM327_Info& d, std::int32_t pid) { return d.PID_Receive_Enabled(pid) == 1; }

void setMeter(LiveDataView& view, MeterBank bank, std::int32_t element, const QString& text, MeterColour colour)
{
    for (MeterBox box : {MeterBox::Value, MeterBox::Maximum, MeterBox::Minimum}) {
        view.setMeterText(bank, element, box, text);
        view.setMeterColour(bank, element, box, colour);
    }
}

// Colour of a derived meter that needs a PID and its own switch.
MeterColour derivedColour(const ELM327_Info& d, std::int32_t pid, bool switchedOn)
{
    if (!supported(d, pid))
        return MeterColour::DarkGrey;
    // Support is decided first, so dark grey wins over any switch. With speed supported and polled
    // but acceleration switched off, the acceleration meter is light grey.
    return polled(d, pid) && switchedOn ? MeterColour::White : MeterColour::LightGrey;
}

} // namespace

std::int32_t Init_Mode01_Meter(LiveContext& ctx)
{
    const ELM327_Info& d = ctx.device;
    for (const BankSpan& span : liveBanks) {
        for (std::int32_t i = 0; i < span.elements; ++i) {
            const PidRow* row = meterRow(span.group, i);
            const std::int32_t pid = row ? row->pid : -1;
            if (!supported(d, pid))
                setMeter(ctx.view, span.bank, i, QStringLiteral("---"), MeterColour::DarkGrey);
            else if (!polled(d, pid))
                setMeter(ctx.view, span.bank, i, QStringLiteral("---"), MeterColour::LightGrey);
            else
                setMeter(ctx.view, span.bank, i, QStringLiteral("0"), MeterColour::White);
        }
    }
    // Failure marks left from earlier polls would make the derived values show "Err" or wait, so
    // they are dropped at each start.
    ctx.pollFailed.reset();
    Init_Checklamp_Icon(ctx);
    Init_BD_Meter(ctx);
    return 1;
}

void Init_Checklamp_Icon(LiveContext& ctx)
{
    ELM327_Info& d = ctx.device;
    const std::int32_t picture = supported(d, 0x01) && polled(d, 0x01) ? 131 : 130;
    ctx.view.showCheckLampPicture(picture);
    // The model keeps the number of the picture on show, so both must change together.
    d.Checklamp_IconFlag = picture;
}

void Init_BD_Meter(LiveContext& ctx)
{
    const ELM327_Info& d = ctx.device;
    const auto on = [&d](std::int32_t k) { return d.OP_Enabled(k) == 1; };
    // Element 0 copies the vehicle speed and has no switch of its own, hence the fixed true.
    setMeter(ctx.view, MeterBank::Derived, 0, QStringLiteral("---"), derivedColour(d, SpeedPid, true));
    setMeter(ctx.view, MeterBank::Derived, 1, QStringLiteral("---"),
             derivedColour(d, SpeedPid, on(Derived::Acceleration)));
    setMeter(ctx.view, MeterBank::Derived, 2, QStringLiteral("---"),
             derivedColour(d, BarometricPid, on(Derived::Altitude)));
    // For these two the value number is also the element number; acceleration sits at element 1
    // because the speed copy takes 0.
    for (std::int32_t k : {Derived::Horsepower, Derived::TyreSpeed})
        setMeter(ctx.view, MeterBank::Derived, k, QStringLiteral("---"), derivedColour(d, SpeedPid, on(k)));
    // Distance has a separate box, and only its colour is set here; its text stays.
    ctx.view.setDistanceColour(derivedColour(d, SpeedPid, on(Derived::Distance)));
}

} // namespace velkari
