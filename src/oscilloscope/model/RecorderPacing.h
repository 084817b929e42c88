#pragma once

namespace velkari {

class Oscilloscope;

// What the recorder does at one roll-mode graph step.
enum class RecorderStep {
    Idle,    // recorder off, or its period has not passed
    Started, // the first due step only takes the reference time
    Due,     // one video frame or one panorama picture is due now
};

// Paces the recorder by t_Recorder_timer (the reference, 0 = not started) and
// t_Recorder_timer_MAX (the period) at the step's clock value vn_time. The next due time is
// the previous one plus the period, so frames keep their period; after a stall of more than a
// period the reference restarts from vn_time. The reference counts milliseconds modulo 2^32,
// as the clock of a long-running computer passes the range of the 32-bit field.
RecorderStep paceRecorder(Oscilloscope& graph, double vn_time);

} // namespace velkari
