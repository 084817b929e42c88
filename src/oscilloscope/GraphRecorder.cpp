/*
 * Feeds graph pictures into one AVI file after another, with file name and picture size taken from
 * the model. A file that is full by size or by frame count goes to changeFile, which finishes it,
 * has the next one named and opens that. Every end of a file runs through finish(). Opening and
 * closing both raise the generation counter, so a name search overtaken by either does not open a
 * file afterwards.
 */
#include "oscilloscope/GraphRecorder.h"

#include "oscilloscope/GraphFileNotices.h"
#include "oscilloscope/model/GraphFileNames.h"
#include "oscilloscope/model/Oscilloscope.h"

#include <QDir>
#include <QFileInfo>

namespace velkari {
namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

GraphRecorder::GraphRecorder(Oscilloscope& graph, GraphFileNotices& notices, qint64 maxFileBytes)
    : graph_(graph), notices_(notices), maxFileBytes_(maxFileBytes)
{
}

GraphRecorder::~GraphRecorder()
{
    finish();
}

void GraphRecorder::Open_AVI_File()
{
    finish();
    ++generation_;
    graph_.t_Recorder_timer = 0;
    graph_.t_Recorder_timer_MAX = FramePeriodMs;
    // An empty name means the search found no free number; the recorder then stays closed and
    // frames are ignored.
    if (graph_.fa_FilePass.isEmpty()) {
        notices_.fail(GraphFileNotices::Video,
                      QStringLiteral("録画ファイルの番号が %1 に達したため、録画しません。").arg(GraphFileNumberMax));
        return;
    }
    if (!avi_.open(graph_.fa_FilePass, graph_.picturebox_width, graph_.picturebox_height, FramesPerSecond,
                   QByteArrayLiteral("Velkari")))
        notices_.fail(GraphFileNotices::Video,
                      QStringLiteral("録画ファイルを作成できません: %1").arg(shown(graph_.fa_FilePass)));
}

void GraphRecorder::Write_AVI_Frame(const QImage& picture, const LocalTimeValue& Graph_TimeStamp)
{
    if (!avi_.isOpen() || picture.isNull())
        return;
    if (!avi_.hasRoomForFrame(maxFileBytes_)) {
        // Changing files helps only if this one already holds frames, since a new file has no more
        // room than an empty one.
        if (avi_.frameCount() > 0)
            changeFile(Graph_TimeStamp);
        if (!avi_.isOpen())
            return;
        // Still no room in a file without frames means that one picture alone exceeds the limit.
        if (!avi_.hasRoomForFrame(maxFileBytes_)) {
            notices_.fail(GraphFileNotices::Video, QStringLiteral("グラフの画像が大きすぎるため、録画できません。"));
            return;
        }
    }
    if (!avi_.writeFrame(picture)) {
        notices_.fail(GraphFileNotices::Video,
                      QStringLiteral("録画ファイルに書き込めません: %1").arg(shown(graph_.fa_FilePass)));
        return; // a lost frame does not count
    }
    notices_.succeed(GraphFileNotices::Video);
    // The change happens right after the last frame, so the next file is already open when the
    // next picture comes.
    if (avi_.frameCount() >= AVI_Frame_MAX)
        changeFile(Graph_TimeStamp);
}

void GraphRecorder::changeFile(const LocalTimeValue& stamp)
{
    finish();
    const std::uint64_t changing = ++generation_;
    // The name search lets window events run: a disconnect among them closes the recorder for good.
    Make_FilePass(graph_, VideoFile, stamp);
    if (generation_ == changing)
        Open_AVI_File();
}

QString GraphRecorder::Close_AVI_File()
{
    ++generation_;
    return finish();
}

QString GraphRecorder::finish()
{
    if (!avi_.isOpen())
        return {};
    // Taken before close(), for the message about a lost recording.
    const int frames = avi_.frameCount();
    if (avi_.close())
        return {};
    notices_.fail(GraphFileNotices::Video, QStringLiteral("録画ファイルを完成できません: %1").arg(shown(avi_.path())));
    // A recording whose name was taken meanwhile stays under its temporary name: its frames are there.
    if (QFileInfo::exists(avi_.temporaryPath()))
        return {};
    return shown(avi_.path()) + QStringLiteral("：録画ファイルを完成できませんでした（%1 フレーム）").arg(frames);
}

} // namespace velkari
