#pragma once
#include <QString>

#include <array>
#include <functional>

namespace velkari {

// Problems with the graph's files, said in the main window's status line: once for each kind,
// until a file of that kind is written again, so a recording that fails every frame says it once.
class GraphFileNotices {
public:
    enum Kind { Pictures, Video, SubFolder, KindCount };

    // Shows a text in the status line; set by the main window. Without it nothing is shown.
    std::function<void(const QString&)> TB_Status;

    void fail(Kind kind, const QString& text)
    {
        if (told_[kind])
            return;
        told_[kind] = true;
        if (TB_Status)
            TB_Status(text);
    }
    void succeed(Kind kind) { told_[kind] = false; }

private:
    std::array<bool, KindCount> told_{};
};

} // namespace velkari
