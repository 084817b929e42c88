/*
 * Live-data code runs here without a window or an adapter: a scripted vehicle answers its requests
 * and a recording view takes what it writes. LiveFixture ties them together through a LiveContext,
 * whose request function looks up the next queued answer, stores a successful value in the shared
 * device model and returns the result code. A test switches on the PIDs and alarms it needs,
 * queues raw answers, calls the code under test, and then reads the view, the model or the list of
 * requests.
 */
#pragma once
#include "livedata/LiveContext.h"
#include "core/ELM327_Info.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <ostream>
#include <tuple>
#include <vector>

// QString lives in the global namespace, so its printer must too, or GoogleTest's argument lookup
// would not find it.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace velkari::test {

// The main window as the live-data procedures write it, recorded.
class RecordingView : public LiveDataView {
public:
    using Key = std::tuple<MeterBank, std::int32_t, MeterBox>;

    void setMeterText(MeterBank bank, std::int32_t element, MeterBox box, const QString& text) override
    {
        // Only the latest text of a box is kept; how often it was written is not recorded.
        texts[{bank, element, box}] = text;
    }
    void setMeterColour(MeterBank bank, std::int32_t element, MeterBox box, MeterColour colour) override
    {
        colours[{bank, element, box}] = colour;
    }
    void setDistanceText(const QString& text) override { distanceText = text; }
    void setDistanceColour(MeterColour colour) override
    {
        distanceColour = colour;
        // White is also the initial colour, so this flag is what tells a box painted white from
        // one never painted.
        distanceColourSet = true;
    }
    void setDiagCountText(const QString& text) override { diagCountText = text; }
    // Pictures are appended in call order, repeats included, so a test can see a needless redraw
    // as well as the last picture.
    void showCheckLampPicture(std::int32_t resource) override { lampPictures.push_back(resource); }
    void showFuelSystemPicture(std::int32_t resource) override { fuelPictures.push_back(resource); }
    bool distanceSwitchOn() const override { return switchOn; }
    bool distanceReverse() const override { return reverse; }
    void queueStoredCodesRead() override { ++storedCodeReads; }
    void startAlarmSound(const QByteArray&) override
    {
        // Starts and stops count calls, even a start while the sound already plays. The playing
        // flag holds only the latest state.
        ++soundStarts;
        playing = true;
    }
    void stopAlarmSound() override
    {
        ++soundStops;
        playing = false;
    }

    // A box never written gives "<unset>", which differs from a box that was written with an empty
    // text.
    QString text(MeterBank bank, std::int32_t element, MeterBox box = MeterBox::Value) const
    {
        const auto it = texts.find({bank, element, box});
        return it == texts.end() ? QStringLiteral("<unset>") : it->second;
    }
    // The three boxes' texts as "value/max/min".
    QString boxes(MeterBank bank, std::int32_t element) const
    {
        return text(bank, element, MeterBox::Value) + u'/' + text(bank, element, MeterBox::Maximum) + u'/' +
               text(bank, element, MeterBox::Minimum);
    }
    // True only if all three boxes were given this colour. A box that was never coloured makes it
    // false, even when the question is about white.
    bool hasColour(MeterBank bank, std::int32_t element, MeterColour colour) const
    {
        for (MeterBox box : {MeterBox::Value, MeterBox::Maximum, MeterBox::Minimum}) {
            const auto it = colours.find({bank, element, box});
            if (it == colours.end() || it->second != colour)
                return false;
        }
        return true;
    }
    // One text or one colour in one box is enough, so a false result means the whole element was
    // left alone.
    bool touched(MeterBank bank, std::int32_t element) const
    {
        for (MeterBox box : {MeterBox::Value, MeterBox::Maximum, MeterBox::Minimum})
            if (texts.count({bank, element, box}) || colours.count({bank, element, box}))
                return true;
        return false;
    }

    std::map<Key, QString> texts;
    std::map<Key, MeterColour> colours;
    QString distanceText = QStringLiteral("<unset>");
    MeterColour distanceColour = MeterColour::White;
    bool distanceColourSet = false;
    QString diagCountText;
    std::vector<std::int32_t> lampPictures;
    std::vector<std::int32_t> fuelPictures;
    bool switchOn = true;
    bool reverse = false;
    int storedCodeReads = 0;
    int soundStarts = 0;
    int soundStops = 0;
    bool playing = false;
};

