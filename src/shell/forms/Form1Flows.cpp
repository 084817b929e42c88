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
namespace {

ShellFlows& flowsOf(Form1& form)
{
    return form1Bridge(form).flows();
}

} // namespace

bool Form1::Form_Load() { return flowsOf(*this).Form_Load(); }
void Form1::abandonStartUp() { form1Bridge(*this).abandonStartUp(); }
bool Form1::Form_QueryUnload() { return flowsOf(*this).Form_QueryUnload(); }
void Form1::Get_AlarmFile(QByteArray& alarmFile) { flowsOf(*this).Get_AlarmFile(alarmFile); }
void Form1::Open_ELM327() { flowsOf(*this).Open_ELM327(); }
void Form1::Disconnect_main() { flowsOf(*this).Disconnect_main(); }
void Form1::Bt_Connect_Click() { flowsOf(*this).Bt_Connect_Click(); }
void Form1::Bt_Disconnect_Click() { flowsOf(*this).Bt_Disconnect_Click(); }
void Form1::Bt_Get_Mode03_Click() { flowsOf(*this).Bt_Get_Mode03_Click(); }
void Form1::Bt_Get_Mode07_Click() { flowsOf(*this).Bt_Get_Mode07_Click(); }
void Form1::Bt_Act_Mode04_Click() { flowsOf(*this).Bt_Act_Mode04_Click(); }
void Form1::Bt_GetAllData_Click() { flowsOf(*this).Bt_GetAllData_Click(); }
void Form1::TimerBattRead_Timer() { flowsOf(*this).TimerBattRead_Timer(); }

void Form1::Bt_SaveFile_Click()
{
    form1Bridge(*this).saveSnapshot();
}

void Form1::menu_tool_scope_Click()
{
    Form1Bridge& bridge = form1Bridge(*this);
    bridge.drawGraphZero();
    bridge.showGraphWindow();
}

void Form1::menu_common_setting_Click()
{
    openSettingsWindow(FormCommonSetting::Show());
}

void Form1::menu_Oscillsetting_Click()
{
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
    form1Bridge(*this).unloadWindows();
}

} // namespace velkari
