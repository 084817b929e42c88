// The windows on a netbook's 1024 x 600 screen: a window taller than the screen's available area
// opens inside it, and its content scrolls.
#include "ShellTestSupport.h"
#include "UnclippedCheck.h"
#include "shell/flows/forms/Form1Bridge.h"
#include "shell/forms/Form1.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <gtest/gtest.h>

using namespace velkari;

// The window list comes from settingsWindowOpeners, and each window is closed before the next
// opens, so the checks see one settings window at a time.
TEST(SmallScreen, WindowsTallerThanTheScreenScrollInsideAWindowThatFits)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // An ASSERT, because the list of taller windows below holds for this screen size only.
    ASSERT_EQ(area.size(), QSize(1024, 600)) << "runs on the netbook screen of its test settings";
    Form1 form;
    Form1Bridge& bridge = test::showWithSettingsWindows(form);
    // Their contents are taller than the screen; the others fit.
    const QSet<QString> taller = {QStringLiteral("FormSpeechSetting"), QStringLiteral("FormDataSetting")};
    for (const test::WindowOpener& w : test::settingsWindowOpeners()) {
        QPointer<QWidget> window = w.open();
        ASSERT_NE(window, nullptr) << w.name;
        // Lets the pending show and layout events run, so that the frame and the scroll bars have
        // their final state when checked.
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(window->frameGeometry())) << w.name;
        if (const auto* scroll = window->findChild<QScrollArea*>()) {
            // Checked both ways: a listed window must show its bar, and an unlisted one that shows
            // it fails too.
            EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), taller.contains(QString::fromLatin1(w.name))) << w.name;
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << w.name << ": the width is whole";
        } else {
            EXPECT_FALSE(taller.contains(QString::fromLatin1(w.name))) << w.name << " has no scrolling content";
        }
        // Joining the clipped texts makes a failure print them; with none clipped the result is an
        // empty string.
        EXPECT_EQ(test::clippedTextsOnEveryTab(*window, test::folderPathBoxes()).join(u'\n').toStdString(), "") << w.name;
        window->close();
        QApplication::processEvents();
    }
    bridge.unloadWindows();
}
