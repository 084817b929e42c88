/*
 * Opens a shared library from the program's folder and forwards calls to three functions looked up
 * in it. One record, created on first use, holds the handle, the load outcome and the function
 * pointers: load fills it, unload resets it. Calls into the library go through loaded, which loads
 * on demand and throws Unavailable unless everything was found.
 */
#include "CompanionLibrary.h"

#include "ProgramFolder.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace velkari {
namespace {
using ClockFn = double (*)();
using VersionFn = double (*)(char*);
using OddFn = double (*)(void*);

struct Library {
    void* handle = nullptr;
    bool tried = false;
    CompanionLibrary::Status status = CompanionLibrary::Status::FileMissing;
    ClockFn clock = nullptr;
    VersionFn version = nullptr;
    OddFn odd = nullptr;
    std::function<double()> clockOverride;
};

Library& lib()
{
    static Library l;
    return l;
}

Library& loaded()
{
    CompanionLibrary::load();
    Library& l = lib();
    if (l.status != CompanionLibrary::Status::Loaded)
        throw CompanionLibrary::Unavailable("companion library not available");
    return l;
}
} // namespace

CompanionLibrary::Status CompanionLibrary::load()
{
    Library& l = lib();
    if (l.tried)
        return l.status;
    // Set before the outcome is known, so a failure is remembered too; a file that appears later
    // is seen only after unload.
    l.tried = true;
    const QString path = ProgramFolder::file(QString::fromLatin1(FileName));
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        l.status = Status::FileMissing;
        return l.status;
    }
    // RTLD_NOW resolves the library's own references here, so an unresolved one shows as
    // LoadFailed and not in a later call.
    l.handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!l.handle) {
        l.status = Status::LoadFailed;
        return l.status;
    }
    l.clock = reinterpret_cast<ClockFn>(dlsym(l.handle, "vn_timeGetTime"));
    l.version = reinterpret_cast<VersionFn>(dlsym(l.handle, "vq_Version"));
    l.odd = reinterpret_cast<OddFn>(dlsym(l.handle, "Odd_Get_D"));
    // One absent function makes the whole library unavailable; the handle stays open until unload.
    l.status = (l.clock && l.version && l.odd) ? Status::Loaded : Status::SymbolMissing;
    return l.status;
}

void CompanionLibrary::unload()
{
    Library& l = lib();
    if (l.handle)
        dlclose(l.handle);
    // Moved out first, because resetting the record would drop the override.
    auto keep = std::move(l.clockOverride);
    l = Library{};
    l.clockOverride = std::move(keep);
}

double CompanionLibrary::vn_timeGetTime()
{
    // Tested before loaded, so an overridden clock works without the library file.
    if (lib().clockOverride)
        return lib().clockOverride();
    return loaded().clock();
}

QString CompanionLibrary::vq_Version()
{
    // The library fills a buffer of 16 single-byte characters, NUL-padded.
    char text[VersionBufferSize + 1] = {};
    loaded().version(text);
    text[VersionBufferSize] = '\0';
    QString version;
    // NULs are skipped, not taken as the end: characters after one still reach the result.
    for (int i = 0; i < VersionBufferSize; ++i)
        if (text[i] != '\0')
            version += QLatin1Char(text[i]);
    return version;
}

double CompanionLibrary::Odd_Get_D(void* record)
{
    return loaded().odd(record);
}

void CompanionLibrary::setClockOverride(std::function<double()> clock)
{
    lib().clockOverride = std::move(clock);
}

} // namespace velkari
