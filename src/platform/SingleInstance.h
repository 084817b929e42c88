#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace velkari {

// Only one copy of the program runs per program folder: a lock file beside it.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFilePath);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another running instance holds the lock (App.PrevInstance).
    bool PrevInstance() const { return state_ == State::HeldByAnother; }
    // True when the lock file cannot be written at all (a read-only or full folder); no instance
    // can tell then whether another one runs.
    bool unwritable() const { return state_ == State::Unwritable; }
    // Why it cannot be written, for the user; empty otherwise.
    QString reason() const { return reason_; }

private:
    enum class State { Locked, HeldByAnother, Unwritable };
    std::unique_ptr<QLockFile> lock_;
    State state_ = State::Unwritable;
    QString reason_;
};

} // namespace velkari
