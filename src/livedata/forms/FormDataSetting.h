#pragma once
#include "livedata/forms/LiveSettingOwner.h"
#include "platform/widgets/SettingsWindow.h"

#include <QWidget>

#include <cstdint>

class QLabel;

namespace velkari {

struct AcquisitionTexts;
struct SettingRow;

// The acquisition settings window "情報取得設定": for the battery voltage, the 32 Mode-01
// values and the five derived values whether each is read, its cycle, alarm, limits and
// scaling. Modeless; it writes the model only on OK and on its reset, validates silently and
// is unloaded (deleted) when it closes.
class FormDataSetting : public SettingsWindow<FormDataSetting, LiveSettingOwner> {
    Q_OBJECT
    friend class SettingsWindow<FormDataSetting, LiveSettingOwner>;

public:
    // Fills every control from the model.
    void read_setting();

    ~FormDataSetting() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit FormDataSetting(LiveSettingOwner& owner);

    QWidget* rowFrame(const SettingRow& row);
    QWidget* derivedFrame(std::int32_t k);
    AcquisitionTexts rowTexts(const char* frame, std::int32_t index) const;
    void showRowTexts(const char* frame, std::int32_t index, const AcquisitionTexts& texts);
    void onOk();
    void onReset();

    LiveSettingOwner& owner_;
    QLabel* LB_DataConfig = nullptr;
};

} // namespace velkari
