#pragma once

namespace velkari {

class ELM327_Info;
class GraphCanvas;
class GraphFileNotices;
class GraphRecorder;
class Oscilloscope;

// One graph step of the polling tick. Trigger mode: the picture a completed capture asked for
// is saved first, then the trigger-mode frame is drawn. Roll mode: the roll-mode frame, then
// the recorder's pacing (a video frame or a panorama picture when its period has passed).
void Run_Graph(GraphCanvas& canvas, GraphRecorder& recorder, GraphFileNotices& notices, Oscilloscope& OscilloDB,
               const ELM327_Info& device, double vn_time);

} // namespace velkari
