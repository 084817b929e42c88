// Renders the main window (each tab, both layouts) and the small windows to PNG files, so the
// layout can be looked at without a display: grab_windows <folder>. Under an X server (xvfb-run)
// it also saves the screen with the main window on it.
#include "platform/SystemFonts.h"
#include "resources/HelpWizard.h"
#include "resources/ResourcePictures.h"
#include "shell/forms/Form1.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>

#include <cstdio>

namespace {

void save(QWidget& widget, const QString& folder, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: grab_windows <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    velkari::mapSystemFonts();

    velkari::Form1 form;
    // The window as start-up leaves it, without running start-up (no adapter is needed).
    form.device.Param_ALL_Clear();
    form.setWindowTitle(form.device.Application_title);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // On an X server (Xvfb) take the screen itself as well: what a user would see.
        form.show();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        QScreen* screen = QGuiApplication::primaryScreen();
        screen->grabWindow(0).save(QDir(folder).filePath(QStringLiteral("screen_form1.png")));
    }
    for (int tab = 0; tab < form.SSTab_Main->count(); ++tab) {
        form.SSTab_Main->setCurrentIndex(tab);
        save(form, folder, QStringLiteral("form1_tab%1").arg(tab));
    }
    form.SSTab_Main->setCurrentIndex(0);
    form.setConnectedLayout();
    save(form, folder, QStringLiteral("form1_connected"));
    form.Disconnect_Form_Function();

    save(*form.menu_View, folder, QStringLiteral("menu_View"));
    form.menu_View->hide();
    for (QMenu* menu : {form.menu_file, form.menu_tool, form.menu_setting, form.menu_help}) {
        save(*menu, folder, menu->objectName());
        menu->hide();
    }
    save(form.form2.get(), folder, QStringLiteral("Form2"));
    save(form.form3.get(), folder, QStringLiteral("Form3"));
    save(form.formVersion.get(), folder, QStringLiteral("FormVersion"));
    form.device.Application_title = form.windowTitle();
    save(form.formterms.get(), folder, QStringLiteral("Formterms"));
    velkari::Show_Help(1);
    save(form.formHelp.get(), folder, QStringLiteral("FormHelp"));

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
    return 0;
}
