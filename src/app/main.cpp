#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/SystemFonts.h"
#include "shell/forms/Form1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    velkari::SingleInstance instance(velkari::ProgramFolder::file(QStringLiteral("velkari.lock")));
    if (instance.PrevInstance())
        return 0;

    velkari::mapSystemFonts();
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    velkari::Form1 window;
    if (!window.Form_Load())
        return 0;
    window.show();
    return app.exec();
}
