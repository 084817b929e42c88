/*
 * Saves the console text under a name picked just before the write; as a file could take that name
 * in between, existing files are kept and later names are handed to the write.
 */
#include "adapter/DebugLog.h"

#include "platform/Cp932.h"
#include "platform/LocalTime.h"
#include "platform/ProgramFolder.h"
#include "platform/WholeFile.h"
#include "core/SaveFolder.h"


namespace velkari::DebugLog {

QString nextFileName()
{
    const QString stamp = SaveFolder::dateHourStamp(LocalTime::now());
    return SaveFolder::firstFreeNumberedName(
               [&](qint64 n) { return ProgramFolder::file(QStringLiteral("dg%1-%2.txt").arg(stamp, SaveFolder::numberText(n))); }, 1,
               std::nullopt, SaveFolder::existsOnDisk)
        .name;
}

bool save(const QString& text, QString* writtenPath)
{
    const QString path = nextFileName();
    const FileWrite written = writeWholeFile(path, Cp932::encode(text + QStringLiteral("\r\n")), ExistingFile::Keep,
                                             SaveFolder::laterNames(path, std::nullopt));
    if (!written)
        return false;
    // The path comes from the write's result, not from the name picked above; after a failure
    // writtenPath stays untouched.
    if (writtenPath)
        *writtenPath = written.path;
    return true;
}

} // namespace velkari::DebugLog
