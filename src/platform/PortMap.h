#pragma once
#include <QString>
#include <QStringList>

namespace velkari {

// Turns the system's port numbers ("COMn") into device nodes of this machine.
class PortMap {
public:
    // The device for COMn: the target of the link "ports/COMn" in the program's folder when that
    // link exists, else the n-th of serialDevices(); empty when there is none (n < 1 included).
    static QString resolve(int n);
    // Path of the link that names COMn in the program's folder.
    static QString linkPath(int n);
    // The serial devices under devDir: ttyUSB*, then ttyACM*, then rfcomm*, each in numeric order.
    static QStringList serialDevices(const QString& devDir = QStringLiteral("/dev"));
};

} // namespace velkari
