/*
 * Clicks the debug console's buttons while the fixture's simulated adapter is on the other end,
 * then reads the outcome from the trace text, the port, the commands received and the saved file.
 * The form and the exchange functions share the fixture's device and comm, so what the form does
 * to the port shows in later exchanges. Connecting claims the incoming data for the console, and
 * disconnecting or closing the form gives it back. Five plain buttons handed to the form show how
 * it switches the main window's controls.
 */
#include "AdapterFixture.h"
#include "FullDisk.h"
#include "adapter/COM_Event1.h"
#include "adapter/DebugLog.h"
#include "adapter/forms/FormDebug.h"
#include "platform/Cp932.h"
#include "platform/EventPump.h"
#include "platform/LocalTime.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace velkari;
using velkari::test::AdapterTest;

namespace {
class DebugConsoleTest : public AdapterTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the form is built on the fixture's device and comm.
        AdapterTest::SetUp();
        device.Select_ELM327_COM = 1;
        form = std::make_unique<FormDebug>(device, comm);
        for (auto* b : {&connectButton, &disconnectButton, &mode03, &mode07, &mode04})
            b->setEnabled(true);
        // Starts in the disconnected state, so every switch the connect test checks is a real
        // change.
        disconnectButton.setEnabled(false);
        form->setMainButtons({&connectButton, &disconnectButton, &mode03, &mode07, &mode04});
    }
    void TearDown() override
    {
        // The form goes before the base tear-down and before the buttons it was given; left to
        // member order it would outlive them.
        form.reset();
        AdapterTest::TearDown();
    }
    // Gives null when the form has no such child, which is why the first test asserts on the
    // connect button before clicking.
    QPushButton* button(const char* name) { return form->findChild<QPushButton*>(QLatin1String(name)); }
    // Returns quietly after two seconds even if the text never came; the checks after the call
    // decide the test.
    void waitFor(const QString& text)
    {
        QElapsedTimer wall;
        wall.start();
        while (!form->traceText().contains(text) && wall.elapsed() < 2000)
            EventPump::pass(50);
    }

    std::unique_ptr<FormDebug> form;
    QPushButton connectButton, disconnectButton, mode03, mode07, mode04;
};
} // namespace

TEST_F(DebugConsoleTest, ConnectSendReceiveAndDisconnect)
{
    ASSERT_TRUE(button("Bt_debug_Connect"));
    EXPECT_FALSE(button("Bt_cmd_at")->isEnabled());
    button("Bt_debug_Connect")->click();
    EXPECT_TRUE(comm.PortOpen());
    EXPECT_EQ(comm.RThreshold(), 1);
    EXPECT_FALSE(connectButton.isEnabled());
    EXPECT_TRUE(disconnectButton.isEnabled());
    EXPECT_FALSE(mode03.isEnabled() || mode07.isEnabled() || mode04.isEnabled());
    EXPECT_TRUE(button("Bt_cmd_at")->isEnabled() && button("Bt_mode")->isEnabled());

    // The blanks are trimmed and "AT " is put in front, so "  I " goes out as "AT I".
    form->findChild<QLineEdit*>(QStringLiteral("TB_cmd_at"))->setText(QStringLiteral("  I "));
    button("Bt_cmd_at")->click();
    // The reply comes in through events, so they must be pumped before the trace is read.
    waitFor(QStringLiteral("ELM327"));
    // Takes the trace text as it stands now, so later failures print this state.
    SCOPED_TRACE(form->traceText().toStdString());
    EXPECT_TRUE(form->traceText().contains(QStringLiteral("<DEBUG Mode ON> OK\r\n<Transmit>AT I\r\n<Receive>")));
    EXPECT_TRUE(form->traceText().contains(QStringLiteral("ELM327 v1.5")));
    // Comparing the whole list also shows that connecting sends no command of its own.
    EXPECT_EQ(sim->received(), QStringList{QStringLiteral("AT I")});

    button("Bt_debug_Disconnect")->click();
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_TRUE(form->traceText().endsWith(QStringLiteral("<DEBUG Mode OFF> OK")));
    EXPECT_TRUE(connectButton.isEnabled());
    EXPECT_FALSE(disconnectButton.isEnabled());
    EXPECT_TRUE(button("Bt_debug_Connect")->isEnabled());
    EXPECT_FALSE(button("Bt_cmd_at")->isEnabled() || button("Bt_mode")->isEnabled());
}

