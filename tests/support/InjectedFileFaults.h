#pragma once
#include "platform/WholeFile.h"

#include <QFile>
#include <QString>

namespace velkari::test {

// Faults of the process's whole-file writes for as long as the object lives.
class InjectedFileFaults {
public:
    explicit InjectedFileFaults(const WholeFileFaults& faults) { setWholeFileFaults(faults); }
    ~InjectedFileFaults() { setWholeFileFaults({}); }
    InjectedFileFaults(const InjectedFileFaults&) = delete;
    InjectedFileFaults& operator=(const InjectedFileFaults&) = delete;
};

// Another program writes a file of that name at the moment a write would have named its own so.
inline WholeFileFaults anotherWriterTakes(const QString& path, QByteArray theirs = "theirs")
{
    WholeFileFaults faults;
    faults.beforeNaming = [path, theirs](const QString& name) {
        QFile file(path);
        if (name == path && file.open(QIODevice::NewOnly))
            file.write(theirs);
    };
    return faults;
}

} // namespace velkari::test
