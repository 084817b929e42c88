#pragma once
#include "oscilloscope/model/Oscilloscope.h"

#include <QString>
#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace velkari {

// The controls of one channel tab; element k of each control array belongs to channel k + 1.
struct ChannelControls {
    QCheckBox* CB_ch_Enable = nullptr;
    QComboBox* Cmb_PID_List = nullptr;
    QLabel* LB_Duplicated = nullptr;
    QButtonGroup* valueType = nullptr; // RB_ch_value_type_std 0, _min 1, _max 2
    QPushButton* Bt_LineColor = nullptr;
    QLineEdit* TB_GND_div = nullptr;
    QLineEdit* TB_Volt_div = nullptr;
    QLabel* Lb_Unit_Name1 = nullptr;
    QCheckBox* CB_Trigger = nullptr;
    QButtonGroup* triggerMode = nullptr; // RB_ch_Triggermode_A 0, _S 1
    QLineEdit* TB_Single_Count = nullptr;
    QLineEdit* TB_Delay_time = nullptr;
    QLineEdit* TB_Trigger_Value = nullptr;
    QLabel* Lb_Unit_Name2 = nullptr;
    QButtonGroup* triggerType = nullptr; // RB_TriggerType_up 0, _down 1, _both 2
    QLineEdit* TB_Threshold_Value = nullptr;
    QLabel* Lb_Unit_Name3 = nullptr;
    QCheckBox* CB_Ch_Snapshot = nullptr;
};

// Every control of the graph settings window, named as the window's code names them
// (arrays as "Name_k"), placed as the window lays them out.
struct GraphSettingControls {
    QTabWidget* SSTab1 = nullptr;
    std::array<ChannelControls, Oscilloscope::ChannelCount> ch{};
    QButtonGroup* RB_LogSaveFilePath = nullptr; // ids 0 program folder, 1 desktop, 2 chosen folder
    QLabel* Img_Log_save_folder_path = nullptr;
    QLabel* Img_Log_save_folder = nullptr;
    QLineEdit* TB_LogSaveFilePath = nullptr;
    QCheckBox* CB_LogSave_subFolder = nullptr;
    QButtonGroup* RB_Rec_mode = nullptr; // ids 0 off, 1 video, 2 panorama pictures
    QLineEdit* TB_Position_div = nullptr;
    QLineEdit* TB_time_div = nullptr;
    QComboBox* Cmb_time_div_unit = nullptr;
    QPushButton* Bt_Reset = nullptr;
    QPushButton* Bt_OK = nullptr;
    QPushButton* Bt_Cancell = nullptr;
};

// Builds the controls into the window (client area 6210 x 5295 twips).
GraphSettingControls buildGraphSettingControls(QWidget* window);

} // namespace velkari
