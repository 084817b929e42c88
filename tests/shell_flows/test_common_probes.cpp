/*
 * Runs the start-up probes for the companion library and for the spreadsheet application against a
 * device record cleared before each test. The library tests put a file named vnx200.dll into the
 * program folder, or take it away, then compare the probe's result with the message boxes it left.
 * Each case unloads the library and clears the box history first, so nothing carries over from the
 * case before.
 */
#include "ProgramFolderTest.h"
#include "platform/CompanionLibrary.h"
#include "platform/MessageBox.h"
#include "settings/Excel_OutputDB.h"
#include "core/ELM327_Info.h"
#include "shell/flows/CommonProbes.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

class CommonProbes : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        device.Param_ALL_Clear();
        CompanionLibrary::unload();
    }
    void TearDown() override
    {
        CompanionLibrary::unload();
        ProgramFolderTest::TearDown();
    }
    void useLibrary(const char* variant)
    {
        // QFile::copy does not overwrite, so the old file has to go first; if it stays, the copy
        // fails and the assertion tells.
        QFile::remove(fileInFolder(QStringLiteral("vnx200.dll")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELKARI_TEST_LIB_DIR "/vnx200_") + QLatin1String(variant) + ".so",
                                fileInFolder(QStringLiteral("vnx200.dll"))));
    }
    ELM327_Info device;
};

const QString tail = QStringLiteral("\r\nvnx200.dll は同梱のものを使用してください。\r\nアプリケーションを終了します。");

TEST_F(CommonProbes, TheShippedLibraryIsAcceptedWithoutABox)
{
    EXPECT_EQ(Check_Device_DLL(device), 1);
    EXPECT_TRUE(MessageBox::history().isEmpty());
}

TEST_F(CommonProbes, EveryOtherLibraryEndsWithItsBox)
{
    struct Case {
        const char* variant; // null: no library at all
        int result;
        QString box;
    };
    // Blanks round the version text are accepted, while a different letter case or one more
    // character is refused. A library without a version function and an absent file each have a
    // text of their own.
    const std::vector<Case> cases = {
        {"padded", 1, QString()},
        {"case", -1, QStringLiteral("vnx200.dll のバージョンが異なります。") + tail},
        {"extra", -1, QStringLiteral("vnx200.dll のバージョンが異なります。") + tail},
        {"missing", -1, QStringLiteral("vnx200.dll の重大なエラー\r\nもしくはデバイスDLLが存在しません。") + tail},
        {nullptr, -1, QStringLiteral("vnx200.dll が見つかりません。") + tail},
    };
    for (const Case& c : cases) {
        CompanionLibrary::unload();
        MessageBox::clear();
        if (c.variant)
            useLibrary(c.variant);
        else
            removeCompanionLibrary();
        const char* name = c.variant ? c.variant : "none";
        EXPECT_EQ(Check_Device_DLL(device), c.result) << name;
        if (c.box.isEmpty()) {
            EXPECT_TRUE(MessageBox::history().isEmpty()) << name;
            continue;
        }
        // Stops the test here if no box was shown, since the next lines read entry 0.
        ASSERT_EQ(MessageBox::history().size(), 1) << name;
        EXPECT_EQ(MessageBox::history()[0].text, c.box) << name;
        EXPECT_EQ(MessageBox::history()[0].style, MessageBox::Critical) << name;
        EXPECT_EQ(MessageBox::history()[0].caption, device.Application_title) << name;
    }
}

TEST_F(CommonProbes, TheBuiltInWorkbookWriterIsTheSpreadsheetApplication)
{
    device.t_LogSaveFormat = 1;
    // Starts at 0 so that the 12 expected below can only come from the probe.
    device.ExcelInstallVersion = 0;
    Check_Excel_Install(device);
    EXPECT_EQ(device.ExcelInstallCheck, 1);
    EXPECT_EQ(device.ExcelInstallVersion, 12);
    EXPECT_EQ(device.t_LogSaveFormat, 1) << "a stored workbook format stays";
}

TEST_F(CommonProbes, TheSpreadsheetObjectIsOpenedOnlyForTheApplicationChosen)
{
    struct Case {
        std::int32_t installed;
        std::int32_t soft;
        bool opened;
    };
    // Installed value 3 opens the object with choice 1 but not with choice 2, so the choice counts
    // as well as what is installed.
    const std::vector<Case> cases = {{1, 0, true}, {3, 1, true}, {3, 2, false}, {2, 2, false}, {0, 1, false}};
    for (const Case& c : cases) {
        Excel_OutputDB recorder;
        device.ExcelInstallCheck = c.installed;
        device.t_Excel_soft = c.soft;
        Open_Excel_Object(recorder, device);
        EXPECT_EQ(recorder.objExcel != nullptr, c.opened) << c.installed << "/" << c.soft;
        Close_Excel_Object(recorder);
        EXPECT_EQ(recorder.objExcel, nullptr);
        Close_Excel_Object(recorder); // nothing stored: nothing happens
    }
}

} // namespace
