#pragma once
#include <QString>
#include <functional>
#include <stdexcept>

namespace velkari {

// The companion library "vnx200.dll" in the program's folder, opened by name on first use.
class CompanionLibrary {
public:
    enum class Status { Loaded, FileMissing, LoadFailed, SymbolMissing };

    // A call into the library when it cannot be had; callers turn it into their failure code.
    struct Unavailable : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static constexpr const char* FileName = "vnx200.dll";
    static constexpr int VersionBufferSize = 16;

    // Loads the library from the program's folder (once; later calls report the first outcome).
    static Status load();
    // Closes the library so the next use loads it again (tests switch program folders).
    static void unload();

    // Millisecond clock reading; throws Unavailable when the library is missing.
    static double vn_timeGetTime();
    // The 16-byte version buffer with its NULs removed; throws Unavailable when the library is missing.
    static QString vq_Version();
    // Integrates acceleration and distance on the record; throws Unavailable when missing.
    static double Odd_Get_D(void* record);

    // Tests replace the clock where they need exact timing; an empty function restores it.
    static void setClockOverride(std::function<double()> clock);
};

} // namespace velkari
