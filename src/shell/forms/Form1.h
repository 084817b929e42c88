#pragma once
#include "dtc_texts/DiagDataBase.h"
#include "core/ELM327_Info.h"
#include "shell/forms/Form2.h"
#include "shell/forms/Form3.h"
#include "shell/forms/FormHelp.h"
#include "shell/forms/FormVersion.h"
#include "shell/forms/Formterms.h"
#include "shell/forms/LazyWindow.h"

#include "companion/OddMetParam.h"

#include <QByteArray>
#include <QHash>
#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

namespace velkari {

class Form1Bridge;
class MainViewMenu;
class RichTextView;

// The program's one main window. It owns the models of a run and the controls that the flows,
// the live-data tasks and the settings windows reach by name.
//
// Object names are the system's control names. An element of a control array is a widget of
// its own named "<array>_<element>" (see controlArrayName): "RTB_PID_Meter_3", "Lb_PID_Meter_3",
// "TB_PID_Meter_km_1", "Bt_Reset_0", "CB_Odd_On_0", "TB_Odd_Meter_0". Boxes named "RTB_..." are
// RichTextView, "TB_..." QLineEdit, "Lb_..." QLabel, "Img_..." QLabel showing a picture,
// "Bt_..." QPushButton, "CB_Odd_..." checkable QPushButton (check boxes drawn as toggle buttons),
// "Cmb_..." QComboBox. Menus are QMenu and their entries QAction with the menu names
// ("menu_file", "menu_View_Ctrl_C" ...); the tab panel is the QTabWidget "SSTab_Main".
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // ---- Models and shared state ----
    ELM327_Info device;
    DiagDataBase_P DiagDB_P;
    DiagDataBase_B DiagDB_B;
    DiagDataBase_U DiagDB_U;
    DiagDataBase_C DiagDB_C;
    std::int32_t ApplicationOpenFlag = 0;
    std::int32_t SettingFileOpenFlag = 0;
    std::int32_t ModeEventON_Flag = 0;     // bits: 1 stored codes, 2 pending codes, 4 clear, 8 information list
    std::int32_t TimerBattRead_Active = 0; // 0 idle, 1 tick running, -1 disconnect requested
    QByteArray AlarmFile;
    alignas(8) std::array<unsigned char, odd::RecordSize> Odd_Met_Data{};
    QString Log_FileName_Date;
    QString Log_FileName_No;
    QString Log_FolderName;
    double Log_LastSampleTime = 0;
    double Log_StartTime = 0;

    // ---- The small windows, loaded on first use ----
    LazyWindow<velkari::Form2> form2;
    LazyWindow<velkari::Form3> form3;
    LazyWindow<velkari::Formterms> formterms;
    LazyWindow<velkari::FormVersion> formVersion;
    LazyWindow<velkari::FormHelp> formHelp;

    // ---- Connection area ----
    QPushButton* Bt_Connect = nullptr;
    QPushButton* Bt_Disconnect = nullptr;
    QComboBox* Cmb_Serect_Device = nullptr;
    QLineEdit* TB_ODB_Hard_Version = nullptr;
    QLineEdit* TB_Protocol = nullptr;
    QLineEdit* TB_Status = nullptr;
    QLineEdit* TB_LogComment = nullptr;

    // ---- Tab panel: 0 "ダイアグ", 1 "エンジン情報", 2 "センサ情報", 3 "車両情報" ----
    QTabWidget* SSTab_Main = nullptr;
    RichTextView* RTB_MainView = nullptr;
    QPushButton* Bt_Get_Mode03 = nullptr;
    QPushButton* Bt_Get_Mode07 = nullptr;
    QPushButton* Bt_Act_Mode04 = nullptr;
    QPushButton* Bt_GetAllData = nullptr;
    QPushButton* Bt_ViewClear = nullptr;
    QPushButton* Bt_SaveFile = nullptr;
    QLineEdit* TB_Number_of_Diag = nullptr;
    QLineEdit* TB_PID_Meter_km(int i) const;

