#include "settings/SpreadsheetStatus.h"

#include <gtest/gtest.h>

using namespace velkari;

// The probe finds the program's own workbook writer: it is named as what it is, never as a
// version of a spreadsheet program that is not installed.
TEST(CommonSettingStatus, SpreadsheetProbeShowsOkOrNgAndNamesTheBuiltInWriter)
{
    struct Case {
        int installCheck;
        const char* excel;
        const char* writer;
        const char* kingsoft;
    };
    const Case cases[] = {
        {0, " NG", "---", " NG"},
        {1, " OK", "内蔵 .xls 書き出し", " NG"},
        {2, " NG", "---", " OK"},
        {3, " OK", "内蔵 .xls 書き出し", " OK"},
    };
    for (const Case& c : cases) {
        const SpreadsheetStatus s = spreadsheetStatus(c.installCheck);
        EXPECT_EQ(s.excel.text, QString::fromLatin1(c.excel)) << c.installCheck;
        EXPECT_EQ(s.excelVersion, QString::fromUtf8(c.writer)) << c.installCheck;
        EXPECT_EQ(s.kingsoft.text, QString::fromLatin1(c.kingsoft)) << c.installCheck;
        EXPECT_EQ(s.excel.rgb, s.excel.text == QLatin1String(" OK") ? 0x00A00Bu : 0xFF0000u);
        EXPECT_EQ(s.kingsoft.rgb, s.kingsoft.text == QLatin1String(" OK") ? 0x00A00Bu : 0xFF0000u);
    }
}
