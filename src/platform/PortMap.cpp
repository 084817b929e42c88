/*
 * Maps a port number to a device path, first through a link in the program's folder, otherwise by
 * position in a sorted scan of the device directory.
 */
#include "PortMap.h"

#include "ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace velkari {

QString PortMap::linkPath(int n)
{
    return ProgramFolder::file(QStringLiteral("ports/COM%1").arg(n));
}

QString PortMap::resolve(int n)
{
    if (n < 1)
        return {};
    const QFileInfo link(linkPath(n));
    if (link.isSymLink()) {
        // The real node keeps lock files and exclusivity shared with every other opener.
        const QString canonical = link.canonicalFilePath();
        // The canonical path is empty when the link's target is missing. The plain target is
        // returned then, so the number does not fall through to another device.
        return canonical.isEmpty() ? link.symLinkTarget() : canonical;
    }
    if (link.exists())
        return link.absoluteFilePath();
    const QStringList devices = serialDevices();
    // Numbers count from 1, so COM1 is index 0; adding or removing a device can shift the rest.
    return n <= devices.size() ? devices.at(n - 1) : QString();
}

QStringList PortMap::serialDevices(const QString& devDir)
{
    static const QStringList families{QStringLiteral("ttyUSB"), QStringLiteral("ttyACM"), QStringLiteral("rfcomm")};
    static const QRegularExpression numbered(QStringLiteral("^(ttyUSB|ttyACM|rfcomm)(\\d+)$"));
    struct Device {
        int family;
        qulonglong number;
        QString path;
    };
    QList<Device> found;
    const QDir dir(devDir);
    // Device nodes are not regular files, so they are listed only with `QDir::System`.
    for (const QString& name : dir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const auto match = numbered.match(name);
        if (match.hasMatch())
            found.append({static_cast<int>(families.indexOf(match.captured(1))), match.captured(2).toULongLong(), dir.filePath(name)});
    }
    // Comparing numbers puts ttyUSB2 before ttyUSB10, which text order would reverse.
    std::sort(found.begin(), found.end(), [](const Device& a, const Device& b) {
        return a.family != b.family ? a.family < b.family : a.number < b.number;
    });
    QStringList paths;
    for (const Device& d : found)
        paths.append(d.path);
    return paths;
}

} // namespace velkari
