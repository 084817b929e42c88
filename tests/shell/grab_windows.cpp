// Renders every window of the program (each tab of each, both layouts of the main window) to PNG
// files, so the layout can be looked at without a display: grab_windows [--check] <folder>.
// Under an X server (xvfb-run) it also saves the screen as a user sees it, with the main window
// and the graph window placed and with each settings window open over them. With --check it
// ends with status 1 when a window it showed lies partly outside the screen's available area
// (frame and title bar included), carries no icon, the graph window is not centred on the main
// window, or a settings window, the About or the help is not kept over the main window: after a
// click on the main window, and (settings windows) while and after their reset question is asked;
// or when the greyed main window closes by its close box while a settings window is open.
// Each look waits until the window manager has carried out what the program asked of it, never
// for a fixed time.
#include "livedata/forms/FormDataSetting.h"
#include "livedata/forms/FormSpeechSetting.h"
#include "oscilloscope/forms/FormGraph.h"
#include "oscilloscope/forms/FormGraphSetting.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "platform/SystemFonts.h"
#include "resources/HelpWizard.h"
#include "resources/ResourcePictures.h"
#include "settings/forms/FormCommonSetting.h"
#include "shell/flows/forms/Form1Bridge.h"
#include "shell/forms/Form1.h"

#include "WindowManagerSync.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>

#include <cstdio>

namespace {

QStringList misplaced; // what --check found

// The window as the window manager framed it lies whole inside the screen's available area.
void checkPlace(const QWidget& window, const QString& name)
{
    const QRect area = window.screen() ? window.screen()->availableGeometry() : QRect();
    if (area.isValid() && !area.contains(window.frameGeometry()))
        misplaced << QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                         .arg(name)
                         .arg(window.frameGeometry().x())
                         .arg(window.frameGeometry().y())
                         .arg(window.frameGeometry().width())
                         .arg(window.frameGeometry().height())
                         .arg(area.width())
                         .arg(area.height());
}

bool onScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// What the X server and the window manager hold, read and driven with xprop and xdotool.
QString x11Tool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000))
        misplaced << QStringLiteral("%1 did not run").arg(program);
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

QString windowProperty(const QWidget& window, const char* property)
{
    return x11Tool(QStringLiteral("xprop"),
                   {QStringLiteral("-id"), QString::number(window.winId()), QString::fromLatin1(property)});
}

// The top-level windows the window manager stacks, bottom first.
QList<WId> stackingOrder()
{
    QList<WId> order;
    const QString list = x11Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    const QString ids = list.section(u'#', 1);
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(ids))
        order << m.captured().toULongLong(nullptr, 16);
    return order;
}

// The icon X holds for the window is the program's: its first image, as the program gives it.
// (The window manager writes an icon of its own onto some windows that give none.)
void checkIcon(const QWidget& window, const QString& name)
{
    if (!onScreen() || qobject_cast<const QMenu*>(&window))
        return;
    const QString held = x11Tool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                                          QStringLiteral("-notype"), QStringLiteral("32c"),
                                                          QStringLiteral("_NET_WM_ICON")});
    const QStringList numbers = held.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
    const QIcon icon = velkari::programIcon();
    const QImage image = icon.pixmap(icon.availableSizes().value(0)).toImage().convertToFormat(QImage::Format_ARGB32);
    bool same = numbers.size() >= 2 + image.width() * image.height() && numbers[0].trimmed().toInt() == image.width()
                && numbers[1].trimmed().toInt() == image.height();
    for (int i = 0; same && i < image.width() * image.height(); ++i)
        same = numbers[2 + i].trimmed().toUInt() == reinterpret_cast<const quint32*>(image.constBits())[i];
    if (!same)
        misplaced << QStringLiteral("%1 carries no icon of the program").arg(name);
}

// The window manager keeps the window over its owner: it is the owner's transient and stands above it.
void checkKeptOver(const QWidget& window, const QWidget& owner, const QString& name, const QString& when)
{
    if (!onScreen())
        return;
    const QString transient = windowProperty(window, "WM_TRANSIENT_FOR").section(u'#', 1).trimmed();
    if (transient.toULongLong(nullptr, 16) != owner.winId())
        misplaced << QStringLiteral("%1 is no transient of %2 (WM_TRANSIENT_FOR %3)")
                         .arg(name, owner.objectName(), transient.isEmpty() ? QStringLiteral("unset") : transient);
    const QList<WId> order = stackingOrder();
    if (order.indexOf(window.winId()) < order.indexOf(owner.winId()))
        misplaced << QStringLiteral("%1 below %2 %3").arg(name, owner.objectName(), when);
}

