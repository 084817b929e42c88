#pragma once
#include <functional>

class QWidget;

namespace velkari {

class ELM327_Info;
class SerialControl;

// What the common settings window reaches of the main window: its model, its serial control,
// its enabled state and its help window. The main window hands itself over at its load step.
class CommonSettingOwner {
public:
    virtual ~CommonSettingOwner() = default;
    virtual ELM327_Info& device() = 0;
    // The serial control the adapter reset opens and closes again (MSComm1).
    virtual SerialControl& MSComm1() = 0;
    // The main window's Enabled; the settings window switches it back on when it closes.
    virtual void setMainWindowEnabled(bool enabled) = 0;
    // Kind 1: the help window with the common-settings help text.
    virtual void Show_Help(int kind) = 0;
    // The window to centre over and to own the boxes; may be null.
    virtual QWidget* ownerWindow() = 0;
    // Runs the adapter reset as an exchange under way: a closing asked for meanwhile follows it.
    virtual void runExchange(const std::function<void()>& exchange) = 0;
};

} // namespace velkari
