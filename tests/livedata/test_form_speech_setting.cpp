/*
 * Drives the speech settings window and checks what OK, Cancel and Reset leave in the speech
 * model. Edits stay in the controls until OK stores them, while Reset writes factory values
 * immediately and Cancel does not take them back. PID rows and derived values have separate
 * controls, and a window row is translated to its PID before storing, as row 1 to 0x0D.
 */
#include "SettingWindowFixture.h"
#include "livedata/forms/FormSpeechSetting.h"

#include <QScrollBar>

using namespace velkari;

namespace {

class SpeechSettingWindow : public velkari::test::SettingWindowTest {
protected:
    void SetUp() override
    {
        SettingWindowTest::SetUp();
        // Set before any Show and cleared after Unload, so the window has its owner for as long as
        // it exists.
        FormSpeechSetting::obj_Form = &owner;
    }
    void TearDown() override
    {
        FormSpeechSetting::Unload();
        FormSpeechSetting::obj_Form = nullptr;
        SettingWindowTest::TearDown();
    }
    static QString name(const char* base, int index) { return QString::fromLatin1(base) + u'_' + QString::number(index); }
    SpeechSystem& speech() { return owner.speechModel; }
};

// Eighteen characters are kept whole and a nineteenth is dropped. Leading spaces count and are not
// trimmed: the derived name starts with 6 characters, so 12 of the digits remain.
TEST_F(SpeechSettingWindow, TextsAreStoredCutToEighteenCharacters)
{
    const QString eighteen = QStringLiteral("１２３４５６７８９０１２３４５６７８");
    FormSpeechSetting* w = FormSpeechSetting::Show();
    ASSERT_NE(w, nullptr);
    type(w, name("TB_Name_1st", 1), eighteen);                          // row 1: speed
    type(w, name("TB_Name_2nd", 1), eighteen + QStringLiteral("９"));
    type(w, name("TB_OP_Name_1st", 0), QStringLiteral(" かそくど ") + eighteen);
    type(w, name("TB_OP_Name_2nd", 3), QString());
    click(w, "Bt_OK");
    EXPECT_EQ(speech().PID_Name_1st(0x0D), eighteen);
    EXPECT_EQ(speech().PID_Name_2nd(0x0D), eighteen);
    EXPECT_EQ(speech().OP_Name_1st(0), (QStringLiteral(" かそくど ") + eighteen).left(18));
    EXPECT_EQ(speech().OP_Name_2nd(3), QString());
}

// Each row writes to its PID: 2 to 0x0C, 24 to 0x0A and 32 to 0x01, with the battery in slot 0.
// The on/off flag and the text of a prefix are separate, so switching it off does not lose the
// wording. The last check shows that an untouched row stays off.
TEST_F(SpeechSettingWindow, SwitchesAreStoredByRowAndAPrefixSwitchedOffKeepsItsText)
{
    FormSpeechSetting* w = FormSpeechSetting::Show();
    check(w, name("CB_Data_title", 0), true);   // battery
    check(w, name("CB_Data_title", 32), true);  // stored-code count
    check(w, name("CB_Name_1st", 2), false);    // engine speed
    check(w, name("CB_Name_2nd", 24), false);   // fuel pressure
    check(w, name("CB_OP_Data_title", 4), true);
    check(w, name("CB_OP_Name_1st", 4), false);
    click(w, "Bt_OK");
    EXPECT_EQ(speech().PID_On(0), 1);
    EXPECT_EQ(speech().PID_On(0x01), 1);
    EXPECT_EQ(speech().PID_On_1st(0x0C), 0);
    EXPECT_EQ(speech().PID_Name_1st(0x0C), QStringLiteral("エンジンかいてんすう"));
    EXPECT_EQ(speech().PID_On_2nd(0x0A), 0);
    EXPECT_EQ(speech().OP_On(4), 1);
    EXPECT_EQ(speech().OP_On_1st(4), 0);
    EXPECT_EQ(speech().PID_On(0x0D), 0);
}

TEST_F(SpeechSettingWindow, RateAndVolumeFollowTheScrollBarsAndOkStoresThem)
{
    FormSpeechSetting* w = FormSpeechSetting::Show();
    auto* speed = control<QScrollBar>(w, QStringLiteral("HScroll_speed"));
    auto* volume = control<QScrollBar>(w, QStringLiteral("HScroll_volume"));
    EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("TB_SpeechSpeed"))->text(), QStringLiteral("-1"));
    EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("TB_SpeechVolume"))->text(), QStringLiteral("100"));
    for (int end : {-10, 10}) {
        speed->setValue(end);
        EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("TB_SpeechSpeed"))->text(), QString::number(end));
    }
    // The scroll bar limits a value to its range, so 11 ends as 10 and a volume of -1 as 0.
    // Storing can therefore take the bar's position as it is.
    speed->setValue(11);
    volume->setValue(-1);
    EXPECT_EQ(speech().t_SpeechSpeed, -1) << "the model waits for OK";
    click(w, "Bt_OK");
    EXPECT_EQ(speech().t_SpeechSpeed, 10);
    EXPECT_EQ(speech().t_SpeechVolume, 0);
}

