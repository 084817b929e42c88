#include "core/ELM327_Info.h"
#include "platform/ErrorOutput.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/SystemFonts.h"
#include "platform/TerminationSignals.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "platform/widgets/ReportingApplication.h"
#include "resources/ResourcePictures.h"
#include "shell/forms/Form1.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// Without its lock the program cannot tell whether another copy runs, so it does not start.
int refuseToStart(const QString& lockFile, const QString& reason)
{
    const QString text = QStringLiteral("プログラムのフォルダにロックファイルを作成できないため、起動できません。\r\n")
                         + QDir::toNativeSeparators(lockFile) + QStringLiteral("\r\n") + reason
                         + QStringLiteral("\r\nアプリケーションを終了します。");
    velkari::writeErrorOutput(text);
    const auto factory = std::make_unique<velkari::ELM327_Info>();
    factory->Param_ALL_Clear();
    velkari::MessageBox::show(text, velkari::MessageBox::OkOnly | velkari::MessageBox::Critical, factory->Application_title);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    velkari::ReportingApplication app(argc, argv);
    app.setWindowIcon(velkari::programIcon()); // also on a box shown before the main window
    velkari::showMessageBoxesAsDialogs();
    // A termination request ends the program as its own road would: a box on show takes its escape
    // answer, a start-up window closes as refused, and a shown window closes as the user closes it.
    velkari::Form1* startingWindow = nullptr;
    velkari::Form1* shownWindow = nullptr;
    bool terminationRequested = false;
    velkari::TerminationSignals terminationSignals([&](int) {
        terminationRequested = true;
        velkari::MessageBox::dismissAll();
        if (shownWindow)
            shownWindow->close();
        else if (startingWindow)
            startingWindow->abandonStartUp();
    });

    velkari::mapSystemFonts();
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    const QString lockFile = velkari::ProgramFolder::file(QStringLiteral("velkari.lock"));
    velkari::SingleInstance instance(lockFile);
    if (instance.PrevInstance())
        return 0;
    if (instance.cannotLock())
        return refuseToStart(lockFile, instance.reason());

    velkari::Form1 window;
    startingWindow = &window;
    if (terminationRequested)
        window.abandonStartUp();
    // A closing that could not save says so in the exit status too, whoever asked for it.
    const auto exitStatus = [&window](int status) { return window.closingLeftFilesUnsaved() ? 1 : status; };
    if (!window.Form_Load())
        return exitStatus(0);
    window.show();
    shownWindow = &window;
    if (terminationRequested)
        QTimer::singleShot(0, &window, [&window] { window.close(); }); // a close before exec would not quit
    return exitStatus(app.exec());
}