// Counts the moves and resizes of the top-level windows: the window manager's answers to the
// program's placements arrive as these.
class WindowChanges : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Counts the events of one type an object receives, whatever it does with them.
class EventCount : public QObject {
public:
    EventCount(QObject& watched, QEvent::Type type) : watched_(watched), type_(type) { watched_.installEventFilter(this); }
    ~EventCount() override { watched_.removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type_)
            ++count;
        return QObject::eventFilter(watched, event);
    }

private:
    QObject& watched_;
    QEvent::Type type_;
};

// Every wait below ends as soon as what it waits for has happened; the deadlines only bound a
// window manager that never answers.
constexpr int WindowManagerDeadlineMs = 30000;
velkari::test::WindowManagerSync* windowManager = nullptr;
WindowChanges* windowChanges = nullptr;

// Events are processed until every shown window is on the screen (the window manager maps and
// frames them in its own time), then until a round trip through the window manager passes in
// which no window moved: the program places its windows again once they are framed, and the
// window manager has then carried out every placement and raise.
void settle()
{
    if (!onScreen()) {
        QApplication::processEvents();
        return;
    }
    const auto unexposed = [] {
        QStringList names;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !(w->windowHandle() && w->windowHandle()->isExposed()))
                names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        return names;
    };
    const QDeadlineTimer deadline(WindowManagerDeadlineMs);
    while (!unexposed().isEmpty() && !deadline.hasExpired())
        velkari::EventPump::pass(50);
    if (const QStringList names = unexposed(); !names.isEmpty())
        misplaced << QStringLiteral("%1 never came onto the screen").arg(names.join(QStringLiteral(", ")));

    if (!windowManager)
        return;
    // A window still moving after that many is placed against the window manager's will.
    constexpr int MostRoundTrips = 20;
    for (int trips = 0, before = -1; before != windowChanges->count; ++trips) {
        if (trips == MostRoundTrips) {
            misplaced << QStringLiteral("windows still move after %1 round trips through the window manager").arg(trips);
            return;
        }
        before = windowChanges->count;
        if (!windowManager->roundTrip(WindowManagerDeadlineMs)) {
            misplaced << QStringLiteral("the window manager did not answer");
            return;
        }
    }
}

void saveImage(const QPixmap& picture, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!picture.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void save(QWidget& widget, const QString& folder, const QString& name)
{
    widget.show();
    settle();
    if (widget.isWindow() && !qobject_cast<QMenu*>(&widget))
        checkPlace(widget, name);
    checkIcon(widget, name);
    saveImage(widget.grab(), folder, name);
}

// A point of the main window's client area that no other window covers, once the settings
// window has been moved to the side of the screen that leaves most of the main window free.
std::optional<QPoint> freePointOf(const QWidget& owner, QWidget& window)
{
    const QRect area = owner.screen()->availableGeometry();
    const QRect main = owner.frameGeometry();
    const bool toTheLeft = main.left() - area.left() < area.right() - main.right();
    window.move(toTheLeft ? area.left() : area.right() - window.frameGeometry().width() + 1, window.frameGeometry().top());
    settle();
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    const QRect client = owner.geometry();
    for (int y = client.top() + 8; y < client.bottom(); y += 8)
        for (int x = client.left() + 4; x < client.right(); x += 4) {
            const QPoint at(x, y);
            if (std::none_of(windows.begin(), windows.end(), [&](const QWidget* w) {
                    return w != &owner && w->isVisible() && w->frameGeometry().contains(at);
                }))
                return at;
        }
    return std::nullopt;
}

// A click on the main window raises it; the settings window must stay over it.
void clickOnOwner(QWidget& owner, QWidget& window, const QString& name)
{
    if (!onScreen())
        return;
    const std::optional<QPoint> at = freePointOf(owner, window);
    if (!at) {
        misplaced << QStringLiteral("%1 leaves no point of the main window free to click").arg(name);
        return;
    }
    // The window manager hands the click on to the window only once it has raised it.
    EventCount presses(*owner.windowHandle(), QEvent::MouseButtonPress);
    x11Tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at->x()),
                                        QString::number(at->y()), QStringLiteral("click"), QStringLiteral("1")});
    const QDeadlineTimer deadline(WindowManagerDeadlineMs);
    while (presses.count == 0 && !deadline.hasExpired())
        velkari::EventPump::pass(50);
    if (presses.count == 0)
        misplaced << QStringLiteral("%1: the click never reached the main window").arg(name);
    settle();
    checkKeptOver(window, owner, name, QStringLiteral("after a click on it"));
}

