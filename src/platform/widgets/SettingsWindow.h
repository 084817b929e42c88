#pragma once
#include "platform/widgets/WindowPlacement.h"

#include <QPointer>
#include <QWidget>

namespace velkari {

// A settings window of which at most one is loaded at a time, made for the main window that the
// load step hands over in obj_Form. Window names this base its friend, so only Show loads it.
// Made as a dialog (Qt::Dialog), so that the window manager keeps it over the main window.
template <typename Window, typename Owner>
class SettingsWindow : public QWidget {
public:
    // Set once by the main window's load step, before any opening.
    static inline Owner* obj_Form = nullptr;

    // Loads the window when it is not loaded and shows it in front; null without obj_Form.
    static Window* Show()
    {
        if (!obj_Form)
            return nullptr;
        if (!loaded_)
            loaded_ = new Window(*obj_Form);
        loaded_->show();
        loaded_->raise();
        loaded_->activateWindow();
        return loaded_;
    }
    // The loaded window, or null.
    static Window* loaded() { return loaded_; }
    // Closes the loaded window, as the main window's unload does.
    static void Unload()
    {
        if (loaded_)
            loaded_->close();
    }

protected:
    using QWidget::QWidget;

    // Its first showing sizes it to its content within the screen and puts it in front of the
    // main window, centred over it, by the frame the window manager draws.
    void showEvent(QShowEvent* event) override
    {
        if (!placed_ && obj_Form) {
            placed_ = true;
            const QWidget* owner = obj_Form->ownerWindow();
            keepInFrontOf(this, owner);
            placeByFrame(this, [this, owner] {
                sizeToContentWithinScreen(this, owner);
                centreOnOwner(this, owner);
            });
        }
        QWidget::showEvent(event);
    }

    // Unloaded from here on, though not yet deleted: the next showing starts again from the model.
    void forgetLoaded()
    {
        if (loaded_.data() == this)
            loaded_ = nullptr;
    }

private:
    bool placed_ = false;
    static inline QPointer<Window> loaded_;
};

} // namespace velkari
