/*
 * Ties the graph's canvas, recorder and file notices to the events of a connection and to the
 * picture buttons. A connect attempt closes the old video, clears the samples, sets the folder and
 * may then start a new video; a disconnect finishes the video and may save a panorama. Recorder
 * and picture saving share one notices object, so each kind of failure is told once across both.
 */
#include "oscilloscope/GraphSession.h"

#include "oscilloscope/GraphCanvas.h"
#include "oscilloscope/GraphPictures.h"
#include "oscilloscope/GraphStep.h"
#include "oscilloscope/model/GraphFileNames.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "platform/LocalTime.h"

#include <QDir>

namespace velkari {

GraphSession::GraphSession(GraphCanvas& canvas, Oscilloscope& OscilloDB)
    : canvas_(canvas), graph_(OscilloDB), recorder_(OscilloDB, notices)
{
}

void GraphSession::Run_Graph(Oscilloscope& OscilloDB, const ELM327_Info& device, double vn_time)
{
    // The namespace is needed: the plain name would find this method instead of the free function.
    velkari::Run_Graph(canvas_, recorder_, notices, OscilloDB, device, vn_time);
}

void GraphSession::afterConnectAttempt(const QString& TB_LogComment, bool reachedVehicle)
{
    // The old recording is finished before the samples and the folder change.
    recorder_.Close_AVI_File();
    graph_.Memory_ALL_Clear();
    if (Make_Comment_SubFolder(graph_, TB_LogComment))
        notices.succeed(GraphFileNotices::SubFolder);
    else
        notices.fail(GraphFileNotices::SubFolder,
                     QStringLiteral("グラフのサブフォルダを作成できないため、%1 に保存します。")
                         .arg(QDir::toNativeSeparators(graphBaseFolder(graph_))));
    // A connect that did not reach the vehicle records nothing and leaves no file behind.
    if (graph_.t_Recorder != 1 || !reachedVehicle)
        return;
    // The result needs no check here, because Open_AVI_File reports an empty path itself.
    Make_FilePass(graph_, VideoFile, LocalTime::now());
    recorder_.Open_AVI_File();
}

void GraphSession::beforeDisconnect(bool graphVisible)
{
    recorder_.Close_AVI_File();
    // t_Recorder 2 stands for panorama pictures, 1 for video. A hidden graph saves no panorama.
    if (graphVisible && graph_.t_Recorder == 2)
        saveNumberedGraphPicture(graph_, PanoramaPictureFile, LocalTime::now(), canvas_.PIC_Graph(), notices);
}

void GraphSession::PIC_ScreenCopy_Click()
{
    copyGraphPicture(canvas_.PIC_Graph());
}

void GraphSession::PIC_Snapshot_Click()
{
    // Named with the canvas's Graph_TimeStamp rather than the time of the click, unlike the
    // panorama above.
    saveNumberedGraphPicture(graph_, ManualPictureFile, canvas_.Graph_TimeStamp, canvas_.PIC_Graph(), notices);
}

} // namespace velkari
