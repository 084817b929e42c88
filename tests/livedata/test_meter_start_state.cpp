/*
 * Runs Init_Mode01_Meter on device settings made by hand and checks what the recording view holds
 * afterwards: box texts, colours, lamp picture and distance. The settings are inputs to that one
 * call, so each test makes them first and looks at the view last. Most cases build their own
 * LiveFixture, so no switch carries over from one row to the next; the second-connect test keeps
 * one fixture on purpose. The last test stands apart and checks only the colour components.
 */
#include "LiveFixture.h"
#include "livedata/MeterStartState.h"
#include "livedata/PidTable.h"

#include <gtest/gtest.h>

using namespace velkari;
using velkari::test::LiveFixture;

namespace {

struct Look {
    const char* text;
    MeterColour colour;
};
// Two looks share the text "---", so only the grey tells a switched-off meter from an unsupported
// one. That is why expectLook checks text and colour together.
constexpr Look Polled{"0", MeterColour::White};
constexpr Look SwitchedOff{"---", MeterColour::LightGrey};
constexpr Look Unsupported{"---", MeterColour::DarkGrey};

// A meter has three boxes, and boxes() joins their texts with slashes. At the start all three
// agree, so Polled is compared as "0/0/0" and SwitchedOff as "---/---/---".
void expectLook(const velkari::test::RecordingView& view, MeterBank bank, std::int32_t element, Look look)
{
    const QString t = QString::fromLatin1(look.text);
    EXPECT_EQ(view.boxes(bank, element), t + u'/' + t + u'/' + t) << "element " << element;
    EXPECT_TRUE(view.hasColour(bank, element, look.colour)) << "element " << element;
}

TEST(MeterStartState, EachLiveMeterShowsWhetherItWillBeMeasured)
{
    struct Case {
        const char* name;
        std::uint8_t supported;
        std::int32_t polled;
        Look look;
    };
    // Support is decided before polling: the third row is polled, yet it looks exactly like the
    // fourth, where both are off.
    const Case cases[] = {
        {"supported and polled", 1, 1, Polled},
        {"supported, switched off", 1, 0, SwitchedOff},
        {"polled but not supported", 0, 1, Unsupported},
        {"neither", 0, 0, Unsupported},
    };
    for (const Case& c : cases) {
        LiveFixture f;
        // Giving every PID of the table the same pair of flags lets one look stand for all 18
        // engine and 12 sensor meters below.
        for (const PidRow& row : pidTable()) {
            f.device.set_Enabled_Mode1_PIDs(row.pid, c.supported);
            f.device.set_PID_Receive_Enabled(row.pid, c.polled);
        }
        EXPECT_EQ(Init_Mode01_Meter(f.ctx), 1);
        SCOPED_TRACE(c.name);
        for (std::int32_t e = 0; e < 18; ++e)
            expectLook(f.view, MeterBank::Engine, e, c.look);
        for (std::int32_t e = 0; e < 12; ++e)
            expectLook(f.view, MeterBank::Sensor, e, c.look);
    }
}

TEST(MeterStartState, ASecondConnectResetsEveryBoxThatShowedValues)
{
    LiveFixture f;
    f.poll(0x3F);
    Init_Mode01_Meter(f.ctx);
    // Writing to the Minimum box alone leaves a meter with mixed contents. The second connect must
    // therefore rewrite all three boxes and not judge a meter by its current value box.
    f.view.setMeterText(MeterBank::Sensor, 11, MeterBox::Minimum, QStringLiteral("12.5"));
    f.view.setMeterText(MeterBank::Sensor, 10, MeterBox::Minimum, QStringLiteral("3"));
    f.device.set_Enabled_Mode1_PIDs(0x3F, 0);
    Init_Mode01_Meter(f.ctx);
    expectLook(f.view, MeterBank::Sensor, 11, Unsupported);
    expectLook(f.view, MeterBank::Sensor, 10, Unsupported);
}

TEST(MeterStartState, TheLampStartsWithoutDataUnlessPid01IsPolled)
{
    // The picture is 131 only with support and polling together; if either is missing it is 130.
    const std::tuple<std::uint8_t, std::int32_t, std::int32_t> cases[] = {{1, 1, 131}, {1, 0, 130}, {0, 1, 130}};
    for (auto [supported, polled, picture] : cases) {
        LiveFixture f;
        f.device.set_Enabled_Mode1_PIDs(0x01, supported);
        f.device.set_PID_Receive_Enabled(0x01, polled);
        Init_Mode01_Meter(f.ctx);
        // Comparing the whole list also proves that the start loads the lamp picture exactly once,
        // and the flag must name the same picture.
        EXPECT_EQ(f.view.lampPictures, std::vector<std::int32_t>{picture});
        EXPECT_EQ(f.device.Checklamp_IconFlag, picture);
    }
}

TEST(MeterStartState, DerivedMetersFollowTheirPidAndSwitch)
{
    struct Case {
        const char* name;
        std::uint8_t speedSupported;
        std::int32_t speedPolled;
        std::int32_t onAcceleration, onDistance, onHorsepower, onTyre;
        MeterColour speed, acceleration, distance, horsepower, tyre;
    };
    const MeterColour W = MeterColour::White, L = MeterColour::LightGrey, D = MeterColour::DarkGrey;
    // An unsupported PID 0x0D turns everything dark grey whatever the switches say. With support,
    // a meter is white only if the speed is polled and its own switch is on; otherwise it is light
    // grey. The switches affect only their own meter, as the horsepower row shows.
    const Case cases[] = {
        {"speed not supported", 0, 1, 1, 1, 1, 1, D, D, D, D, D},
        {"speed switched off", 1, 0, 1, 1, 1, 1, L, L, L, L, L},
        {"speed polled, all derived off", 1, 1, 0, 0, 0, 0, W, L, L, L, L},
        {"speed polled, all derived on", 1, 1, 1, 1, 1, 1, W, W, W, W, W},
        {"speed polled, horsepower only", 1, 1, 0, 0, 1, 0, W, L, L, W, L},
    };
    for (const Case& c : cases) {
        LiveFixture f;
        f.device.set_Enabled_Mode1_PIDs(0x0D, c.speedSupported);
        f.device.set_PID_Receive_Enabled(0x0D, c.speedPolled);
        // Switch numbers are not meter elements: acceleration is switch 0 but element 1, because
        // element 0 is the speed. Switch 2, the altitude, hangs on another PID and has its own
        // test.
        f.device.set_OP_Enabled(0, c.onAcceleration);
        f.device.set_OP_Enabled(1, c.onDistance);
        f.device.set_OP_Enabled(3, c.onHorsepower);
        f.device.set_OP_Enabled(4, c.onTyre);
        // The start only recolours the distance and must keep its text, so a recognisable value is
        // put there first.
        f.view.distanceText = QStringLiteral("815");
        Init_Mode01_Meter(f.ctx);
        SCOPED_TRACE(c.name);
        const std::pair<std::int32_t, MeterColour> meters[] = {{0, c.speed}, {1, c.acceleration}, {3, c.horsepower},
                                                               {4, c.tyre}};
        // Even a white derived meter starts with "---" and not "0", unlike the polled meters of
        // the other two banks.
        for (auto [element, colour] : meters)
            expectLook(f.view, MeterBank::Derived, element, {"---", colour});
        EXPECT_EQ(f.view.distanceColour, c.distance);
        EXPECT_EQ(f.view.distanceText, QStringLiteral("815"));
    }
}

TEST(MeterStartState, AltitudeFollowsTheBarometricPidAndItsSwitch)
{
    struct Case {
        std::uint8_t supported;
        std::int32_t polled;
        std::int32_t on;
        MeterColour colour;
    };
    // The same order of decisions as for the speed, with PID 0x33 as the source: support first,
    // then polling and switch, which must both be on for white.
    const Case cases[] = {{0, 1, 1, MeterColour::DarkGrey},
                          {1, 1, 1, MeterColour::White},
                          {1, 1, 0, MeterColour::LightGrey},
                          {1, 0, 1, MeterColour::LightGrey}};
    for (const Case& c : cases) {
        LiveFixture f;
        f.device.set_Enabled_Mode1_PIDs(0x33, c.supported);
        f.device.set_PID_Receive_Enabled(0x33, c.polled);
        f.device.set_OP_Enabled(2, c.on);
        Init_Mode01_Meter(f.ctx);
        expectLook(f.view, MeterBank::Derived, 2, {"---", c.colour});
    }
}

TEST(MeterColours, AreTheSystemsComponents)
{
    const std::tuple<MeterColour, int, int, int> cases[] = {{MeterColour::White, 255, 255, 255},
                                                            {MeterColour::Alarm, 246, 130, 124},
                                                            {MeterColour::LightGrey, 180, 180, 180},
                                                            {MeterColour::DarkGrey, 120, 120, 120}};
    for (auto [colour, r, g, b] : cases) {
        const Rgb rgb = meterRgb(colour);
        // White and the greys have three equal components, so only the Alarm row would reveal two
        // swapped ones.
        EXPECT_EQ(std::tie(rgb.red, rgb.green, rgb.blue), std::tie(r, g, b));
    }
}

} // namespace
