#pragma once
#include <QByteArray>
#include <QString>

namespace velkari {

// Only one copy of the program runs per program folder: a lock file beside it, held with an
// advisory lock that the kernel drops with the process, so only a running copy holds it.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFilePath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another running instance holds the lock (App.PrevInstance).
    bool PrevInstance() const { return state_ == State::HeldByAnother; }
    // True when no lock file can be made and held (a read-only or full folder, a folder of its
    // name with files in it); no instance can tell then whether another one runs.
    bool cannotLock() const { return state_ == State::CannotLock; }
    // Why it cannot, for the user; empty otherwise.
    QString reason() const { return reason_; }

private:
    enum class State { Locked, HeldByAnother, CannotLock };
    enum class Attempt { Done, Retry };
    Attempt tryLock();
    void refuse(int error);

    QByteArray path_;
    int fd_ = -1;
    State state_ = State::CannotLock;
    QString reason_;
};

} // namespace velkari
