// Where the program's windows open: every one whole inside the screen's available area, the
// graph window centred over the main window once that has been placed.
#include "ShellTestSupport.h"
#include "oscilloscope/forms/FormGraph.h"
#include "resources/HelpWizard.h"
#include "shell/flows/forms/Form1Bridge.h"
#include "shell/forms/Form1.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <gtest/gtest.h>


using namespace velkari;

namespace {

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

int distance(QPoint a, QPoint b)
{
    return (a - b).manhattanLength();
}

} // namespace

TEST(WindowPlacementOnScreen, TheGraphWindowShownAtStartUpIsCentredOnThePlacedMainWindow)
{
    Form1 form;
    test::setUpWithFactoryValues(form);
    Form1Bridge& bridge = form.bridge();
    // As the load step does: the graph window is shown before the main window is.
    bridge.showGraphWindow();
    form.show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    FormGraph& graph = bridge.graphWindow();
    EXPECT_TRUE(availableArea().contains(form.frameGeometry()));
    EXPECT_TRUE(availableArea().contains(graph.frameGeometry()));
    EXPECT_LE(distance(graph.frameGeometry().center(), form.frameGeometry().center()), 2);
    EXPECT_LE(distance(form.frameGeometry().center(), availableArea().center()), 2) << "the main window is centred";
}

TEST(WindowPlacementOnScreen, EveryWindowOpensWholeInsideTheScreenOverItsOwner)
{
    Form1 form;
    Form1Bridge& bridge = test::showWithSettingsWindows(form);
    std::vector<test::WindowOpener> windows = test::settingsWindowOpeners();
    windows.push_back({"FormVersion", [&] { form.menu_help_version_Click(); return &form.formVersion.get(); }});
    windows.push_back({"Form2", [&] { form.form2->show(); return &form.form2.get(); }});
    windows.push_back({"Form3", [&] { form.form3->show(); return &form.form3.get(); }});
    // The terms are centred on the screen, the help at its top left.
    const QSet<QString> elsewhere = {QStringLiteral("Formterms"), QStringLiteral("FormHelp")};
    windows.push_back({"Formterms", [&] { form.formterms->show(); return &form.formterms.get(); }});
    windows.push_back({"FormHelp", [&] { Show_Help(1); return &form.formHelp.get(); }});
    for (const test::WindowOpener& w : windows) {
        QPointer<QWidget> window = w.open();
        ASSERT_NE(window, nullptr) << w.name;
        QApplication::processEvents();
        EXPECT_TRUE(availableArea().contains(window->frameGeometry())) << w.name;
        if (!elsewhere.contains(QString::fromLatin1(w.name))) {
            EXPECT_LE(distance(window->frameGeometry().center(), form.frameGeometry().center()), 2) << w.name;
        }
        window->hide();
        QApplication::processEvents();
    }
    EXPECT_EQ(form.formHelp->frameGeometry().topLeft(), availableArea().topLeft());
    EXPECT_LE(distance(form.formterms->frameGeometry().center(), availableArea().center()), 2);
    bridge.unloadWindows();
}
