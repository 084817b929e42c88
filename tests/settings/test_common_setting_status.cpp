#include "settings/SpreadsheetStatus.h"

#include <gtest/gtest.h>

using namespace velkari;

TEST(CommonSettingStatus, SpreadsheetProbeShowsOkOrNgForEachApplication)
{
    struct Case {
        int installCheck;
        int version;
        const char* excel;
        const char* excelVersion;
        const char* kingsoft;
    };
    const Case cases[] = {
        {0, 16, " NG", "---", " NG"},
        {1, 14, " OK", "Excel2010", " NG"},
        {2, 16, " NG", "---", " OK"},
        {3, 8, " OK", "8", " OK"},
    };
    for (const Case& c : cases) {
        const SpreadsheetStatus s = spreadsheetStatus(c.installCheck, c.version);
        EXPECT_EQ(s.excel.text, QString::fromLatin1(c.excel)) << c.installCheck;
        EXPECT_EQ(s.excelVersion, QString::fromLatin1(c.excelVersion)) << c.installCheck;
        EXPECT_EQ(s.kingsoft.text, QString::fromLatin1(c.kingsoft)) << c.installCheck;
        EXPECT_EQ(s.excel.rgb, s.excel.text == QLatin1String(" OK") ? 0x00A00Bu : 0xFF0000u);
        EXPECT_EQ(s.kingsoft.rgb, s.kingsoft.text == QLatin1String(" OK") ? 0x00A00Bu : 0xFF0000u);
    }
}

TEST(CommonSettingStatus, VersionNamesFollowTheMajorVersion)
{
    const std::pair<int, const char*> cases[] = {
        {17, "Excel2016"}, {16, "Excel2016"}, {15, "Excel2013"}, {14, "Excel2010"}, {13, "Excel2007"},
        {12, "Excel2007"}, {11, "Excel2003"}, {10, "Excel2002"}, {9, "Excel2000"}, {8, "8"}, {0, "0"},
    };
    for (const auto& [version, name] : cases)
        EXPECT_EQ(excelVersionName(version), QString::fromLatin1(name)) << version;
}
