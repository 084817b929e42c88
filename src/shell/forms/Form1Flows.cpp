// Entry points of the application flows: start-up, connect, the polling tick, the code
// requests, disconnect and shut-down, and the windows of other subsystems. The flows
// themselves live in shell/flows; the main window hands each event on to them.
#include "shell/forms/Form1.h"

#include "livedata/forms/FormDataSetting.h"
#include "livedata/forms/FormSpeechSetting.h"
#include "oscilloscope/forms/FormGraphSetting.h"
#include "settings/forms/FormCommonSetting.h"
#include "shell/flows/forms/Form1Bridge.h"

namespace velkari {

// Creates the bridge on the first call and hands the same object to each later one. Every handler
// below goes through here, so none has to test for a missing bridge, whichever runs first.
Form1Bridge& Form1::bridge()
{
    if (!bridge_)
        bridge_ = std::make_unique<Form1Bridge>(*this);
    return *bridge_;
}

bool Form1::Form_Load() { return bridge().flows().Form_Load(); }
void Form1::abandonStartUp() { bridge().abandonStartUp(); }
// A false result makes closeEvent ignore the close, so the window stays open and Form_Unload does
// not run.
bool Form1::Form_QueryUnload() { return bridge().flows().Form_QueryUnload(); }
bool Form1::closingLeftFilesUnsaved() { return bridge().flows().closingLeftFilesUnsaved(); }
void Form1::Get_AlarmFile(QByteArray& alarmFile) { bridge().flows().Get_AlarmFile(alarmFile); }
void Form1::Open_ELM327() { bridge().flows().Open_ELM327(); }
void Form1::Disconnect_main() { bridge().flows().Disconnect_main(); }
void Form1::Bt_Connect_Click() { bridge().flows().Bt_Connect_Click(); }
void Form1::Bt_Disconnect_Click() { bridge().flows().Bt_Disconnect_Click(); }
void Form1::Bt_Get_Mode03_Click() { bridge().flows().Bt_Get_Mode03_Click(); }
void Form1::Bt_Get_Mode07_Click() { bridge().flows().Bt_Get_Mode07_Click(); }
void Form1::Bt_Act_Mode04_Click() { bridge().flows().Bt_Act_Mode04_Click(); }
void Form1::Bt_GetAllData_Click() { bridge().flows().Bt_GetAllData_Click(); }
void Form1::TimerBattRead_Timer() { bridge().flows().TimerBattRead_Timer(); }

void Form1::Bt_SaveFile_Click()
{
    bridge().saveSnapshot();
}

void Form1::menu_tool_scope_Click()
{
    // The zero drawing is requested ahead of the window on each use of the menu entry, not just
    // the first.
    bridge().drawGraphZero();
    bridge().showGraphWindow();
}

void Form1::menu_common_setting_Click()
{
    // openSettingsWindow disables the main window until the settings window goes away; given null
    // it returns early and leaves the main window enabled.
    openSettingsWindow(FormCommonSetting::Show());
}

void Form1::menu_Oscillsetting_Click()
{
    // Bypasses openSettingsWindow, so this handler does not disable the main window.
    FormGraphSetting::showFromMenu();
}

void Form1::menu_data_setting_Click()
{
    openSettingsWindow(FormDataSetting::Show());
}

void Form1::menu_speech_setting_Click()
{
    openSettingsWindow(FormSpeechSetting::Show());
}

void Form1::unloadFlowWindows()
{
    // Form_Unload calls this last, after its own five windows. Going through bridge() means that a
    // bridge is made here if nothing needed one before.
    bridge().unloadWindows();
}

} // namespace velkari
