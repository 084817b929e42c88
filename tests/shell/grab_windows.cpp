// Renders the main window (each tab, both layouts) and the small windows to PNG files, so the
// layout can be looked at without a display: grab_windows <folder>.
#include "platform/SystemFonts.h"
#include "resources/HelpWizard.h"
#include "shell/forms/Form1.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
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
    form.Form_Load();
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
    return 0;
}
