#pragma once
#include "platform/LocalTime.h"
#include "platform/video/AviWriter.h"

#include <QImage>
#include <cstdint>

namespace velkari {

class GraphFileNotices;
class Oscilloscope;

// Records the graph picture as uncompressed video at 4 frames per second: one file opened at
// connect, a frame per recorder period, the next file after 4000 frames (or earlier when the
// next frame would take the file past 2 GiB), the file finished at disconnect.
class GraphRecorder {
public:
    static constexpr std::int32_t AVI_Frame_MAX = 4000;
    static constexpr std::int32_t FramesPerSecond = 4;
    static constexpr std::int32_t FramePeriodMs = 200;

    // maxFileBytes stands below 2 GiB only in tests of the early change of file.
    GraphRecorder(Oscilloscope& graph, GraphFileNotices& notices, qint64 maxFileBytes = AviWriter::MaxFileBytes);
    ~GraphRecorder();
    GraphRecorder(const GraphRecorder&) = delete;
    GraphRecorder& operator=(const GraphRecorder&) = delete;

    // Opens a file at fa_FilePass for frames of picturebox_width x picturebox_height and starts
    // the recorder period afresh; a file still open is finished first.
    void Open_AVI_File();
    // Appends the picture on show as one frame; the file change names the next file with the stamp.
    void Write_AVI_Frame(const QImage& picture, const LocalTimeValue& Graph_TimeStamp);
    // Finishes the open file; without one it does nothing. A file change waiting for its name is abandoned.
    // Returns "path：reason（N フレーム）" for a recording that could not be finished and was kept
    // under no name, empty otherwise.
    QString Close_AVI_File();

    bool isOpen() const { return avi_.isOpen(); }
    std::int32_t AVI_Frame_Count() const { return avi_.isOpen() ? avi_.frameCount() : 0; }

private:
    void changeFile(const LocalTimeValue& stamp);
    QString finish();

    Oscilloscope& graph_;
    GraphFileNotices& notices_;
    qint64 maxFileBytes_;
    AviWriter avi_;
    // Counts opens and closes, so a close during the next file's name search is noticed.
    std::uint64_t generation_ = 0;
};

} // namespace velkari
