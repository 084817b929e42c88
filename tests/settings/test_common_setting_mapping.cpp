/*
 * Checks the mapping between the device's settings and the controls of the common settings window,
 * without opening a window. fill() turns stored values into option indexes, check states and
 * texts; store() turns them back when the user presses OK. Several values are reversed or shifted
 * on the way, and unknown ones leave their control alone, so the tables list both sides. The last
 * test covers which controls the log switch enables.
 */
#include "ProgramFolderTest.h"
#include "settings/CommonSettingMapping.h"
#include "core/ELM327_Info.h"

#include <functional>

using namespace velkari;
using velkari::test::ProgramFolderTest;

namespace {

// Box 0 is the choice between manual and automatic mode; boxes 1 to 12 stand for the single
// protocols.
QString protocolBox(int i) { return QStringLiteral("CB_Protocol_E_%1").arg(i); }

class CommonSettingMappingTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        device.Param_ALL_Clear();
    }

    // Starts from empty maps, so a control that fill() leaves alone has no entry in the result.
    CommonSettingControls filled() const
    {
        CommonSettingControls controls;
        CommonSettingMapping::fill(device, controls);
        return controls;
    }

    ELM327_Info device;
};

} // namespace

TEST_F(CommonSettingMappingTest, FactoryDefaultsFillTheControls)
{
    const CommonSettingControls c = filled();
    EXPECT_EQ(c.options.value("RB_DAlgo_Mode3"), 0);
    EXPECT_EQ(c.options.value("RB_DAlgo_Mode7"), 0);
    EXPECT_EQ(c.options.value("RB_SV_Format"), 1); // ".rtf"
    EXPECT_EQ(c.options.value("RB_SaveFilePath"), 0);
    EXPECT_EQ(c.options.value("RB_LogSV_Format"), 1); // no spreadsheet application: CSV
    EXPECT_EQ(c.options.value("RB_LogSaveFilePath"), 0);
    for (const char* on : {"CB_SaveAdd_Comment", "CB_Not_Log_Save", "CB_all_time_ECU_Acccess", "CB_View_Oscillo",
                           "CB_LogTimeUnit"})
        EXPECT_TRUE(c.checks.value(on)) << on;
    // The default of true makes a missing entry fail, so these boxes must be written as unchecked
    // and not just left out.
    for (const char* off : {"CB_Add_SensorData", "CB_No_Warning", "CB_Diag_change_alarm", "CB_Safemode",
                            "CB_LogFile_Enable", "CB_LogSave_subFolder", "CB_Excel_soft_KO"})
        EXPECT_FALSE(c.checks.value(off, true)) << off;
    EXPECT_TRUE(c.checks.value(protocolBox(0))); // manual mode
    // Protocols 3 to 9 are ticked by default; 1, 2 and 10 to 12 are not.
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(c.checks.value(protocolBox(i)), i >= 3 && i <= 9) << i;
    // Both folder boxes show the program folder until another one is stored.
    EXPECT_EQ(c.texts.value("TB_SaveFilePath"), folder());
    EXPECT_EQ(c.texts.value("TB_LogSaveFilePath"), folder());
    EXPECT_EQ(c.texts.value("Lb_Sampling_unit"), QStringLiteral("sec"));
    EXPECT_EQ(c.texts.value("TB_Sampling"), QStringLiteral("1"));
}