// The scroll bar has moved and a name has been typed, yet both keep their earlier values, and the
// main window is enabled again.
TEST_F(SpeechSettingWindow, CancelLeavesTheModelUnchanged)
{
    FormSpeechSetting* w = FormSpeechSetting::Show();
    control<QScrollBar>(w, QStringLiteral("HScroll_speed"))->setValue(-10);
    type(w, name("TB_Name_1st", 1), QStringLiteral("車速"));
    click(w, "Bt_Cancell");
    EXPECT_EQ(speech().t_SpeechSpeed, -1);
    EXPECT_EQ(speech().PID_Name_1st(0x0D), QStringLiteral("ソクど"));
    EXPECT_TRUE(owner.mainEnabled);
}

TEST_F(SpeechSettingWindow, ShowsWhetherTheEngineWasFound)
{
    for (std::int32_t found : {1, 0}) {
        owner.model.SpeechInstallCheck = found;
        FormSpeechSetting* w = FormSpeechSetting::Show();
        EXPECT_EQ(w->windowTitle(), owner.model.Application_title + QStringLiteral("　　- 読み上げ設定 -"));
        const auto* status = control<QLineEdit>(w, QStringLiteral("TB_install_Status"));
        EXPECT_EQ(status->text(), found ? QStringLiteral(" OK") : QStringLiteral(" NG"));
        // The colour is looked for within the style sheet, which may hold other rules too: green
        // for found, red for not found.
        EXPECT_TRUE(status->styleSheet().contains(found ? QStringLiteral("rgb(0, 160, 11)") : QStringLiteral("rgb(255, 0, 0)")));
        // Unloaded in each round so that the next Show builds a window that reads the changed
        // flag.
        FormSpeechSetting::Unload();
    }
}

// The three settings are first moved away from their factory values, so the reset has something to
// restore. After Cancel the volume is 100 and not the earlier 20.
TEST_F(SpeechSettingWindow, ResetRestoresTheFactorySettingsAndCancelKeepsThem)
{
    speech().t_SpeechVolume = 20;
    speech().set_PID_On(0x0D, 1);
    speech().set_PID_Name_2nd(0x0D, QStringLiteral("km/h"));
    FormSpeechSetting* w = FormSpeechSetting::Show();
    MessageBox::queueAnswer(MessageBox::Ok);
    click(w, "Bt_Reset");
    // Guards the indexing below: the question and the completion notice must both be there.
    ASSERT_EQ(MessageBox::history().size(), 2);
    EXPECT_EQ(MessageBox::history()[0].text, QStringLiteral("音声設定を初期化します。\nよろしいですか？"));
    EXPECT_EQ(MessageBox::history()[0].style, MessageBox::OkCancel | MessageBox::Exclamation);
    EXPECT_EQ(MessageBox::history()[1].text, QStringLiteral("初期化を完了しました\n"));
    EXPECT_EQ(control<QLineEdit>(w, name("TB_Name_2nd", 1))->text(), QStringLiteral("キロ"));
    click(w, "Bt_Cancell");
    EXPECT_EQ(speech().t_SpeechVolume, 100);
    EXPECT_EQ(speech().PID_On(0x0D), 0);
    EXPECT_EQ(speech().PID_Name_2nd(0x0D), QStringLiteral("キロ"));
}

} // namespace
