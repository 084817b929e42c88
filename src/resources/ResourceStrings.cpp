#include "ResourceStrings.h"

#include <QFile>

// Keeps the compiled resources of this static library linked in and registered.
static void registerResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(velkari_resources);
        return true;
    }();
    (void)done;
}

namespace velkari {
namespace {

QString readResource(const QString& path)
{
    registerResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString LoadResString(int number)
{
    if (number != 101)
        return {};
    return readResource(QStringLiteral(":/velkari/strings/101.txt"));
}

QString termsOfUseText()
{
    return readResource(QStringLiteral(":/velkari/terms_of_use.txt"));
}

} // namespace velkari