// Option indexes that differ from the stored values, and the boxes whose checked state is not 1.
TEST_F(CommonSettingMappingTest, StoredValuesSelectTheirOptionOrLeaveTheControlAlone)
{
    struct Case {
        const char* what;
        std::function<void(ELM327_Info&)> set;
        const char* control;
        int shown; // option index; for a box 1 checked, 0 unchecked; -2 left as it was
    };
    // Builds a setter for one field from a pointer to member. The pointer and the value are copied
    // into the lambda, since it runs later, in the loop.
    const auto field = [](std::int32_t ELM327_Info::*m, std::int32_t v) {
        return [m, v](ELM327_Info& d) { d.*m = v; };
    };
    const auto protocolChoice = [](std::uint8_t v) { return [v](ELM327_Info& d) { d.set_ELM327_Protocol_Enable(0, v); }; };
    // The log format depends on two fields: the stored format and which spreadsheet applications
    // were found, with 0 for none, 1 for Excel, 2 for Kingsoft and 3 for both.
    const auto logFormat = [](std::int32_t format, std::int32_t found) {
        return [format, found](ELM327_Info& d) {
            d.t_LogSaveFormat = format;
            d.ExcelInstallCheck = found;
        };
    };
    // The save format is listed in reverse: stored 2 is option 0 and stored 1 is option 1. With no
    // application found, the log format shows option 1, CSV, whatever is stored, so the unknown
    // value 7 leaves the group alone only when an application was found. Protocol value 0 means
    // manual mode and ticks its box, while other values clear it.
    const Case cases[] = {
        {"rtf", field(&ELM327_Info::t_SaveFormat, 1), "RB_SV_Format", 1},
        {"txt", field(&ELM327_Info::t_SaveFormat, 2), "RB_SV_Format", 0},
        {"unknown format", field(&ELM327_Info::t_SaveFormat, 0), "RB_SV_Format", -2},
        {"maker reading", field(&ELM327_Info::t_DiagOperation_mode7, 1), "RB_DAlgo_Mode7", 1},
        {"unknown reading", field(&ELM327_Info::t_DiagOperation_mode3, 2), "RB_DAlgo_Mode3", -2},
        {"chosen folder", field(&ELM327_Info::t_LogSaveFilePath_mode, 2), "RB_LogSaveFilePath", 2},
        {"unknown folder", field(&ELM327_Info::t_SaveFilePath_mode, 3), "RB_SaveFilePath", -2},
        {"xls with Excel", logFormat(1, 1), "RB_LogSV_Format", 0},
        {"xls without application", logFormat(1, 0), "RB_LogSV_Format", 1},
        {"csv with both", logFormat(2, 3), "RB_LogSV_Format", 1},
        {"unknown with Kingsoft", logFormat(7, 2), "RB_LogSV_Format", -2},
        {"unknown without application", logFormat(7, 0), "RB_LogSV_Format", 1},
        {"automatic search", protocolChoice(1), "CB_Protocol_E_0", 0},
        {"manual mode", protocolChoice(0), "CB_Protocol_E_0", 1},
        {"other choice", protocolChoice(5), "CB_Protocol_E_0", 0},
        {"stable mode 2", field(&ELM327_Info::ELM327_Safemode, 2), "CB_Safemode", 1},
        {"Kingsoft first", field(&ELM327_Info::t_Excel_soft, 2), "CB_Excel_soft_KO", 1},
        {"Excel first", field(&ELM327_Info::t_Excel_soft, 1), "CB_Excel_soft_KO", 0},
        {"unknown preference", field(&ELM327_Info::t_Excel_soft, 0), "CB_Excel_soft_KO", -2},
        {"box value 2", field(&ELM327_Info::t_Add_SensorData, 2), "CB_Add_SensorData", -2},
    };
    for (const Case& c : cases) {
        // Back to the defaults, so that no value from an earlier row reaches this one.
        device.Param_ALL_Clear();
        c.set(device);
        CommonSettingControls controls; // as the window starts: nothing selected, nothing checked
        CommonSettingMapping::fill(device, controls);
        const QString control = QString::fromLatin1(c.control);
        // Option groups and check boxes live in separate maps. For a box, a missing entry must be
        // told apart from an unchecked one, hence the contains() test before the value is read.
        if (control.startsWith(QLatin1String("RB_")))
            EXPECT_EQ(controls.options.value(control, -2), c.shown) << c.what;
        else
            EXPECT_EQ(controls.checks.contains(control) ? int(controls.checks.value(control)) : -2, c.shown) << c.what;
    }
}

