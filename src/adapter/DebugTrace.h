#pragma once
#include <QString>

#include <functional>

namespace velkari {

// Where the exchanges write their trace while DebugMode is 1: the debug console's view.
class DebugTrace {
public:
    using Sink = std::function<void(const QString& line)>;
    // The console installs its view; an empty sink drops the lines.
    static void setSink(Sink sink);
    // Appends one line (the sink adds the line end).
    static void write(const QString& line);
};

} // namespace velkari
