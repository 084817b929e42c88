#pragma once
#include "oscilloscope/forms/FormGraphSettingControls.h"
#include "oscilloscope/forms/GraphSettingRules.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QMimeData;

namespace velkari {

class ELM327_Info;
class Oscilloscope;

// The graph settings window: six channel tabs and "Conf". It shows the graph model's settings,
// stores them only at "OK" (then the graph redraws its empty grid), discards them at "Cancel",
// and puts the factory values back at once at "Reset".
class FormGraphSetting : public QWidget {
    Q_OBJECT
public:
    // What the window reaches through the main window; set by the main window's load step.
    struct MainForm {
        QWidget* window = nullptr; // enabled again whenever this window unloads
        ELM327_Info* device = nullptr;
        Oscilloscope* OscilloDB = nullptr;
        std::function<void()> draw_Graph_zero; // the graph window redraws its empty grid
    };
    static MainForm obj_Form;

    // The menu entry: loads the window afresh when it is not loaded, shows it centred on the
    // main window and disables the main window. Null when obj_Form is not set.
    static FormGraphSetting* showFromMenu();
    // The window while it is loaded.
    static FormGraphSetting* loaded();

    // Loading: reads the model into the controls.
    explicit FormGraphSetting(QWidget* parent = nullptr);
    ~FormGraphSetting() override;

    // Tests choose the colour; an empty result means the dialog was cancelled.
    using ColourChooser = std::function<std::optional<QColor>(QWidget*)>;
    static void setColourChooser(ColourChooser chooser);

    void read_setting();
    void check_PID_Duplicated();
    void set_DropFolder_Path(const QMimeData* data);

    void Bt_OK_Click();
    void Bt_Cancell_Click();
    void Bt_Reset_Click();
    void Bt_LineColor_Click(int k);
    void Cmb_PID_List_Click(int k);
    void Cmb_time_div_unit_Click();

    const GraphSettingControls& controls() const { return c_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showLineColour(int k, std::int32_t colour);
    void showValueSettings(int k, std::int32_t v);
    void fillValueList(int k);
    std::optional<std::int32_t> selectedTimeUnit() const;
    ChannelControls& ch(int k) { return c_.ch[static_cast<std::size_t>(k)]; }
    int channelCount() const;

    GraphSettingControls c_;
    std::array<std::int32_t, Oscilloscope::ChannelCount> lineColours_{};
    TimeDivEditor timeDiv_;
    bool loading_ = false;
};

} // namespace velkari