TEST_F(CommonSettingMappingTest, OkStoresOptionIndexesAsTheirValues)
{
    struct Case {
        const char* group;
        int selected;
        // Reads the one field that the row is about, so a single loop can serve fields that have
        // nothing else in common.
        std::function<std::int32_t(const ELM327_Info&)> field;
        std::int32_t stored;
    };
    const auto of = [](std::int32_t ELM327_Info::*m) { return [m](const ELM327_Info& d) { return d.*m; }; };
    // The two format groups run in opposite directions. For the saved file, option 0 stores 2 and
    // option 1 stores 1; for the log, option 0 stores 1 and option 1 stores 2. The other groups
    // store the index itself.
    const Case cases[] = {
        {"RB_SV_Format", 0, of(&ELM327_Info::t_SaveFormat), 2},
        {"RB_SV_Format", 1, of(&ELM327_Info::t_SaveFormat), 1},
        {"RB_SV_Format", -1, of(&ELM327_Info::t_SaveFormat), 7}, // nothing selected: nothing stored
        {"RB_LogSV_Format", 0, of(&ELM327_Info::t_LogSaveFormat), 1},
        {"RB_LogSV_Format", 1, of(&ELM327_Info::t_LogSaveFormat), 2},
        {"RB_LogSV_Format", -1, of(&ELM327_Info::t_LogSaveFormat), 7},
        {"RB_DAlgo_Mode3", 1, of(&ELM327_Info::t_DiagOperation_mode3), 1},
        {"RB_DAlgo_Mode7", 0, of(&ELM327_Info::t_DiagOperation_mode7), 0},
        {"RB_SaveFilePath", 2, of(&ELM327_Info::t_SaveFilePath_mode), 2},
        {"RB_LogSaveFilePath", 1, of(&ELM327_Info::t_LogSaveFilePath_mode), 1},
    };
    for (const Case& c : cases) {
        device.Param_ALL_Clear();
        // 7 is not a value of any of these options, so a 7 found after store() proves that the
        // field was not written, as the rows with -1 expect.
        device.t_SaveFormat = device.t_LogSaveFormat = device.t_DiagOperation_mode3 = device.t_DiagOperation_mode7 = 7;
        device.t_SaveFilePath_mode = device.t_LogSaveFilePath_mode = 7;
        CommonSettingControls controls = filled();
        // Set after filling, since fill() may already have chosen an option for this group.
        controls.options[QString::fromLatin1(c.group)] = c.selected;
        CommonSettingMapping::store(controls, device);
        EXPECT_EQ(c.field(device), c.stored) << c.group << " option " << c.selected;
    }
}

TEST_F(CommonSettingMappingTest, OkStoresBoxesAsTheirOwnValues)
{
    CommonSettingControls controls = filled();
    // Box 0 is stored inverted: unchecked means automatic search and is stored as 1. The boxes for
    // single protocols store 1 when checked.
    controls.checks[protocolBox(0)] = false; // automatic search
    controls.checks[protocolBox(1)] = true;
    controls.checks[protocolBox(5)] = false;
    controls.checks["CB_Safemode"] = true;
    controls.checks["CB_Excel_soft_KO"] = true;
    controls.checks["CB_Not_Log_Save"] = false;
    controls.checks["CB_LogFile_Enable"] = true;
    // The mapping must keep the text as typed, even when it could not be a folder name.
    controls.texts["TB_SaveFilePath"] = QStringLiteral("not/checked <at all>");
    CommonSettingMapping::store(controls, device);
    EXPECT_EQ(device.ELM327_Protocol_Enable(0), 1);
    EXPECT_EQ(device.ELM327_Protocol_Enable(1), 1);
    EXPECT_EQ(device.ELM327_Protocol_Enable(5), 0);
    // This box was not touched, so its default has to come through the store unchanged.
    EXPECT_EQ(device.ELM327_Protocol_Enable(6), 1);
    EXPECT_EQ(device.ELM327_Safemode, 1);
    // The preference is stored as 2 when checked and 1 when unchecked, never as 0.
    EXPECT_EQ(device.t_Excel_soft, 2);
    EXPECT_EQ(device.t_Not_Log_Save, 0);
    EXPECT_EQ(device.t_LogSave_Enable, 1);
    EXPECT_EQ(device.t_SaveFilePath, QStringLiteral("not/checked <at all>"));

    // The same controls are stored a second time with two boxes turned round, to show that the
    // values also go back.
    controls.checks[protocolBox(0)] = true;
    controls.checks["CB_Excel_soft_KO"] = false;
    CommonSettingMapping::store(controls, device);
    EXPECT_EQ(device.ELM327_Protocol_Enable(0), 0);
    EXPECT_EQ(device.t_Excel_soft, 1);
}