// A vehicle behind the mode-01 request: each PID answers with its queued raw values in turn
// (the last one repeats); a queued failure code answers instead of a value.
class FakeVehicle {
public:
    explicit FakeVehicle(ELM327_Info& device) : device_(device) {}

    struct Answer {
        std::int32_t result;
        std::int32_t raw;
    };
    // Replaces whatever was queued for the PID. An empty list leaves it without an answer, and its
    // requests then fail with -5.
    void answer(std::int32_t pid, std::vector<std::int32_t> raws)
    {
        auto& q = answers_[pid];
        q.clear();
        for (std::int32_t r : raws)
            q.push_back({0, r});
    }
    // The failure becomes the only entry and so repeats until new answers are set.
    void fail(std::int32_t pid, std::int32_t result = -5) { answers_[pid] = {{result, 0}}; }
    // Adds to the queue instead of replacing it: answer(pid, {10}) followed by then(pid, {-5, 0})
    // gives 10 once and the failure from then on.
    void then(std::int32_t pid, Answer a) { answers_[pid].push_back(a); }

    // The returned function holds a pointer to this vehicle, which must therefore stay in place
    // and outlive every use of it.
    Mode01Request request()
    {
        return [this](const QString& text) {
            requests.push_back(text);
            // The busy flag is noted while the request runs, since its value at that moment can no
            // longer be seen after the call returns.
            busyDuringRequest.push_back(device_.FunctionBusyFlag);
            // The text is read as hexadecimal: "0C" gives 12. A text that is not a number gives 0
            // and is answered from PID 0's queue.
            const std::int32_t pid = text.toInt(nullptr, 16);
            auto& q = answers_[pid];
            if (q.empty())
                return std::int32_t{-5};
            const Answer a = q.front();
            // An entry is dropped only if another stands behind it, so {10, 20} answers 10, 20, 20
            // and so on.
            if (q.size() > 1)
                q.erase(q.begin());
            // A failed answer leaves the model's previous value untouched. PID 01 is stored in its
            // own field and not in the table of received data.
            if (a.result == 0) {
                if (pid == 0x01)
                    device_.PID_01_Diag_Counts = a.raw;
                else
                    device_.set_PID_Receive_Data(pid, a.raw);
            }
            return a.result;
        };
    }

    QStringList requests;
    std::vector<std::int32_t> busyDuringRequest;

private:
    ELM327_Info& device_;
    std::map<std::int32_t, std::vector<Answer>> answers_;
};

// A connected model with no PID supported or polled and every alarm off, a recording window
// and a scripted vehicle; tests switch on what they exercise.
struct LiveFixture {
    LiveFixture() : vehicle(device), ctx(device, view, vehicle.request())
    {
        // The general reset comes first; run after the loops, it could undo the switches they turn
        // off. Both index limits are inclusive.
        device.Param_ALL_Clear();
        for (std::int32_t n = 0; n <= ELM327_Info::PidIndexMax; ++n) {
            device.set_PID_Receive_Enabled(n, 0);
            device.set_PID_Alarm_Enabled(n, 0);
            device.set_PID_Receive_cycle(n, 100);
        }
        for (std::int32_t k = 0; k <= ELM327_Info::DerivedIndexMax; ++k) {
            device.set_OP_Enabled(k, 0);
            device.set_OP_Alarm_Enabled(k, 0);
        }
        device.PID_DATA_ALL_Clear(0);
    }

    // Supported by the vehicle and polled by the user.
    void poll(std::int32_t pid)
    {
        device.set_Enabled_Mode1_PIDs(pid, 1);
        device.set_PID_Receive_Enabled(pid, 1);
    }
    // Sets the limits as well as the switch, but does not make the PID polled; poll() does that.
    void alarm(std::int32_t pid, double hi, double lo)
    {
        device.set_PID_Alarm_Enabled(pid, 1);
        device.set_PID_Alarm_Hi(pid, hi);
        device.set_PID_Alarm_Lo(pid, lo);
    }

    // The order of these members matters, as they are built in it: vehicle keeps a reference to
    // device, and ctx receives device, view and the vehicle's request function.
    ELM327_Info device;
    RecordingView view;
    FakeVehicle vehicle;
    LiveContext ctx;
    // One byte is enough, because the recording view ignores the sound's content.
    QByteArray alarmFile = QByteArray(1, '\0');
};

} // namespace velkari::test
