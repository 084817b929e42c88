/*
 * Makes a folder whose file system stops taking bytes on demand, for tests of failing writes. The
 * constructor prepares the mount point and puts any failure into problem_, after which fill() does
 * nothing. fill() and release() switch the refusal on and off, and filled_ keeps them paired. The
 * destructor releases first, then detaches the tmpfs if one was mounted.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace velkari::test {

const char* fullDiskName(FullDiskKind kind)
{
    switch (kind) {
    case FullDiskKind::Tmpfs: return "Tmpfs";
    case FullDiskKind::SizeLimit: return "SizeLimit";
    case FullDiskKind::ReadOnly: return "ReadOnly";
    }
    return "?";
}

FullDisk::FullDisk(FullDiskKind kind, const QString& mountPoint, qint64 bytes)
    : kind_(kind), mountPoint_(mountPoint), folder_(QDir(mountPoint).filePath(QStringLiteral("files")))
{
    if (!QDir().mkpath(mountPoint_)) {
        problem_ = QStringLiteral("cannot create ") + mountPoint_;
        return;
    }
    if (kind_ != FullDiskKind::SizeLimit) {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(mountPoint_).constData(), "tmpfs", 0, options.constData()) != 0) {
            problem_ = QStringLiteral("mounting a tmpfs is not permitted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    // Made after the mount, because a tmpfs mounted over an existing folder would hide it.
    if (!QDir().mkpath(folder_))
        problem_ = QStringLiteral("cannot create ") + folder_;
}

FullDisk::~FullDisk()
{
    release();
    if (mounted_)
        ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
}

void FullDisk::fill()
{
    // A second fill() must not run: it would save the zero limit and the ignored signal as the
    // state to restore.
    if (filled_ || !problem_.isEmpty())
        return;
    filled_ = true;
    if (kind_ == FullDiskKind::SizeLimit) {
        // Past the limit the kernel would stop the process with SIGXFSZ; ignored, the write fails.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &savedLimit_);
        rlimit none = savedLimit_;
        // Just the soft limit drops; the hard limit stays, so release() can raise it again without
        // special rights.
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
        return;
    }
    if (kind_ == FullDiskKind::ReadOnly) {
        remount(MS_RDONLY);
        return;
    }
    const QByteArray filler = QFile::encodeName(QDir(mountPoint_).filePath(QStringLiteral("filler")));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char block[4096] = {};
    // Whole pages first, then single bytes, until the tmpfs refuses even one.
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
}

// Changes the flags of the mounted tmpfs in place, so its files stay.
void FullDisk::remount(unsigned long flags)
{
    ::mount(nullptr, QFile::encodeName(mountPoint_).constData(), nullptr, MS_REMOUNT | flags, nullptr);
}

void FullDisk::release()
{
    if (!filled_)
        return;
    filled_ = false;
    if (kind_ == FullDiskKind::SizeLimit) {
        ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
        // Restored after the limit, so no write in between can meet the zero limit with the signal
        // active.
        std::signal(SIGXFSZ, savedHandler_);
        return;
    }
    if (kind_ == FullDiskKind::ReadOnly) {
        remount(0);
        return;
    }
    QFile::remove(QDir(mountPoint_).filePath(QStringLiteral("filler")));
}

} // namespace velkari::test