TEST_F(CommonSettingMappingTest, FillThenStoreKeepsEveryMappedField)
{
    // The values differ from the defaults where the defaults are known from the first test, so a
    // field that store() resets would show.
    device.t_DiagOperation_mode3 = 1;
    device.t_SaveFormat = 2;
    device.t_SaveAdd_Comment = 0;
    device.t_SaveFilePath_mode = 2;
    device.t_SaveFilePath = QStringLiteral("/srv/snap");
    device.t_Add_SensorData = 1;
    device.t_View_Oscillo = 0;
    device.t_Diag_change_alarm = 1;
    device.set_ELM327_Protocol_Enable(0, 1);
    device.set_ELM327_Protocol_Enable(12, 1);
    // Needed for the format on the next line: with no application found, fill() would choose CSV
    // and store() would turn the 1 into a 2.
    device.ExcelInstallCheck = 3;
    device.t_LogSaveFormat = 1;
    device.t_LogSaveFilePath_mode = 1;
    device.t_LogSaveFilePath = QStringLiteral("/srv/logs");
    device.t_LogSave_subFolder = 1;
    device.t_LogSave_Enable = 1;
    device.t_Excel_soft = 2;
    // With the unit in seconds the box holds whole seconds, and a period of 250 would not survive
    // the round trip.
    device.t_LogTimeUnit = 0;
    device.t_LogSampling = 250;
    device.t_HeaderON_OFF_set = 1;
    // A copy taken before the store, for the fields that are compared with their earlier value.
    const ELM327_Info before = device;

    CommonSettingMapping::store(filled(), device);

    EXPECT_EQ(device.t_DiagOperation_mode3, 1);
    EXPECT_EQ(device.t_SaveFormat, 2);
    EXPECT_EQ(device.t_SaveAdd_Comment, 0);
    EXPECT_EQ(device.t_SaveFilePath_mode, 2);
    EXPECT_EQ(device.t_SaveFilePath, before.t_SaveFilePath);
    EXPECT_EQ(device.t_Add_SensorData, 1);
    EXPECT_EQ(device.t_View_Oscillo, 0);
    EXPECT_EQ(device.t_Diag_change_alarm, 1);
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(device.ELM327_Protocol_Enable(i), before.ELM327_Protocol_Enable(i)) << i;
    EXPECT_EQ(device.t_LogSaveFormat, 1);
    EXPECT_EQ(device.t_LogSaveFilePath_mode, 1);
    EXPECT_EQ(device.t_LogSaveFilePath, before.t_LogSaveFilePath);
    EXPECT_EQ(device.t_LogSave_subFolder, 1);
    EXPECT_EQ(device.t_LogSave_Enable, 1);
    EXPECT_EQ(device.t_Excel_soft, 2);
    EXPECT_EQ(device.t_LogTimeUnit, 0);
    EXPECT_EQ(device.t_LogSampling, 250);
    EXPECT_EQ(device.t_HeaderON_OFF_set, 1); // the protocol choice did not change
}