// The window's reset question stands over the window that asks it; once it is answered
// (Cancel) the window is still over the main window.
void askResetQuestion(QWidget& owner, QWidget& window, const QString& name)
{
    auto* reset = window.findChild<QPushButton*>(QStringLiteral("Bt_Reset"));
    if (!onScreen() || !reset)
        return;
    bool asked = false;
    QTimer::singleShot(0, &window, [&] {
        settle();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            checkPlace(*box, name + QStringLiteral(" question"));
            checkIcon(*box, name + QStringLiteral(" question"));
            checkKeptOver(*box, window, name + QStringLiteral(" question"), QStringLiteral("while it is asked"));
            box->reject();
        }
    });
    reset->click();
    settle();
    if (!asked)
        misplaced << QStringLiteral("%1 asked no reset question").arg(name);
    checkKeptOver(window, owner, name, QStringLiteral("after its question"));
}

void saveScreen(const QString& folder, const QString& name)
{
    if (!onScreen())
        return;
    settle();
    saveImage(QGuiApplication::primaryScreen()->grabWindow(0), folder, QStringLiteral("screen_") + name);
}

// The window once per page of each of its tab panels.
void saveEveryTab(QWidget& window, const QString& folder, const QString& name)
{
    window.show();
    const QList<QTabWidget*> panels = window.findChildren<QTabWidget*>();
    if (panels.isEmpty()) {
        save(window, folder, name);
        return;
    }
    for (int p = 0; p < panels.size(); ++p) {
        for (int tab = 0; tab < panels[p]->count(); ++tab) {
            panels[p]->setCurrentIndex(tab);
            const QString panel = panels.size() > 1 ? QStringLiteral("_%1").arg(p) : QString();
            save(window, folder, name + panel + QStringLiteral("_tab%1").arg(tab));
        }
        panels[p]->setCurrentIndex(0);
    }
}

// The close box of the main window, greyed while a settings window is open, does nothing, as on
// any disabled window. False when the main window closed all the same.
bool closeBoxOfGreyedOwnerHeld(QWidget& owner, const QString& name)
{
    if (!onScreen() || !windowManager)
        return true;
    EventCount closeRequests(owner, QEvent::Close);
    windowManager->closeBoxClicked(static_cast<std::uint32_t>(owner.winId()));
    const QDeadlineTimer deadline(WindowManagerDeadlineMs);
    while (closeRequests.count == 0 && !deadline.hasExpired())
        velkari::EventPump::pass(50);
    settle();
    if (closeRequests.count == 0)
        misplaced << QStringLiteral("%1: the close request never reached the main window").arg(name);
    if (owner.isVisible())
        return true;
    misplaced << QStringLiteral("%1 closed by its close box while %2 had it greyed").arg(owner.objectName(), name);
    return false;
}

