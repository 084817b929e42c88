#include "adapter/DebugLog.h"

#include "platform/Cp932.h"
#include "platform/LocalTime.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QSaveFile>

namespace velkari::DebugLog {

QString nextFileName()
{
    const LocalTimeValue t = LocalTime::now();
    const QString stamp = QStringLiteral("%1%2%3%4")
                              .arg(t.year % 100, 2, 10, QLatin1Char('0'))
                              .arg(t.month, 2, 10, QLatin1Char('0'))
                              .arg(t.day, 2, 10, QLatin1Char('0'))
                              .arg(t.hour, 2, 10, QLatin1Char('0'));
    for (int number = 1;; ++number) {
        const QString path = ProgramFolder::file(QStringLiteral("dg%1-%2.txt").arg(stamp).arg(number, 3, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool save(const QString& text, QString* writtenPath)
{
    const QString path = nextFileName();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Cp932::encode(text + QStringLiteral("\r\n")));
    if (!file.commit())
        return false;
    if (writtenPath)
        *writtenPath = path;
    return true;
}

} // namespace velkari::DebugLog
