#include "WholeFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace velkari {
namespace {

FileWrite failed(const QString& reason)
{
    return {false, reason};
}

// Qt keeps up to 16 KB in its own buffer, so a write() that succeeded says nothing yet: only the
// flush, the sync and the size the file really has tell whether every byte arrived.
bool allBytesArrived(QSaveFile& file, qint64 expected, QString& reason)
{
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    if (::fsync(file.handle()) != 0 && errno != EINVAL) {
        reason = qt_error_string(errno);
        return false;
    }
    if (file.size() != expected) {
        reason = QStringLiteral("%1 バイトのうち %2 バイトしか書き込めませんでした").arg(expected).arg(file.size());
        return false;
    }
    return true;
}

} // namespace

bool entryExists(const QString& path)
{
    struct stat entry {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0;
}

FileWrite writeWholeFile(const QString& path, const QByteArray& bytes, ExistingFile existing)
{
    if (path.isEmpty())
        return failed(QStringLiteral("ファイル名がありません"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    QString reason;
    bool arrived = false;
    if (file.write(bytes) != bytes.size())
        reason = file.errorString();
    else
        arrived = allBytesArrived(file, bytes.size(), reason);
    if (arrived && existing == ExistingFile::Keep && entryExists(path)) {
        arrived = false;
        reason = QStringLiteral("同じ名前のファイルがあります");
    }
    if (!arrived) {
        file.cancelWriting(); // the temporary file goes with the object; the old file stays
        return failed(reason);
    }
    if (!file.commit())
        return failed(file.errorString());
    return {true, {}};
}

} // namespace velkari
