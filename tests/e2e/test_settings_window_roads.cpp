/*
 * Checks how the settings windows and the main window depend on each other. Each menu entry must
 * lock the main window until its settings window has closed. A close of the program that arrives
 * in the middle of an adapter reset must end the reset first and then go through with saving. The
 * reset case relies on events being processed while the reset waits, since the close comes from a
 * timer.
 */
#include "RoadFixture.h"
#include "livedata/forms/FormDataSetting.h"
#include "livedata/forms/FormSpeechSetting.h"
#include "platform/MessageBox.h"
#include "settings/forms/FormCommonSetting.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

using namespace velkari;
using namespace velkari::test;

namespace {

TEST_F(RoadTest, EachSettingsEntryKeepsTheMainWindowDisabledUntilItsWindowCloses)
{
    ASSERT_TRUE(startUp());
    // Each row pairs a menu action, held as a pointer to member, with a function that fetches the
    // window it opens, so a single loop covers three unrelated window classes.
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
        // Pending deleteLater() calls normally wait for the event loop, so they are carried out
        // here by hand. The window pointer must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form->isEnabled()) << e.name;
        EXPECT_TRUE(form->Bt_Connect->isEnabled()) << e.name;
    }
}

struct ResetCloseCase {
    const char* name;
    bool silent;   // else the adapter answers each reset step after 200 ms
};
void PrintTo(const ResetCloseCase& c, std::ostream* os) { *os << c.name; }

// The program is closed (as a termination signal closes it) while the settings window's adapter reset
// waits for the adapter: the reset ends at once, says nothing of the adapter, and the closing goes on.
class ClosingDuringTheAdapterReset : public RoadTest, public ::testing::WithParamInterface<ResetCloseCase> {};

TEST_P(ClosingDuringTheAdapterReset, TheResetEndsAtOnceWithoutABoxAndTheProgramClosesWithItsFiles)
{
    storeSettings([](ELM327_Info& d) { d.t_Not_Log_Save = 0; });
    // The first second of the year 2000 in UTC. Any save during the test gives a later time, which
    // is how the last checks recognise that config.dat was written again.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(946684800);
    {
        // ReadWrite keeps the content while allowing the time to be set. The inner scope closes
        // the file before the program starts.
        QFile config(fileInFolder(QStringLiteral("config.dat")));
        ASSERT_TRUE(config.open(QIODevice::ReadWrite));
        ASSERT_TRUE(config.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(startUp()) << road->failedStep().toStdString() << " " << boxTexts().join(u'|').toStdString();
    form->menu_common_setting->trigger();
    FormCommonSetting* settings = FormCommonSetting::loaded();
    ASSERT_NE(settings, nullptr);
    auto* resetButton = settings->findChild<QPushButton*>(QStringLiteral("Bt_ELM_Clear"));
    ASSERT_NE(resetButton, nullptr);
    // With 200 ms per answer, the close at 300 ms falls roughly into the wait for the second step,
    // which runs from 200 to 400 ms. A silent adapter is still in its first wait.
    if (GetParam().silent)
        sim->setSilent(true);
    else
        sim->setLatency(200);
    qint64 heardAtClose = -1;
    QElapsedTimer sinceClose;
    bool visibleAtClose = false;
    // The close arrives while the reset waits for the adapter's answer to one of its steps.
    QTimer::singleShot(300, form.get(), [&] {
        EXPECT_TRUE(form->bridge().flows().exchangeUnderWay());
        heardAtClose = sim->receivedCount();
        sinceClose.start();
        form->close();
        // close() returns with the window still visible, because the closing is put off until the
        // reset has returned.
        visibleAtClose = form->isVisible();
    });
    // Earlier boxes are dropped here, so the single box counted below is the reset's own question.
    MessageBox::clear();
    MessageBox::queueAnswer(MessageBox::Ok);
    // This call returns only when the reset is over; the timer above fires inside it.
    resetButton->click();
    // The clock is started by the timer alone, so an invalid one means that the reset ended before
    // the close arrived.
    ASSERT_TRUE(sinceClose.isValid()) << "the close came after the reset";
    EXPECT_LT(sinceClose.elapsed(), 2000);

    EXPECT_TRUE(visibleAtClose) << "the closing waited for the reset to unwind";
    EXPECT_EQ(sim->receivedCount(), heardAtClose) << "no step after the one the close ended";
    EXPECT_EQ(boxTexts().size(), 1) << "the question, and no verdict on the adapter: " << boxTexts().join(u'|').toStdString();
    EXPECT_FALSE(form->isVisible()) << "the closing followed the reset";
    // Either outcome is accepted: the settings window has been destroyed or is merely hidden.
    EXPECT_TRUE(FormCommonSetting::loaded() == nullptr || !FormCommonSetting::loaded()->isVisible());
    EXPECT_FALSE(form->bridge().flows().MSComm1.PortOpen());
    EXPECT_FALSE(form->bridge().flows().closePending());
    EXPECT_GT(QFileInfo(fileInFolder(QStringLiteral("config.dat"))).lastModified(), old);
    for (const char* name : {"lglist.dat", "sp_conf.dat", "os_conf.dat"})
        EXPECT_TRUE(QFileInfo::exists(fileInFolder(QString::fromLatin1(name)))) << name;
}

INSTANTIATE_TEST_SUITE_P(Adapters, ClosingDuringTheAdapterReset,
                         ::testing::Values(ResetCloseCase{"Silent", true}, ResetCloseCase{"Answering", false}),
                         [](const ::testing::TestParamInfo<ResetCloseCase>& info) { return std::string(info.param.name); });

} // namespace
