#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace velkari {
namespace {

FileWrite failed(const QString& reason)
{
    return {false, reason, {}};
}

QMutex faultsLock;
WholeFileFaults faultsOfTest;

WholeFileFaults currentFaults()
{
    const QMutexLocker lock(&faultsLock);
    return faultsOfTest;
}

enum class Naming { Named, Taken, Refused, Failed };

Naming byError(int error, std::initializer_list<int> refusals)
{
    if (error == EEXIST)
        return Naming::Taken;
    for (const int refusal : refusals)
        if (error == refusal)
            return Naming::Refused;
    return Naming::Failed;
}

Naming renameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return Naming::Named;
    return byError(errno, {EINVAL, ENOSYS, EOPNOTSUPP});
}

// A second name, which no existing entry gives way to; then the temporary one goes.
Naming linkThenUnlink(const QByteArray& from, const QByteArray& to)
{
    if (::link(from.constData(), to.constData()) != 0)
        return byError(errno, {EPERM, EOPNOTSUPP, ENOSYS});
    ::unlink(from.constData());
    return Naming::Named;
}

// Where the file system has neither: the name is first claimed by an empty file of our own,
// which the rename then replaces.
Naming claimThenRename(const QByteArray& from, const QByteArray& to)
{
    const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return byError(errno, {});
    ::close(fd);
    if (::rename(from.constData(), to.constData()) == 0)
        return Naming::Named;
    const int error = errno;
    ::unlink(to.constData());
    errno = error;
    return Naming::Failed;
}

struct NamingWay {
    Naming (*take)(const QByteArray& from, const QByteArray& to);
    bool WholeFileFaults::*refusedInTest;
};

constexpr NamingWay namingWays[] = {
    {renameWithoutReplacing, &WholeFileFaults::renameWithoutReplaceRefused},
    {linkThenUnlink, &WholeFileFaults::hardLinkRefused},
    {claimThenRename, nullptr},
};

// Gives the file the name unless an entry of that name exists; errno tells why it failed.
Naming giveName(const QByteArray& from, const QByteArray& to, const WholeFileFaults& faults)
{
    for (const NamingWay& way : namingWays) {
        if (way.refusedInTest && faults.*way.refusedInTest)
            continue;
        const Naming naming = way.take(from, to);
        if (naming != Naming::Refused)
            return naming;
    }
    return Naming::Failed;
}

// A hidden file of a name nobody else uses, beside the path, with the permissions any new file gets.
bool openTemporaryBeside(const QString& path, QFile& file)
{
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = QStringLiteral(".%1.%2").arg(target.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        file.setFileName(target.dir().filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!entryExists(file.fileName()))
            return false; // not a clash of names: the folder refuses the file
    }
    return false;
}

bool filledWith(QFileDevice& file, const QByteArray& bytes, QString& reason)
{
    if (file.write(bytes) != bytes.size()) {
        reason = file.errorString();
        return false;
    }
    return allBytesArrived(file, bytes.size(), reason);
}

FileWrite writeKept(const QString& path, const QByteArray& bytes, const NextName& nextName)
{
    QFile file;
    if (!openTemporaryBeside(path, file))
        return failed(file.errorString());
    QString reason;
    bool arrived = filledWith(file, bytes, reason);
    file.close();
    if (arrived && file.error() != QFileDevice::NoError) {
        arrived = false;
        reason = file.errorString();
    }
    if (!arrived) {
        file.remove();
        return failed(reason);
    }
    const WholeFileFaults faults = currentFaults();
    const QByteArray from = QFile::encodeName(file.fileName());
    for (QString name = path; !name.isEmpty(); name = nextName ? nextName() : QString()) {
        if (faults.beforeNaming)
            faults.beforeNaming(name);
        const Naming naming = giveName(from, QFile::encodeName(name), faults);
        if (naming == Naming::Named)
            return {true, {}, name};
        if (naming == Naming::Failed) {
            reason = qt_error_string(errno);
            file.remove();
            return failed(reason);
        }
    }
    file.remove();
    return failed(QStringLiteral("同じ名前のファイルがあります"));
}

} // namespace

// Qt keeps up to 16 KB in its own buffer, so a write() that succeeded says nothing yet: only the
// flush, the sync and the size the file really has tell whether every byte arrived.
bool allBytesArrived(QFileDevice& file, qint64 expected, QString& reason, int (*sync)(int))
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    if ((sync ? sync : ::fsync)(file.handle()) != 0 && errno != EINVAL) {
        reason = qt_error_string(errno);
        return false;
    }
    if (file.size() != expected) {
        reason = QStringLiteral("%1 バイトのうち %2 バイトしか書き込めませんでした").arg(expected).arg(file.size());
        return false;
    }
    return true;
}

bool entryExists(const QString& path)
{
    struct stat entry {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0;
}

void setWholeFileFaults(const WholeFileFaults& faults)
{
    const QMutexLocker lock(&faultsLock);
    faultsOfTest = faults;
}

FileWrite writeWholeFile(const QString& path, const QByteArray& bytes, ExistingFile existing, const NextName& nextName)
{
    if (path.isEmpty())
        return failed(QStringLiteral("ファイル名がありません"));
    if (existing == ExistingFile::Keep)
        return writeKept(path, bytes, nextName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    QString reason;
    if (!filledWith(file, bytes, reason)) {
        file.cancelWriting(); // the temporary file goes with the object; the old file stays
        return failed(reason);
    }
    if (!file.commit())
        return failed(file.errorString());
    return {true, {}, path};
}

} // namespace velkari