// False when the main window closed while the settings window was open.
template <typename Window, typename Open>
bool saveSettingsWindow(QWidget& owner, Open open, const QString& folder, const QString& name)
{
    Window* window = open();
    if (!window) {
        misplaced << QStringLiteral("%1 did not open").arg(name);
        return true;
    }
    saveScreen(folder, name);
    saveEveryTab(*window, folder, name);
    checkKeptOver(*window, owner, name, QStringLiteral("when opened"));
    askResetQuestion(owner, *window, name);
    clickOnOwner(owner, *window, name);
    saveScreen(folder, name + QStringLiteral("_after_click"));
    if (!closeBoxOfGreyedOwnerHeld(owner, name))
        return false; // the shut-down has unloaded the settings window
    window->close();
    settle();
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool check = argc > 2 && QLatin1String(argv[1]) == QLatin1String("--check");
    if (argc < (check ? 3 : 2)) {
        std::fprintf(stderr, "usage: grab_windows [--check] <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[check ? 2 : 1]);
    if (check && !onScreen()) {
        std::fprintf(stderr, "grab_windows: --check needs an X server\n");
        return 2;
    }
    QDir().mkpath(folder);
    velkari::test::WindowManagerSync sync;
    WindowChanges changes;
    app.installEventFilter(&changes);
    windowChanges = &changes;
    if (onScreen()) {
        if (sync.running(WindowManagerDeadlineMs))
            windowManager = &sync;
        else if (check)
            misplaced << QStringLiteral("no window manager answered");
    }
    velkari::mapSystemFonts();
    velkari::showMessageBoxesAsDialogs();

    velkari::Form1 form;
    // The window as start-up leaves it, without running start-up (no adapter is needed).
    form.device.Param_ALL_Clear();
    form.device.ExcelInstallCheck = 1; // the start-up probe finds the built-in workbook writer
    form.setWindowTitle(form.device.Application_title);
    velkari::Form1Bridge& bridge = form.bridge();
    bridge.attachSettingsWindows();
    // The graph window opens with the main window, as the load step shows it.
    bridge.showGraphWindow();
    bridge.drawGraphZero();
    form.show();
    saveScreen(folder, QStringLiteral("form1"));
    save(bridge.graphWindow(), folder, QStringLiteral("FormGraph"));
    const QPoint offCentre = bridge.graphWindow().frameGeometry().center() - form.frameGeometry().center();
    if (offCentre.manhattanLength() > 4)
        misplaced << QStringLiteral("FormGraph off the main window's centre by %1,%2").arg(offCentre.x()).arg(offCentre.y());

    for (int tab = 0; tab < form.SSTab_Main->count(); ++tab) {
        form.SSTab_Main->setCurrentIndex(tab);
        save(form, folder, QStringLiteral("form1_tab%1").arg(tab));
    }
    form.SSTab_Main->setCurrentIndex(0);
    form.setConnectedLayout();
    save(form, folder, QStringLiteral("form1_connected"));
    form.Disconnect_Form_Function();


    const auto finish = [check] {
        for (const QString& line : misplaced)
            std::fprintf(stderr, "misplaced: %s\n", qPrintable(line));
        return check && !misplaced.isEmpty() ? 1 : 0;
    };

    // Each opened as its menu entry opens it, which disables the main window.
    const bool mainWindowStayed =
        saveSettingsWindow<velkari::FormCommonSetting>(
            form, [&form] { form.menu_common_setting_Click(); return velkari::FormCommonSetting::loaded(); }, folder,
            QStringLiteral("FormCommonSetting"))
        && saveSettingsWindow<velkari::FormDataSetting>(
            form, [&form] { form.menu_data_setting_Click(); return velkari::FormDataSetting::loaded(); }, folder,
            QStringLiteral("FormDataSetting"))
        && saveSettingsWindow<velkari::FormSpeechSetting>(
            form, [&form] { form.menu_speech_setting_Click(); return velkari::FormSpeechSetting::loaded(); }, folder,
            QStringLiteral("FormSpeechSetting"))
        && saveSettingsWindow<velkari::FormGraphSetting>(
            form, [&form] { form.menu_Oscillsetting_Click(); return velkari::FormGraphSetting::loaded(); }, folder,
            QStringLiteral("FormGraphSetting"));
    if (!mainWindowStayed)
        return finish();

    save(form.form2.get(), folder, QStringLiteral("Form2"));
    form.form2->hide();
    save(form.form3.get(), folder, QStringLiteral("Form3"));
    form.form3->hide();
    save(form.formVersion.get(), folder, QStringLiteral("FormVersion"));
    saveScreen(folder, QStringLiteral("FormVersion"));
    checkKeptOver(form.formVersion.get(), form, QStringLiteral("FormVersion"), QStringLiteral("when opened"));
    form.formVersion->hide();
    form.device.Application_title = form.windowTitle();
    save(form.formterms.get(), folder, QStringLiteral("Formterms"));
    form.formterms->hide();
    velkari::Show_Help(1);
    save(form.formHelp.get(), folder, QStringLiteral("FormHelp"));
    saveScreen(folder, QStringLiteral("FormHelp"));
    checkKeptOver(form.formHelp.get(), form, QStringLiteral("FormHelp"), QStringLiteral("when opened"));
    form.formHelp->hide();

    // The menus last: a shown menu takes the pointer and keyboard from the windows behind it.
    save(*form.menu_View, folder, QStringLiteral("menu_View"));
    form.menu_View->hide();
    for (QMenu* menu : {form.menu_file, form.menu_tool, form.menu_setting, form.menu_help}) {
        save(*menu, folder, menu->objectName());
        menu->hide();
    }

    // Every numbered picture on one sheet, three times their size, with their numbers.
    QImage sheet(3 * 90 * 6, 3 * 40 * 4, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter painter(&sheet);
    int cell = 0;
    for (const int number : velkari::resourcePictureNumbers()) {
        const QPoint at(3 * 90 * (cell % 6), 3 * 40 * (cell / 6));
        const QPixmap picture = velkari::LoadResPicture(number);
        painter.drawPixmap(QRect(at + QPoint(4, 16), picture.size() * 3), picture);
        painter.drawText(at + QPoint(4, 12), QString::number(number));
        ++cell;
    }
    painter.end();
    sheet.save(QDir(folder).filePath(QStringLiteral("pictures.png")));
    return finish();
}
