#pragma once
#include "oscilloscope/GraphFileNotices.h"
#include "oscilloscope/GraphRecorder.h"

#include <QString>

namespace velkari {

class ELM327_Info;
class GraphCanvas;
class Oscilloscope;

// The graph's share of the main window's flows, beside the graph window: the per-tick step,
// the video recorder, the picture buttons, and what connect, disconnect and shut-down do.
class GraphSession {
public:
    GraphSession(GraphCanvas& canvas, Oscilloscope& OscilloDB);

    // Problems with pictures and videos go to the main window's status line through here.
    GraphFileNotices notices;

    // The polling tick, when the graph window is visible and its sampling time has passed.
    void Run_Graph(Oscilloscope& OscilloDB, const ELM327_Info& device, double vn_time);

    // After every connect attempt: the sample memory emptied, the comment sub-folder made and,
    // with video selected and the vehicle reached, the first video file named and opened.
    void afterConnectAttempt(const QString& TB_LogComment, bool reachedVehicle);
    // The disconnect button, before the disconnect is requested: the video file finished and,
    // with panorama pictures selected and the graph window visible, one last picture.
    void beforeDisconnect(bool graphVisible);
    // Every other way out (a shut-down while connected, a failed connect): no file stays open.
    // Names a recording lost with it, as GraphRecorder::Close_AVI_File does.
    QString Close_AVI_File() { return recorder_.Close_AVI_File(); }
    void Open_AVI_File() { recorder_.Open_AVI_File(); }

    // The picture buttons.
    void PIC_ScreenCopy_Click();
    void PIC_Snapshot_Click();

    const GraphRecorder& recorder() const { return recorder_; }

private:
    GraphCanvas& canvas_;
    Oscilloscope& graph_;
    GraphRecorder recorder_;
};

} // namespace velkari