TEST_F(DebugConsoleTest, AfterTheConsoleLetsGoExchangesGetTheirRepliesAgain)
{
    // The second round also shows that the console can connect again after a disconnect.
    for (const char* how : {"disconnect", "close"}) {
        button("Bt_debug_Connect")->click();
        ASSERT_EQ(comm.RThreshold(), 1);
        if (QLatin1String(how) == QLatin1String("disconnect"))
            button("Bt_debug_Disconnect")->click();
        else
            form->close();
        EXPECT_EQ(comm.RThreshold(), 0) << how;
        ASSERT_EQ(COM_Event1::Open_ELM327_COM(0, 1, device, comm), 0);
        // Emptied so that the second round cannot pass on the text stored by the first.
        device.ELM327_information.clear();
        EXPECT_EQ(COM_Event1::Get_ELM327_Version(0, device, comm), 0) << how;
        EXPECT_EQ(device.ELM327_information, QStringLiteral("ELM327 v1.5")) << how;
        COM_Event1::Close_ELM327_COM(comm);
    }
}

TEST_F(DebugConsoleTest, ExchangesWriteTheirTraceBlockOnlyWithTheDebugFlag)
{
    openPort();
    device.ELM327_Protocol_No = 6;
    ASSERT_EQ(COM_Event1::Get_ELM327_Version(0, device, comm), 0);
    EXPECT_TRUE(form->traceText().isEmpty());
    ASSERT_EQ(COM_Event1::Set_ELM327_ChangeProtocol(1, 6, device, comm), 0);
    const QString expected = QStringLiteral(
        "=====================\r\n<Function> Set_ELM327_ChangeProtocol\r\n<Send>AT SP6 <<CAN 500kbps>>\r\n<Receive>OK\r\n"
        "<Function> Err.Number = 0\r\n<Function> Return = 0\r\n=====================\r\n");
    // Comparing the whole text proves again that the exchange without the flag wrote nothing.
    EXPECT_EQ(form->traceText(), expected);
    button("Bt_Clear")->click();
    EXPECT_EQ(form->traceText(), QStringLiteral("<Clear> OK"));
    // Success is 1 here, not 0 as in the exchanges above.
    ASSERT_EQ(COM_Event1::COM_Search(1, 1, device, comm), 1);
    EXPECT_TRUE(form->traceText().contains(QStringLiteral("<Function> COM_Search  Com:1\r\n<Send>AT I\r\n<Receive>ELM327 v1.5")));
}

TEST_F(DebugConsoleTest, SaveTakesTheFirstFreeNumberInTheAnsiCodePage)
{
    LocalTime::setOverride([] {
        LocalTimeValue t;
        t.year = 2026, t.month = 12, t.day = 16, t.hour = 23;
        return t;
    });
    // Takes 001 to 099, so the first free number is 100. Empty files are enough, since a name
    // counts as taken by existing.
    for (int n = 1; n <= 99; ++n) {
        QFile f(fileInFolder(QStringLiteral("dg26121623-%1.txt").arg(n, 3, 10, QLatin1Char('0'))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Japanese text is needed here: plain ASCII has the same bytes in UTF-8 and would not show
    // which encoding was used.
    form->appendLine(QStringLiteral("<Receive>受信"));
    button("Bt_Save")->click();
    QFile saved(fileInFolder(QStringLiteral("dg26121623-100.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), Cp932::encode(QStringLiteral("<Receive>受信\r\n")));
    ASSERT_EQ(MessageBox::history().size(), 1);
    EXPECT_EQ(MessageBox::history().first().text, QStringLiteral("SAVE OK"));
}

TEST_F(DebugConsoleTest, ASaveOnAFullDiskSaysSoAndLeavesNoFile)
{
    test::FullDisk disk(test::FullDiskKind::SizeLimit, fileInFolder(QStringLiteral("disk"))); // every file of the process, the program folder too
    form->appendLine(QStringLiteral("<Receive>受信"));
    // Filled after the line is appended and just before the click, so the save is the step that
    // meets the full disk.
    disk.fill();
    button("Bt_Save")->click();
    disk.release();
    ASSERT_EQ(MessageBox::history().size(), 1);
    EXPECT_EQ(MessageBox::history().first().text, QStringLiteral("保存できませんでした"));
    // A partly written file would be listed here, so the failed save must leave nothing behind.
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("dg*")}, QDir::Files).isEmpty());
}
