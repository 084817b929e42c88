#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/SystemFonts.h"
#include "platform/TerminationSignals.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "platform/widgets/ReportingApplication.h"
#include "shell/forms/Form1.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

int main(int argc, char* argv[])
{
    velkari::ReportingApplication app(argc, argv);
    velkari::showMessageBoxesAsDialogs();
    // A termination request closes the window as the user would: after an exchange, or once it is shown.
    velkari::Form1* shownWindow = nullptr;
    bool terminationRequested = false;
    velkari::TerminationSignals terminationSignals([&](int) {
        terminationRequested = true;
        if (shownWindow)
            shownWindow->close();
    });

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
    shownWindow = &window;
    if (terminationRequested)
        QTimer::singleShot(0, &window, [&window] { window.close(); }); // a close before exec would not quit
    return app.exec();
}
