#pragma once
#include "oscilloscope/model/Oscilloscope.h"
#include "platform/LocalTime.h"
#include "core/ELM327_Info.h"

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>

namespace velkari {

// The graph picture of the graph window: the hidden grid layer (drawn only by draw_Graph_zero),
// the hidden frame layer (rebuilt by every drawn step) and the picture on show, together with
// the window's time stamp and pending-picture flag.
class GraphCanvas {
public:
    static constexpr QSize DesignPictureSize{524, 320};

    explicit GraphCanvas(QSize pictureSize = DesignPictureSize);

    // Local time of the latest roll-mode frame or trigger firing.
    LocalTimeValue Graph_TimeStamp{};
    // 1 when a completed capture asks for a trigger picture that has not been saved yet.
    std::int32_t Trig_Snapshot_Flag = 0;

    // Mode, geometry and static background; a change of mode forgets the previous trigger-mode
    // sample and a pending trigger picture, so nothing fires on a crossing that never happened.
    void draw_Graph_zero(Oscilloscope& OscilloDB, const ELM327_Info& device);
    // One roll-mode step: sample, traces, time, live values and sample rate; the ring advances.
    void draw_Graph(Oscilloscope& OscilloDB, const ELM327_Info& device, double vn_time);
    // One trigger-mode step: sample, the six triggers, the capture picture while one runs or
    // completes, hold-off for completed channels; the ring advances.
    void draw_trig_Graph(Oscilloscope& OscilloDB, const ELM327_Info& device, double vn_time);

    // Closing the window discards the drawings: every layer black, the window's variables 0.
    void unload();

    const QImage& PIC_Graph() const { return shown_; }
    const QImage& PIC_Graph_BG1() const { return frame_; }
    const QImage& PIC_Graph_BG2() const { return grid_; }
    QSize pictureSize() const { return grid_.size(); }

    // Called whenever the picture on show has changed.
    std::function<void()> pictureChanged;

private:
    void showFrame();

    QImage grid_;
    QImage frame_;
    QImage shown_;
};

} // namespace velkari
