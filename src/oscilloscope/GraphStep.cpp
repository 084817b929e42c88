/*
 * Takes one of two paths on each call, trigger or roll, and passes the canvas picture on to a file
 * or the recorder. The recorder's pacing is asked on the roll path only, so video frames and
 * panorama pictures come from there.
 */
#include "oscilloscope/GraphStep.h"

#include "oscilloscope/GraphCanvas.h"
#include "oscilloscope/GraphPictures.h"
#include "oscilloscope/GraphRecorder.h"
#include "oscilloscope/model/GraphFileNames.h"
#include "oscilloscope/model/RecorderPacing.h"

namespace velkari {

void Run_Graph(GraphCanvas& canvas, GraphRecorder& recorder, GraphFileNotices& notices, Oscilloscope& OscilloDB,
               const ELM327_Info& device, double vn_time)
{
    if (OscilloDB.Oscillo_mode != 0) {
        if (canvas.Trig_Snapshot_Flag == 1) {
            // The frame on show is the one in which the capture completed.
            saveNumberedGraphPicture(OscilloDB, TriggerPictureFile, canvas.Graph_TimeStamp, canvas.PIC_Graph(), notices);
            // Cleared before the drawing, so one request gives one file and a flag set while
            // drawing lasts until the next call.
            canvas.Trig_Snapshot_Flag = 0;
        }
        canvas.draw_trig_Graph(OscilloDB, device, vn_time);
        return;
    }
    canvas.draw_Graph(OscilloDB, device, vn_time);
    if (paceRecorder(OscilloDB, vn_time) != RecorderStep::Due)
        return;
    if (OscilloDB.t_Recorder == 1)
        recorder.Write_AVI_Frame(canvas.PIC_Graph(), canvas.Graph_TimeStamp);
    else
        saveNumberedGraphPicture(OscilloDB, PanoramaPictureFile, canvas.Graph_TimeStamp, canvas.PIC_Graph(), notices);
}

} // namespace velkari
