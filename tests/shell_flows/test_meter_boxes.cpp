/*
 * Writes meter texts through the form's bridge and checks that repeating a text leaves the box
 * untouched while a new text still gets through. Rich text boxes are watched by their change
 * signal and line edits by their caret, as the two kinds of widget show a rewrite differently.
 */
#include "ProgramFolderTest.h"
#include "platform/widgets/RichTextView.h"
#include "shell/flows/forms/Form1Bridge.h"
#include "shell/forms/Form1.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

class MeterBoxes : public test::ProgramFolderTest {
protected:
    Form1 form;
};

// A poll that brings the same text again leaves the box alone: no new document, the caret where it was.
TEST_F(MeterBoxes, AWriteOfTheSameTextLeavesTheBoxAsItIs)
{
    Form1Bridge& bridge = form.bridge();
    const struct {
        const char* name;
        MeterBank bank;
        MeterBox box;
        QWidget* widget;
    } boxes[] = {
        {"engine value", MeterBank::Engine, MeterBox::Value, form.RTB_PID_Meter(0)},
        {"sensor value", MeterBank::Sensor, MeterBox::Value, form.RTB_PID_E2Meter(3)},
        {"sensor maximum", MeterBank::Sensor, MeterBox::Maximum, form.TB_PID_E2Meter_Max(3)},
        {"sensor minimum", MeterBank::Sensor, MeterBox::Minimum, form.TB_PID_E2Meter_Min(3)},
        {"derived maximum", MeterBank::Derived, MeterBox::Maximum, form.RTB_BD_Meter_Max(1)},
    };
    for (const auto& b : boxes) {
        // Has to match the index with which each widget was fetched in the table above: 0 for
        // engine, 3 for sensor, 1 for derived.
        const std::int32_t element = b.bank == MeterBank::Engine ? 0 : b.bank == MeterBank::Sensor ? 3 : 1;
        bridge.setMeterText(b.bank, element, b.box, QStringLiteral("812.5"));
        int writes = 0;
        if (auto* view = qobject_cast<RichTextView*>(b.widget)) {
            QObject::connect(view, &QTextEdit::textChanged, view, [&writes] { ++writes; });
            bridge.setMeterText(b.bank, element, b.box, QStringLiteral("812.5"));
            EXPECT_EQ(writes, 0) << b.name;
            // A new text must raise the count, which also proves that the signal was connected
            // when it stayed at 0.
            bridge.setMeterText(b.bank, element, b.box, QStringLiteral("815"));
            EXPECT_GE(writes, 1) << b.name;
            EXPECT_EQ(view->text(), QStringLiteral("815")) << b.name;
            // The lambda refers to a counter that ends with this pass, while the box lives on with
            // the form.
            QObject::disconnect(view, &QTextEdit::textChanged, view, nullptr);
        } else {
            auto* line = qobject_cast<QLineEdit*>(b.widget);
            ASSERT_NE(line, nullptr) << b.name;
            // QLineEdit::setText moves the caret to the end, so a rewrite of "812.5" would take it
            // from 1 to 5.
            line->setCursorPosition(1);
            bridge.setMeterText(b.bank, element, b.box, QStringLiteral("812.5"));
            EXPECT_EQ(line->cursorPosition(), 1) << b.name;
            bridge.setMeterText(b.bank, element, b.box, QStringLiteral("815"));
            EXPECT_EQ(line->text(), QStringLiteral("815")) << b.name;
        }
    }
}

} // namespace
