/*
 * Checks how the main window and its settings windows hold each other up. While a settings window
 * is open the main window is disabled, so no connect can start. A close that reaches the main
 * window during an adapter reset is put off until the reset has finished.
 */
#include "RoadFixture.h"
#include "livedata/forms/FormDataSetting.h"
#include "livedata/forms/FormSpeechSetting.h"
#include "platform/MessageBox.h"
#include "settings/forms/FormCommonSetting.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

using namespace velkari;
using namespace velkari::test;

namespace {

TEST_F(RoadTest, EachSettingsEntryKeepsTheMainWindowDisabledUntilItsWindowCloses)
{
    ASSERT_TRUE(startUp());
    // Pairs each menu action with a function that finds its open window, so one loop can serve
    // three unrelated window classes. The name only labels failures.
    const struct {
        const char* name;
        QAction* Form1::*entry;
        QWidget* (*loaded)();
    } entries[] = {
        {"共通設定", &Form1::menu_common_setting, [] { return static_cast<QWidget*>(FormCommonSetting::loaded()); }},
        {"情報取得設定", &Form1::menu_data_setting, [] { return static_cast<QWidget*>(FormDataSetting::loaded()); }},
        {"読み上げ設定", &Form1::menu_speech_setting, [] { return static_cast<QWidget*>(FormSpeechSetting::loaded()); }},
    };
    for (const auto& e : entries) {
        ASSERT_TRUE(form->isEnabled()) << e.name;
        (form.get()->*e.entry)->trigger();
        QWidget* window = e.loaded();
        ASSERT_NE(window, nullptr) << e.name;
        EXPECT_TRUE(window->isVisible()) << e.name;
        EXPECT_FALSE(form->isEnabled()) << e.name;
        EXPECT_FALSE(form->Bt_Connect->isEnabled()) << e.name << ": no connect while the settings are open";
        window->close();
        // No event loop runs here, so a window that deletes itself later would linger. This
        // carries out such deletions before the next entry opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form->isEnabled()) << e.name;
        EXPECT_TRUE(form->Bt_Connect->isEnabled()) << e.name;
    }
}

TEST_F(RoadTest, ClosingTheMainWindowDuringAnAdapterResetClosesOnceTheResetIsDone)
{
    storeSettings([](ELM327_Info& d) { d.t_Not_Log_Save = 0; });
    ASSERT_TRUE(startUp());
    form->menu_common_setting->trigger();
    FormCommonSetting* settings = FormCommonSetting::loaded();
    ASSERT_NE(settings, nullptr);
    auto* resetButton = settings->findChild<QPushButton*>(QStringLiteral("Bt_ELM_Clear"));
    ASSERT_NE(resetButton, nullptr);
    sim->setLatency(200);
    bool visibleDuringReset = false;
    // The close arrives while the reset waits for the adapter's answers.
    QTimer::singleShot(300, form.get(), [this, &visibleDuringReset] {
        form->close();
        // Read right after close() returns: the window still being visible shows that the request
        // was postponed, not carried out.
        visibleDuringReset = form->isVisible();
    });
    MessageBox::clear();
    MessageBox::queueAnswer(MessageBox::Ok);
    resetButton->click();
    EXPECT_TRUE(visibleDuringReset) << "the closing waited for the reset";
    // The question, answered by the queued Ok, and the report of success. The second box proves
    // that the reset was not cut short.
    ASSERT_EQ(MessageBox::history().size(), 2);
    EXPECT_TRUE(MessageBox::history()[1].text.startsWith(QString::fromUtf8("初期化を完了しました")))
        << MessageBox::history()[1].text.toStdString();
    EXPECT_FALSE(form->isVisible()) << "the closing followed the reset";
    // loaded() may be null once the window is deleted, so that is tested before visibility.
    EXPECT_TRUE(FormCommonSetting::loaded() == nullptr || !FormCommonSetting::loaded()->isVisible());
    EXPECT_FALSE(form->bridge().flows().MSComm1.PortOpen());
    // The postponed request must be used up, not left waiting after the window has closed.
    EXPECT_FALSE(form->bridge().flows().closePending());
}

} // namespace
