#pragma once

class QWidget;

namespace velkari {

class ELM327_Info;
class SpeechSystem;

// What the acquisition and read-aloud settings windows reach of the main window: its models,
// its enabled state and itself as the owner of the boxes. The main window hands itself over
// at its load step.
class LiveSettingOwner {
public:
    virtual ~LiveSettingOwner() = default;
    virtual ELM327_Info& device() = 0;
    virtual SpeechSystem& speech() = 0;
    // The main window's Enabled; the settings window switches it back on when it closes.
    virtual void setMainWindowEnabled(bool enabled) = 0;
    // The window to own the boxes; may be null.
    virtual QWidget* ownerWindow() = 0;
};

} // namespace velkari
