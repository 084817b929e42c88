#pragma once
#include <QString>

namespace velkari {

// The user's desktop: its folder (where logs and pictures go when chosen) and opening links.
class Desktop {
public:
    // The desktop folder; created when it does not exist yet. Tests point it elsewhere.
    static QString folder();
    static void setFolderOverride(const QString& path);
    // Opens a web address or a file with the desktop's handler; false when none took it.
    static bool open(const QString& target);
};

} // namespace velkari
