/*
 * Lets tests drive the common settings window without the real main window. A fake owner stands
 * behind FormCommonSetting::obj_Form and supplies the model and serial control, while recording
 * enable and help calls. Tests call open() first, then find controls by object name and click,
 * type or drop on them; the effects show in main. Deletion of a closed window is deferred, so the
 * fixture flushes those deletions itself.
 */
#pragma once
#include "ProgramFolderTest.h"
#include "platform/MessageBox.h"
#include "platform/SerialControl.h"
#include "settings/forms/CommonSettingOwner.h"
#include "settings/forms/FormCommonSetting.h"
#include "core/ELM327_Info.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

namespace velkari::test {

// The main window as the settings window sees it: its model, serial control, enabled state and help.
class FakeMainWindow : public CommonSettingOwner {
public:
    ELM327_Info& device() override { return model; }
    SerialControl& MSComm1() override { return comm; }
    // Stored instead of applied, so a test can tell whether the window asked for the main window
    // to be enabled again.
    void setMainWindowEnabled(bool enabled) override { mainEnabled = enabled; }
    void Show_Help(int kind) override { helpKinds.push_back(kind); }
    QWidget* ownerWindow() override { return nullptr; }
    // Runs the exchange at once inside the call, so its effects are in place when this returns.
    void runExchange(const std::function<void()>& exchange) override { exchange(); }

    ELM327_Info model;
    SerialControl comm;
    bool mainEnabled = false;
    std::vector<int> helpKinds;
};

class CommonSettingWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        main.model.Param_ALL_Clear();
        FormCommonSetting::obj_Form = &main;
    }
    void TearDown() override
    {
        // The order matters: unload the window, deliver its pending deletion, and drop the owner
        // pointer last, so window code that runs during the teardown still finds its owner.
        FormCommonSetting::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FormCommonSetting::obj_Form = nullptr;
        ProgramFolderTest::TearDown();
    }

    ELM327_Info& device() { return main.model; }

    // Opens the window as the main window's menu does.
    FormCommonSetting& open()
    {
        FormCommonSetting* window = FormCommonSetting::Show();
        // Cleared after the window has opened, so a later true must come from a call made after
        // that.
        main.mainEnabled = false;
        EXPECT_NE(window, nullptr);
        return *window;
    }

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        // A missing window or name yields null along with a recorded failure; findChild also needs
        // the control's type to match T.
        T* found = FormCommonSetting::loaded() ? FormCommonSetting::loaded()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAbstractButton* button(const char* name) const { return control<QAbstractButton>(name); }
    bool checked(const char* name) const { return button(name)->isChecked(); }
    QString textOf(const char* name) const
    {
        // Line edits are looked up directly, since going through control() would record a failure
        // for a name that belongs to a label.
        if (auto* box = FormCommonSetting::loaded()->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return box->text();
        return control<QLabel>(name)->text();
    }
    void setText(const char* name, const QString& text) { control<QLineEdit>(name)->setText(text); }

    // Presses a button and lets a closed window go.
    void press(const char* name)
    {
        button(name)->click();
        // A test body runs no event loop of its own, so a deletion requested by the click would
        // otherwise stay pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A drag that enters the target and is let go there.
    void drop(const char* target, const QMimeData& data)
    {
        QWidget* widget = control(target);
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &enter);
        // Sent straight to the widget whatever it answered to the enter event.
        QDropEvent event(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    void clickPicture(const char* name)
    {
        QWidget* widget = control(name);
        // Sends the two halves of a click by hand, because a picture need not be a QAbstractButton
        // with click(). The release carries NoButton as the held state, since the left button is
        // up by then.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }

    FakeMainWindow main;
};

} // namespace velkari::test

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
