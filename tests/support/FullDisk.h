#pragma once
#include <QString>

#include <ostream>
#include <sys/resource.h>

namespace velkari::test {

// How a test runs out of disk space.
enum class FullDiskKind {
    Tmpfs,     // a small tmpfs mounted for the test and filled to its last byte (needs the right to mount)
    SizeLimit, // no mount: the process may not grow any file past zero bytes, so the kernel refuses
               // every byte written (EFBIG where a full disk says ENOSPC); processes started meanwhile inherit it
    ReadOnly,  // a tmpfs remounted read-only, as a folder that cannot be written even by root
};

const char* fullDiskName(FullDiskKind kind);
inline void PrintTo(FullDiskKind kind, std::ostream* os) { *os << fullDiskName(kind); }

// A folder on a file system that takes no more bytes between fill() and release(); what was put
// there before stays readable. The tmpfs is unmounted and the limit lifted when the object goes.
class FullDisk {
public:
    FullDisk(FullDiskKind kind, const QString& mountPoint, qint64 bytes = 1024 * 1024);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Empty when the disk is ready; otherwise why it could not be made.
    QString problem() const { return problem_; }
    // The folder for the test's files (the filler lies beside it, not in it).
    QString folder() const { return folder_; }

    void fill();
    void release();

private:
    void remount(unsigned long flags);

    FullDiskKind kind_;
    QString mountPoint_;
    QString folder_;
    QString problem_;
    bool mounted_ = false;
    bool filled_ = false;
    rlimit savedLimit_{};
    void (*savedHandler_)(int) = nullptr;
};

} // namespace velkari::test
