#pragma once
#include "livedata/SpeechSystem.h"
#include "livedata/forms/LiveSettingOwner.h"
#include "platform/MessageBox.h"
#include "core/ELM327_Info.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace velkari::test {

// The main window as the settings windows reach it: factory models, disabled while a window is open.
class FakeOwner : public LiveSettingOwner {
public:
    FakeOwner()
    {
        // The model is reset first because the speech reset takes its PID limit from it.
        model.Param_ALL_Clear();
        speechModel.Param_ALL_Clear(model.Enabled_Mode1_PIDs_MAX);
    }
    ELM327_Info& device() override { return model; }
    SpeechSystem& speech() override { return speechModel; }
    void setMainWindowEnabled(bool enabled) override { mainEnabled = enabled; }
    QWidget* ownerWindow() override { return nullptr; }

    ELM327_Info model;
    SpeechSystem speechModel;
    // Starts as false, as with a window open, so a test can see it turn true when the window hands
    // control back.
    bool mainEnabled = false;
};

class SettingWindowTest : public ::testing::Test {
protected:
    void SetUp() override { MessageBox::clear(); }
    void TearDown() override
    {
        // Outside an event loop, deleteLater() has no effect until its event is sent by hand. This
        // destroys such windows before the next test begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageBox::clear();
    }

    // A missing control is recorded as a failure but does not stop the test. Null is returned,
    // which is why the helpers below check it.
    template <typename T>
    static T* control(const QWidget* window, const QString& name)
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static void click(const QWidget* window, const char* button)
    {
        if (auto* b = control<QPushButton>(window, QString::fromLatin1(button)))
            b->click();
    }
    static void type(const QWidget* window, const QString& box, const QString& text)
    {
        // setText() replaces the whole text and emits textChanged but not textEdited.
        if (auto* edit = control<QLineEdit>(window, box))
            edit->setText(text);
    }
    static void check(const QWidget* window, const QString& box, bool on)
    {
        if (auto* b = control<QCheckBox>(window, box))
            b->setChecked(on);
    }

    FakeOwner owner;
};

} // namespace velkari::test
