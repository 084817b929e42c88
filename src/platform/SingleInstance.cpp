#include "SingleInstance.h"

#include <QLockFile>

namespace velkari {

SingleInstance::SingleInstance(const QString& lockFilePath)
    : lock_(std::make_unique<QLockFile>(lockFilePath))
{
    lock_->setStaleLockTime(0); // a crashed instance's lock is taken over when its process is gone
    if (lock_->tryLock(0)) {
        state_ = State::Locked;
        return;
    }
    switch (lock_->error()) {
    case QLockFile::LockFailedError:
        state_ = State::HeldByAnother;
        break;
    case QLockFile::PermissionError:
        reason_ = QStringLiteral("フォルダへの書き込みが許可されていないか、読み取り専用です。");
        break;
    default:
        // Qt reports a file it created but could not fill (a full disk) and a missing folder alike.
        reason_ = QStringLiteral("ディスクに空きがないか、フォルダにファイルを作成できません。");
        break;
    }
}

SingleInstance::~SingleInstance()
{
    if (state_ == State::Locked)
        lock_->unlock();
}

} // namespace velkari