    RichTextView* RTB_PID_Meter(int i) const;      // engine meters 0 to 17
    RichTextView* RTB_PID_Meter_Max(int i) const;
    RichTextView* RTB_PID_Meter_Min(int i) const;
    QLabel* Lb_PID_Meter(int i) const;
    RichTextView* RTB_PID_E2Meter(int i) const;    // sensor meters 0 to 11
    QLineEdit* TB_PID_E2Meter_Max(int i) const;
    QLineEdit* TB_PID_E2Meter_Min(int i) const;
    RichTextView* RTB_BD_Meter(int i) const;       // derived-value meters 0 to 4
    RichTextView* RTB_BD_Meter_Max(int i) const;
    RichTextView* RTB_BD_Meter_Min(int i) const;
    QLabel* Lb_BD_Meter(int i) const;
    QPushButton* Bt_Reset(int i) const;            // distance meter, element 0 only
    QPushButton* CB_Odd_On(int i) const;
    QPushButton* CB_Odd_Rev(int i) const;
    QLineEdit* TB_Odd_Meter(int i) const;

    // ---- Icon strip ----
    QLabel* Img_Injection = nullptr;
    QLabel* Img_Checklamp = nullptr;
    QLabel* Img_Battery = nullptr;
    QLabel* Lb_BATT = nullptr;

    // ---- Menus ----
    QMenu* menu_file = nullptr;
    QAction* menu_file_close = nullptr;
    QMenu* menu_tool = nullptr;
    QAction* menu_tool_scope = nullptr;
    QMenu* menu_setting = nullptr;
    QAction* menu_common_setting = nullptr;
    QAction* menu_data_setting = nullptr;
    QAction* menu_speech_setting = nullptr;
    QAction* menu_Oscillsetting = nullptr;
    QMenu* menu_help = nullptr;
    QAction* menu_help_version = nullptr;
    QMenu* menu_View = nullptr; // the main view's right-click menu, never in the menu bar
    MainViewMenu* mainViewMenu = nullptr;

    // ---- Controls without a place ----
    QTimer* TimerBattRead = nullptr; // 100 ms, disarmed until connect

    // ---- Layouts ----
    // Outer heights in twips; the client area is the outer size less a fixed-single frame.
    static constexpr int kOuterWidthTwips = 5730;
    static constexpr int kDisconnectedHeightTwips = 8205;
    static constexpr int kConnectedHeightTwips = 7885;
    static constexpr int kFrameBorderPx = 3;
    static constexpr int kCaptionPx = 23;
    static constexpr int kMenuBarPx = 21;
    static int clientWidth();
    static int clientHeightForTwips(int twips);
    void setOuterHeightTwips(int twips);
    // The disconnected layout (after start-up and each disconnect) and the connected one.
    void Disconnect_Form_Function();
    void setConnectedLayout();

    // Shows a settings window and keeps the main window disabled until it is hidden, closed or destroyed.
    void openSettingsWindow(QWidget* window);

    // ---- Commands of this window ----
    void Bt_ViewClear_Click();
    void Bt_SaveFile_Click();
    void Bt_Reset_Click(int index);
    void CB_Odd_On_Click(int index);
    void CB_Odd_Rev_Click(int index);
    void menu_help_version_Click();

    // ---- The application flows, reached through the window's bridge to them ----
    Form1Bridge& bridge();
    bool Form_Load(); // start-up; false when it ended the program
    // A termination request during start-up: its window closes and start-up ends as its refusal does.
    void abandonStartUp();
    // The closing; false while an exchange is under way (the closing follows once it unwound).
    bool Form_QueryUnload();
    // True once the closing found files it could not write (the program then ends with a failure).
    bool closingLeftFilesUnsaved();
    void Form_Unload();
    // The windows of the other subsystems, unloaded with the main window.
    void unloadFlowWindows();
    void Get_AlarmFile(QByteArray& alarmFile);
    void Open_ELM327();
    void Disconnect_main();
    void Bt_Connect_Click();
    void Bt_Disconnect_Click();
    void Bt_Get_Mode03_Click();
    void Bt_Get_Mode07_Click();
    void Bt_Act_Mode04_Click();
    void Bt_GetAllData_Click();
    void TimerBattRead_Timer();
    void menu_tool_scope_Click();
    void menu_common_setting_Click();
    void menu_data_setting_Click();
    void menu_speech_setting_Click();
    void menu_Oscillsetting_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildConnectionArea();
    QWidget* buildDiagTab();
    QWidget* buildEngineTab();
    QWidget* buildSensorTab();
    QWidget* buildVehicleTab();
    QWidget* buildIconStrip();
    void buildMenus();
    void connectCommands();
    void updateMenuBarVisibility();

    template <typename T>
    T* element(const char* array, int i) const;

    QHash<QString, QWidget*> controls_; // every named control, for the array accessors
    bool placed_ = false;
    // Made on first use; declared last, so it is destroyed before the models it refers to.
    std::unique_ptr<Form1Bridge> bridge_;
};

} // namespace velkari
