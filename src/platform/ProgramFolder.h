#pragma once
#include <QString>

namespace velkari {

// The folder beside the executable holds the program's settings, logs and companion library.
class ProgramFolder {
public:
    // Absolute path without a trailing separator; empty when it cannot be determined.
    static QString path();
    // Absolute path of a file in the program's folder.
    static QString file(const QString& name);
    // Tests run the whole program inside a temporary folder; an empty path removes the override.
    static void setOverride(const QString& folder);
};

} // namespace velkari
