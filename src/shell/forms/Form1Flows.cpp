// Entry points of the flows that later work fills in: start-up, connect, the polling tick, the
// code requests, disconnect and shut-down, the snapshot and the windows of other subsystems.
// Not built yet: each does nothing visible (see the README's list of what is not built).
#include "shell/forms/Form1.h"

namespace velkari {

bool Form1::Form_Load()
{
    // Start-up is not built yet: only the factory values and the title.
    device.Param_ALL_Clear();
    setWindowTitle(device.Application_title);
    return true;
}

void Form1::Form_QueryUnload() {}
void Form1::Get_AlarmFile(QByteArray&) {}
void Form1::Open_ELM327() {}
void Form1::Disconnect_main() {}
void Form1::Bt_Connect_Click() {}
void Form1::Bt_Disconnect_Click() {}
void Form1::Bt_Get_Mode03_Click() {}
void Form1::Bt_Get_Mode07_Click() {}
void Form1::Bt_Act_Mode04_Click() {}
void Form1::Bt_GetAllData_Click() {}
void Form1::Bt_SaveFile_Click() {}
void Form1::TimerBattRead_Timer() {}
void Form1::menu_tool_scope_Click() {}
void Form1::menu_common_setting_Click() {}
void Form1::menu_data_setting_Click() {}
void Form1::menu_speech_setting_Click() {}
void Form1::menu_Oscillsetting_Click() {}

} // namespace velkari
