#pragma once
#include "platform/widgets/SettingsWindow.h"
#include "settings/CommonSettingMapping.h"
#include "settings/forms/CommonSettingOwner.h"

#include <QWidget>

#include <cstdint>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QMimeData;
class QTabWidget;

namespace velkari {

// The common settings window: edits the common settings of the main window's model, resets
// them and the adapter. Modeless; it is unloaded (deleted) when it closes.
class FormCommonSetting : public SettingsWindow<FormCommonSetting, CommonSettingOwner> {
    Q_OBJECT
    friend class SettingsWindow<FormCommonSetting, CommonSettingOwner>;

public:
    // 1 while read_setting fills the controls; the warning and unit handlers ignore changes then.
    std::int32_t preload_wait = 0;

    // Fills every control from the model and ends with preload_wait 0.
    void read_setting();

    ~FormCommonSetting() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FormCommonSetting(CommonSettingOwner& owner);

    void buildWindow();
    void loadPictures();
    QWidget* buildBasicTab();
    QWidget* buildProtocolTab();
    QWidget* buildSnapshotTab();
    QWidget* buildLogTab();
    QWidget* buildVehicleTab();

    CommonSettingControls controls() const;
    void apply(const CommonSettingControls& state);
    void applyEnabling(const QMap<QString, bool>& enabled);
    void showSpreadsheetStatus();

    void Set_LogSave_Enable_View(std::int32_t state);
    void Set_SaveFilePath_Drop(const QMimeData& data);
    void Set_LogSaveFilePath_Drop(const QMimeData& data);
    void onNoWarningChanged(bool checked);
    void onLogTimeUnitChanged(bool checked);
    void onOk();
    void onReset();
    void onAdapterReset();

    CommonSettingOwner& owner_;
    bool resettingAdapter_ = false;
    QTabWidget* tabs_ = nullptr;
    QLabel* Img_Help_Setting = nullptr;
    QList<QWidget*> snapshotDropTargets_;
    QList<QWidget*> logDropTargets_;
};

} // namespace velkari
