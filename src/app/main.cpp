#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

namespace {
// The system names its fonts by their Windows names; IPA fonts stand in for them here.
void mapSystemFonts()
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"));
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    velkari::SingleInstance instance(velkari::ProgramFolder::file(QStringLiteral("velkari.lock")));
    if (instance.PrevInstance())
        return 0;

    mapSystemFonts();
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    QMainWindow window; // the main window arrives with the shell
    window.setWindowTitle(QStringLiteral("Velkari"));
    window.show();
    return app.exec();
}
