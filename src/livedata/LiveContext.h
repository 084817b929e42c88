#pragma once
#include "livedata/LiveDataView.h"
#include "livedata/OddMetRecord.h"

#include <QString>

#include <bitset>
#include <cstdint>
#include <functional>
#include <utility>

namespace velkari {

class ELM327_Info;

// One mode-01 request for a PID given as two hexadecimal digits ("0C"): the result code
// (0 stored) after its own retries. The real one is the adapter's Request_ELM327_Mode01.
using Mode01Request = std::function<std::int32_t(const QString& pidText)>;

// What the live-data procedures work on: the model, the main window, the line to the vehicle,
// and the state they keep between ticks. The main window owns one for the whole run.
struct LiveContext {
    LiveContext(ELM327_Info& device, LiveDataView& view, Mode01Request request)
        : device(device), view(view), request(std::move(request)) {}

    ELM327_Info& device;
    LiveDataView& view;
    Mode01Request request;
    // PIDs whose last poll failed: their meter reads "Err" and values derived from them wait.
    std::bitset<257> pollFailed;
    Odd_Met_Param Odd_Met_Data;
};

} // namespace velkari
