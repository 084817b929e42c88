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

    // True when another instance already holds the lock (App.PrevInstance).
    bool PrevInstance() const { return !locked_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool locked_ = false;
};

} // namespace velkari
