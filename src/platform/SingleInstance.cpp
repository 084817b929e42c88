#include "SingleInstance.h"

#include <QLockFile>

namespace velkari {

SingleInstance::SingleInstance(const QString& lockFilePath)
    : lock_(std::make_unique<QLockFile>(lockFilePath))
{
    lock_->setStaleLockTime(0); // a crashed instance's lock is taken over when its process is gone
    locked_ = lock_->tryLock(0);
}

SingleInstance::~SingleInstance()
{
    if (locked_)
        lock_->unlock();
}

} // namespace velkari