TEST_F(CommonSettingMappingTest, ChangingTheProtocolChoiceMarksTheHeadersUnknown)
{
    struct Case {
        std::uint8_t stored;
        bool manualBox;
        std::int32_t headerSet;
    };
    // A checked box means stored 0, so stored 1 with the box checked is a change, and so is stored
    // 0 with it unchecked. Those two rows reset the header mark to 0; the other two agree with
    // what is stored and keep it at 1.
    const Case cases[] = {{1, true, 0}, {0, false, 0}, {1, false, 1}, {0, true, 1}};
    for (const Case& c : cases) {
        device.set_ELM327_Protocol_Enable(0, c.stored);
        // Set again in each round, because a row with a change leaves it at 0.
        device.t_HeaderON_OFF_set = 1;
        // Filled after the new choice is stored, so that box 0 is the one control that can differ
        // from the device.
        CommonSettingControls controls = filled();
        controls.checks[protocolBox(0)] = c.manualBox;
        CommonSettingMapping::store(controls, device);
        EXPECT_EQ(device.t_HeaderON_OFF_set, c.headerSet) << int(c.stored) << " box " << c.manualBox;
    }
}

TEST_F(CommonSettingMappingTest, TheSamplingPeriodUsesTheUnitJustStored)
{
    // The window opens with the other unit and the user switches to seconds before typing 2.
    // store() must therefore write the unit first and then convert: 2 seconds become 2000. With
    // the old unit the period would come out wrong.
    device.t_LogTimeUnit = 0;
    CommonSettingControls controls = filled();
    controls.checks["CB_LogTimeUnit"] = true;
    controls.texts["TB_Sampling"] = QStringLiteral("2");
    CommonSettingMapping::store(controls, device);
    EXPECT_EQ(device.t_LogTimeUnit, 1);
    EXPECT_EQ(device.t_LogSampling, 2000);

    device.t_LogTimeUnit = 1;
    // The box shows whole seconds, so 1500 appears as 2. Storing the untouched controls then makes
    // it 2000: pressing OK without a change can still alter the period.
    device.t_LogSampling = 1500;
    controls = filled();
    EXPECT_EQ(controls.texts.value("TB_Sampling"), QStringLiteral("2"));
    CommonSettingMapping::store(controls, device);
    EXPECT_EQ(device.t_LogSampling, 2000);
}

TEST(CommonSettingEnabling, TheLogSwitchGovernsItsControlsAndOnlyAFoundApplicationsFormat)
{
    // A switch value other than 0 or 1 gives an empty map, which means that no control changes its
    // state.
    EXPECT_TRUE(CommonSettingMapping::logSaveEnabling(2, 1).isEmpty());
    EXPECT_TRUE(CommonSettingMapping::logSaveEnabling(-1, 1).isEmpty());

    // With the switch off all listed controls are disabled, even though both applications were
    // found.
    const auto off = CommonSettingMapping::logSaveEnabling(0, 3);
    for (auto it = off.begin(); it != off.end(); ++it)
        EXPECT_FALSE(it.value()) << it.key().toStdString();
    // The loop above would also pass on an empty map, so two entries are checked by name.
    EXPECT_TRUE(off.contains("RB_LogSV_Format_0"));
    EXPECT_TRUE(off.contains("TB_Sampling"));

    // With the switch on but no application found, the spreadsheet format gets no entry at all: it
    // is not enabled here, and its state is left as it was. CSV is enabled regardless.
    const auto onWithout = CommonSettingMapping::logSaveEnabling(1, 0);
    EXPECT_FALSE(onWithout.contains("RB_LogSV_Format_0"));
    EXPECT_TRUE(onWithout.value("RB_LogSV_Format_1"));
    EXPECT_TRUE(onWithout.value("GB_LogSave_path"));
    EXPECT_TRUE(CommonSettingMapping::logSaveEnabling(1, 2).value("RB_LogSV_Format_0"));

    // Here the missing application gives an explicit false; the default of true would expose a
    // missing entry.
    EXPECT_FALSE(CommonSettingMapping::spreadsheetFormatEnabling(0).value("RB_LogSV_Format_0", true));
    EXPECT_TRUE(CommonSettingMapping::spreadsheetFormatEnabling(2).value("RB_LogSV_Format_0"));
}
