// velkari-drive [--folder DIR] [--adapter-reset] [DEVICE]: runs the real program offscreen and walks
// the user's road (start-up, connect, stored codes, pending codes, live values for 50 ticks or, on a
// slow adapter, 15 seconds once every polled value was asked for, the information list, the clear
// answered "OK", disconnect, shut-down), then prints the main view and the live values seen.
// With --adapter-reset the road is start-up, the common settings' adapter reset and shut-down.
// Without DEVICE a simulated adapter and vehicle answer; exit status 0 only at the road's end.
// A termination signal closes the window as closing it does, and the road stops there.
#include "Road.h"

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/SystemFonts.h"
#include "platform/TerminationSignals.h"
#include "shell/forms/Form1.h"
#include "sim/Elm327Sim.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int LiveTicks = 50;

void print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
}

void printError(const QString& text)
{
    std::fputs((text + u'\n').toUtf8().constData(), stderr);
}

int usage()
{
    printError(QStringLiteral("usage: velkari-drive [--folder DIR] [--adapter-reset] [DEVICE]"));
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);

    QString folder;
    QString device;
    bool adapterReset = false;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--folder") && i + 1 < args.size())
            folder = args[++i];
        else if (args[i] == QLatin1String("--adapter-reset"))
            adapterReset = true;
        else if (args[i].startsWith(u'-') || !device.isEmpty())
            return usage();
        else
            device = args[i];
    }

    std::unique_ptr<QTemporaryDir> temporary;
    if (folder.isEmpty()) {
        temporary = std::make_unique<QTemporaryDir>();
        folder = temporary->path();
    }
    folder = QDir(folder).absolutePath();

    std::unique_ptr<velkari::sim::Elm327Sim> sim;
    if (device.isEmpty()) {
        sim = std::make_unique<velkari::sim::Elm327Sim>();
        sim->configure(velkari::sim::applyDemoVehicle);
        device = sim->slavePath();
    }
    QString error;
    if (!velkari::drive::prepareFolder(folder, QCoreApplication::applicationDirPath(), &error)) {
        printError(error);
        return 1;
    }
    velkari::ProgramFolder::setOverride(folder);
    velkari::MessageBox::setScripted(true);

    velkari::SingleInstance instance(velkari::ProgramFolder::file(QStringLiteral("velkari.lock")));
    if (instance.PrevInstance()) {
        printError(QStringLiteral("another instance runs in ") + folder);
        return 1;
    }
    const velkari::drive::ComLink link(folder, device);
    if (!link.linked()) {
        printError(link.error());
        return 1;
    }
    velkari::mapSystemFonts();

    int status = 1;
    {
        velkari::Form1 form;
        // A termination request closes the program as the user's closing does, and the road ends there.
        const velkari::TerminationSignals terminationSignals([&form](int) {
            velkari::MessageBox::dismissAll();
            if (form.isVisible())
                form.close();
            else
                form.abandonStartUp();
        });
        velkari::drive::Road road(form);
        const bool walked = adapterReset ? road.startUp() && road.resetAdapter() : road.walk(LiveTicks);
        QString view = road.mainViewText();
        view.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QStringList live = road.liveValueLines();
        road.shutDown();
        print(view);
        if (!view.endsWith(u'\n'))
            print(QStringLiteral("\n"));
        for (const QString& line : live)
            print(line + u'\n');
        for (const QString& line : road.boxLines())
            printError(QStringLiteral("box ") + line);
        if (!walked)
            printError(QStringLiteral("the road stopped at: ") + road.failedStep() + QStringLiteral("; status: ")
                       + form.TB_Status->text());
        status = walked ? 0 : 1;
    }
    if (!temporary)
        printError(QStringLiteral("program folder kept: ") + folder);
    return status;
}
