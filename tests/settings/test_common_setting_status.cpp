#include "settings/DroppedFolder.h"
#include "settings/SpreadsheetStatus.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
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

TEST(CommonSettingDrop, ADroppedFileGivesItsFolderAndAFolderStaysWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString logs = QDir(dir.path()).filePath(QStringLiteral("Logs"));
    ASSERT_TRUE(QDir().mkpath(logs));
    const QString file = QDir(logs).filePath(QStringLiteral("a.csv"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    const std::pair<QString, QString> cases[] = {
        {file, logs},
        {logs, logs},
        {logs + u'/', logs},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const auto& [dropped, folder] : cases) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dropped)});
        EXPECT_EQ(droppedFolder(data), folder) << dropped.toStdString();
    }

    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(dir.path())});
    EXPECT_EQ(droppedFolder(two), logs);
}

TEST(CommonSettingDrop, DropsWithoutFilesAreIgnored)
{
    QMimeData textOnly;
    textOnly.setText(QStringLiteral("/tmp"));
    EXPECT_EQ(droppedFolder(textOnly), std::nullopt);

    QMimeData webLink;
    webLink.setUrls({QUrl(QStringLiteral("https://velkari.example/logs"))});
    EXPECT_EQ(droppedFolder(webLink), std::nullopt);
}
