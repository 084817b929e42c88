#pragma once
#include "livedata/forms/LiveSettingOwner.h"
#include "platform/widgets/SettingsWindow.h"

#include <QWidget>

#include <cstdint>

class QLineEdit;
class QScrollBar;

namespace velkari {

struct SettingRow;

// The read-aloud settings window "読み上げ設定": rate and volume, and for the battery voltage,
// the 32 Mode-01 values and the five derived values whether each is spoken with its prefix
// and suffix, and the two texts. Modeless; it writes the model only on OK and on its reset
// and is unloaded (deleted) when it closes.
class FormSpeechSetting : public SettingsWindow<FormSpeechSetting, LiveSettingOwner> {
    Q_OBJECT
    friend class SettingsWindow<FormSpeechSetting, LiveSettingOwner>;

public:
    // Fills every control from the read-aloud model.
    void read_setting();

    ~FormSpeechSetting() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit FormSpeechSetting(LiveSettingOwner& owner);

    QWidget* buildRateAndVolume();
    void onOk();
    void onReset();

    LiveSettingOwner& owner_;
    QScrollBar* HScroll_speed = nullptr;
    QScrollBar* HScroll_volume = nullptr;
    QLineEdit* TB_SpeechSpeed = nullptr;
    QLineEdit* TB_SpeechVolume = nullptr;
    QLineEdit* TB_install_Status = nullptr;
};

} // namespace velkari
