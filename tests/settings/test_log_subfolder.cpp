/*
 * Covers the sub-folder a log can be given after its comment. A comment is first turned into a
 * name by a replacement table and then checked against what the file system accepts;
 * Get_SubFolder_Name does the whole job, creates the folder and returns its name, which
 * Excel_DataOutput takes to place the log. An empty name means the base folder.
 */
#include "LogFixture.h"
#include "core/SaveFolder.h"

using namespace velkari;
using velkari::test::LogFixture;

TEST(LogSubFolderName, CommentsBecomeFolderNamesByTheReplacementTable)
{
    struct Case {
        const char16_t* comment;
        const char16_t* name;
    };
    // Most forbidden characters become their full-width forms. The exceptions are line ends, which
    // vanish, a tab, which becomes two ideographic spaces, a double quote, which becomes a blank,
    // and a backslash, which becomes a full-width yen sign.
    const std::vector<Case> cases = {
        {u"Test 1/2", u"Test 1／2"},
        {u"A\r\nB", u"AB"},
        {u"a<b>c?", u"a＜b＞c？"},
        {u"a\tb", u"a\u3000\u3000b"},
        {u"x:y*z|w\"v\\u", u"x：y＊z｜w v￥u"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveFolder::folderNameFromComment(QString::fromUtf16(c.comment)), QString::fromUtf16(c.name));
}

TEST(LogSubFolderName, NamesAreSafeOnThisPlatform)
{
    // "." and ".." would lead to the folder itself and its parent, so they give no name, like
    // blanks; three dots are an ordinary name.
    EXPECT_EQ(SaveFolder::platformSafeFolderName(QStringLiteral(".")), QString());
    EXPECT_EQ(SaveFolder::platformSafeFolderName(QStringLiteral("..")), QString());
    EXPECT_EQ(SaveFolder::platformSafeFolderName(QStringLiteral("   ")), QString());
    EXPECT_EQ(SaveFolder::platformSafeFolderName(QString()), QString());
    EXPECT_EQ(SaveFolder::platformSafeFolderName(QStringLiteral("...")), QStringLiteral("..."));
    // 100 three-byte characters cut at a character boundary to 85 (255 bytes).
    const QString longName(100, QChar(0x8A66));
    const QString cut = SaveFolder::platformSafeFolderName(longName);
    EXPECT_EQ(cut.size(), 85);
    EXPECT_LE(cut.toUtf8().size(), 255);
}

class LogSubFolderTest : public LogFixture {};

TEST_F(LogSubFolderTest, TakenNamesGetTheNextFreeNumber)
{
    device.t_LogSave_subFolder = 1;
    device.t_LogComment = QStringLiteral("試走 1/2");
    // The slash in the comment becomes full-width, so this is the plain name. With it and -002
    // taken, -003 is the next one.
    QDir(folder()).mkdir(QStringLiteral("試走 1／2"));
    QDir(folder()).mkdir(QStringLiteral("試走 1／2-002"));
    QString name;
    recorder.Get_SubFolder_Name(device, name);
    EXPECT_EQ(name, QStringLiteral("試走 1／2-003"));
    EXPECT_TRUE(QFileInfo(fileInFolder(name)).isDir());
    recorder.csv_DB_Initialize(0, device);
    recorder.Excel_DataOutput(1, device, date, number, name);
    EXPECT_EQ(logFiles(fileInFolder(name)).size(), 1);
}

TEST_F(LogSubFolderTest, ACommentWithoutAUsableNameLogsIntoTheBaseAndSaysSoOnce)
{
    QStringList notices;
    recorder.setNotice([&](const QString& n) { notices << n; });
    device.t_LogSave_subFolder = 1;
    device.t_LogComment = QStringLiteral("..");
    // The old text shows that the call empties the name itself when it finds none usable.
    QString name = QStringLiteral("stale");
    recorder.Get_SubFolder_Name(device, name);
    // The second call must stay silent: the recorder gives this notice once.
    recorder.Get_SubFolder_Name(device, name);
    EXPECT_EQ(name, QString());
    EXPECT_EQ(notices.size(), 1);
    recorder.csv_DB_Initialize(0, device);
    recorder.Excel_DataOutput(1, device, date, number, name);
    EXPECT_EQ(logFiles(folder()).size(), 1);
}
