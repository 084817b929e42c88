#include "SingleInstance.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkari {
namespace {

// What is left under the lock's name is taken over; only a name that keeps changing under the
// attempts (other copies starting and ending at that moment) is given up on.
constexpr int Attempts = 8;

QString reasonFor(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("フォルダへの書き込みが許可されていないか、読み取り専用です。");
    case ENOTEMPTY:
    case EEXIST:
        return QStringLiteral("同じ名前のフォルダがあり、中にファイルがあるため置き換えられません。");
    case EAGAIN:
        return QStringLiteral("ロックファイルが繰り返し置き換えられるため、確保できません。");
    default:
        return QStringLiteral("ディスクに空きがないか、フォルダにファイルを作成できません。");
    }
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes what holds the name without being a file (a link, a folder, a pipe); 0 or the error.
// The folder's own lock keeps two starting copies from removing each other's fresh lock file.
int removeForeignEntry(const QByteArray& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int guard = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (guard >= 0)
        ::flock(guard, LOCK_EX);
    int error = 0;
    struct stat entry {};
    if (::lstat(path.constData(), &entry) == 0 && !S_ISREG(entry.st_mode)) {
        const int removed = S_ISDIR(entry.st_mode) ? ::rmdir(path.constData()) : ::unlink(path.constData());
        if (removed != 0)
            error = errno;
    }
    if (guard >= 0)
        ::close(guard);
    return error;
}

// The holder's process number, for a person who looks; nothing reads it back.
bool writeOwner(int fd)
{
    const QByteArray owner = QByteArray::number(static_cast<qlonglong>(::getpid())) + '\n';
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, owner.constData(), owner.size(), 0) == owner.size();
}

} // namespace

SingleInstance::SingleInstance(const QString& lockFilePath)
    : path_(QFile::encodeName(lockFilePath))
{
    for (int i = 0; i < Attempts; ++i) {
        if (tryLock() == Attempt::Done)
            return;
    }
    refuse(EAGAIN);
}

SingleInstance::Attempt SingleInstance::tryLock()
{
    const int fd = ::open(path_.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        struct stat entry {};
        if (fd < 0 && (::lstat(path_.constData(), &entry) != 0 || S_ISREG(entry.st_mode))) {
            refuse(error);
            return Attempt::Done;
        }
        // Whatever a crash, a person or a copy tool left under the name, it is no lock of ours.
        if (const int removal = removeForeignEntry(path_)) {
            refuse(removal);
            return Attempt::Done;
        }
        return Attempt::Retry;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            state_ = State::HeldByAnother;
        } else {
            refuse(error);
        }
        return Attempt::Done;
    }
    // A copy that ended meanwhile removed the name of the file locked here: lock the one named now.
    struct stat named {};
    if (::stat(path_.constData(), &named) != 0 || !sameFile(named, opened)) {
        ::close(fd);
        return Attempt::Retry;
    }
    // A folder that cannot take these few bytes cannot take the settings at the closing either.
    if (!writeOwner(fd)) {
        const int error = errno;
        ::unlink(path_.constData());
        ::close(fd);
        refuse(error);
        return Attempt::Done;
    }
    fd_ = fd;
    state_ = State::Locked;
    return Attempt::Done;
}

void SingleInstance::refuse(int error)
{
    state_ = State::CannotLock;
    reason_ = reasonFor(error);
}

SingleInstance::~SingleInstance()
{
    if (state_ != State::Locked)
        return;
    // The name goes before the lock, so the next copy never holds a file that is about to vanish.
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd_, &opened) == 0 && ::stat(path_.constData(), &named) == 0 && sameFile(opened, named))
        ::unlink(path_.constData());
    ::close(fd_);
}

} // namespace velkari
