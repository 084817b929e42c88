/*
 * Drives Save_SnapshotFile with a fixed clock, a replaced desktop folder and a coloured view, then
 * looks at the files on disk and the message boxes recorded. File names carry the date, the hour
 * and a three-digit number: 9:30 on 15 March 2024 gives VK24031509-001.rtf, or .txt for format 2.
 * The device object holds the options a test changes before save(), and MessageBox::history()
 * tells how the save ended.
 */
#include "InjectedFileFaults.h"
#include "MainViewFixture.h"
#include "platform/Cp932.h"
#include "platform/Desktop.h"
#include "platform/LocalTime.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "core/SaveFolder.h"
#include "settings/SnapshotFile.h"
#include "core/ELM327_Info.h"

#include <QDir>
#include <QStringList>

using namespace velkari;
using velkari::test::MainViewFixture;

namespace {

const QString comment = QStringLiteral("車両受信データ");

class SnapshotFileTest : public MainViewFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first because folder() is used right after it. The desktop path is
        // only named here, not created; snapshots() counts 0 files while it does not exist.
        MainViewFixture::SetUp();
        desktop_ = QDir(folder()).filePath(QStringLiteral("Desktop"));
        Desktop::setFolderOverride(desktop_);
        setTime(9, 30);
        device.Param_ALL_Clear();
        // Set after the reset, which could otherwise put its own value back.
        device.t_SaveAdd_Comment = 0;
        fillColoured(view);
    }
    void TearDown() override
    {
        Desktop::setFolderOverride({});
        MainViewFixture::TearDown();
    }
    static void setTime(int hour, int minute)
    {
        // Hour and minute are captured by value, since the clock is read after this function has
        // returned.
        LocalTime::setOverride([=] {
            LocalTimeValue v;
            v.year = 2024; v.month = 3; v.day = 15; v.hour = hour; v.minute = minute;
            return v;
        });
    }
    void touch(const QString& name) const
    {
        QFile f(fileInFolder(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList snapshots(const QString& dir) const
    {
        return QDir(dir).entryList({QStringLiteral("VK*")}, QDir::Files, QDir::Name);
    }
    // The comment is passed even when the option is off, so the option alone decides whether it is
    // saved.
    void save(const QString& commentBox = comment) { Save_SnapshotFile(device, view, commentBox); }
    QString lastBoxText() const
    {
        return MessageBox::history().isEmpty() ? QString() : MessageBox::history().last().text;
    }

    ELM327_Info device;
    RichTextView view;
    QString desktop_;
};

TEST_F(SnapshotFileTest, TakesTheFirstFreeNumberOfItsHourAndExtension)
{
    struct Case {
        const char* what;
        QStringList existing;
        int format;
        int hour;
        QString expected;
    };
    // The lowest free number wins, not the one after the highest: with only 002 present the
    // snapshot becomes 001. A new hour or another extension starts its own count.
    const Case cases[] = {
        {"after two rich-text files", {"VK24031509-001.rtf", "VK24031509-002.rtf"}, 1, 9, "VK24031509-003.rtf"},
        {"text files number apart", {"VK24031509-001.rtf", "VK24031509-002.rtf"}, 2, 9, "VK24031509-001.txt"},
        {"a freed number is taken again", {"VK24031509-002.rtf"}, 1, 9, "VK24031509-001.rtf"},
        {"a new hour starts at 001", {"VK24031509-001.rtf", "VK24031509-002.rtf"}, 1, 10, "VK24031510-001.rtf"},
        {"number 999 is the last one", {}, 1, 9, "VK24031509-999.rtf"},
    };
    for (const Case& c : cases) {
        for (const QString& old : snapshots(folder()))
            QFile::remove(fileInFolder(old));
        QStringList existing = c.existing;
        // The 999 case lists no files in the table; 001 to 998 are made here, which leaves 999 as
        // the only free number.
        if (c.expected.endsWith(QStringLiteral("-999.rtf")))
            for (int n = 1; n <= 998; ++n)
                existing << QStringLiteral("VK24031509-%1.rtf").arg(SaveFolder::numberText(n));
        for (const QString& name : existing)
            touch(name);
        device.t_SaveFormat = c.format;
        setTime(c.hour, 0);
        // Otherwise a save that shows no box would pass on the message of the case before.
        MessageBox::clear();
        save();
        EXPECT_TRUE(QFile::exists(fileInFolder(c.expected))) << c.what;
        EXPECT_EQ(snapshots(folder()).size(), existing.size() + 1) << c.what;
        EXPECT_EQ(lastBoxText(), QStringLiteral("保存しました")) << c.what;
    }
}

TEST_F(SnapshotFileTest, FullHourSavesNothingAndSaysSo)
{
    for (int n = 1; n <= 999; ++n)
        touch(QStringLiteral("VK24031509-%1.rtf").arg(SaveFolder::numberText(n)));
    save();
    EXPECT_EQ(snapshots(folder()).size(), 999);
    ASSERT_EQ(MessageBox::history().size(), 1);
    EXPECT_EQ(MessageBox::history().first().text, QStringLiteral("ファイルがいっぱいです"));
    EXPECT_EQ(MessageBox::history().first().style, MessageBox::OkOnly | MessageBox::Critical);
    EXPECT_EQ(MessageBox::history().first().caption, QStringLiteral("Velkari"));
}

TEST_F(SnapshotFileTest, ANumberTakenJustBeforeTheSnapshotIsNamedGivesWayToTheNextUpTo999)
{
    // Losing a number at the last moment differs from a full hour: when 999 is lost the general
    // failure message appears, not the one about too many files.
    const struct {
        const char* what;
        int existing; // numbers 001 onwards already taken
        QString taken, ours, box;
    } cases[] = {
        {"the next number is free", 0, QStringLiteral("VK24031509-001.rtf"), QStringLiteral("VK24031509-002.rtf"), QStringLiteral("保存しました")},
        {"999 was the last free number", 998, QStringLiteral("VK24031509-999.rtf"), QString(), QStringLiteral("保存できませんでした")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= c.existing; ++n)
            touch(QStringLiteral("VK24031509-%1.rtf").arg(SaveFolder::numberText(n)));
        // Lives until the end of the round, so each case has its own rival writer, which puts
        // "theirs" under the number the save is about to use.
        const test::InjectedFileFaults faults(test::anotherWriterTakes(fileInFolder(c.taken)));
        save();
        EXPECT_EQ(lastBoxText(), c.box);
        QFile theirs(fileInFolder(c.taken));
        ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
        EXPECT_EQ(theirs.readAll(), "theirs");
        if (!c.ours.isEmpty()) {
            EXPECT_GT(QFileInfo(fileInFolder(c.ours)).size(), 0);
        }
        // Existing files, the rival's one and ours if a number was left: 0 + 1 + 1 = 2, then 998 +
        // 1 + 0 = 999.
        EXPECT_EQ(snapshots(folder()).size(), c.existing + 1 + (c.ours.isEmpty() ? 0 : 1));
        for (const QString& name : snapshots(folder()))
            QFile::remove(fileInFolder(name));
    }
}

TEST_F(SnapshotFileTest, SavedMessageHasNoIconAndTheShortCaption)
{
    save();
    ASSERT_EQ(MessageBox::history().size(), 1);
    EXPECT_EQ(MessageBox::history().first().text, QStringLiteral("保存しました"));
    EXPECT_EQ(MessageBox::history().first().style, MessageBox::OkOnly);
    EXPECT_EQ(MessageBox::history().first().caption, QStringLiteral("Velkari"));
}

TEST_F(SnapshotFileTest, FolderFollowsTheModeAndAChosenFolderFallsBackToTheDesktop)
{
    const QString chosen = QDir(folder()).filePath(QStringLiteral("選択"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    struct Case {
        const char* what;
        int mode;
        QString path;
        QString expectedFolder;
        QString expectedPath;
    };
    // Modes 0 and 1 leave the stored path alone. Mode 2 uses it if the folder exists; otherwise
    // the desktop is used and written back into t_SaveFilePath.
    const Case cases[] = {
        {"program folder", 0, chosen, folder(), chosen},
        {"desktop", 1, chosen, desktop_, chosen},
        {"chosen folder", 2, chosen, chosen, chosen},
        {"empty chosen folder", 2, QString(), desktop_, desktop_},
        {"missing chosen folder", 2, QDir(folder()).filePath(QStringLiteral("無い")), desktop_, desktop_},
    };
    for (const Case& c : cases) {
        device.t_SaveFilePath_mode = c.mode;
        device.t_SaveFilePath = c.path;
        // Compared as a difference because three of the cases save to the same desktop folder.
        const auto before = snapshots(c.expectedFolder).size();
        save();
        EXPECT_EQ(snapshots(c.expectedFolder).size(), before + 1) << c.what;
        EXPECT_EQ(device.t_SaveFilePath, c.expectedPath) << c.what;
    }
}

TEST_F(SnapshotFileTest, CommentGoesIntoTheSavedDocumentOnly)
{
    device.t_SaveAdd_Comment = 1;
    // Differs from the comment box, so a save that took this stored text would fail below.
    device.t_LogComment = QStringLiteral("起動時のコメント");
    const QByteArray viewRtf = view.textRtf();

    device.t_SaveFormat = 2;
    save();
    EXPECT_EQ(bytesOf(fileInFolder(QStringLiteral("VK24031509-001.txt"))),
              Cp932::encode(comment + QStringLiteral("\r\n") + QString::fromUtf16(viewText)))
        << "the comment box's text, not the one kept since start-up";

    device.t_SaveFormat = 1;
    save();
    RichTextView saved;
    ASSERT_TRUE(saved.setTextRtf(bytesOf(fileInFolder(QStringLiteral("VK24031509-001.rtf")))));
    EXPECT_EQ(saved.text(), comment + QStringLiteral("\r\n") + QString::fromUtf16(viewText));
    // The comment takes a line of its own at the top, which moves the red line from 1 to 2.
    EXPECT_EQ(colourOfLine(*saved.document(), 2), QColor(Qt::red)) << "the snapshot keeps the view's colours";

    EXPECT_EQ(view.text(), QString::fromUtf16(viewText));
    EXPECT_EQ(view.textRtf(), viewRtf) << "the view keeps its text and colours";
}

TEST_F(SnapshotFileTest, WithoutTheCommentOptionTheSnapshotIsTheView)
{
    device.t_LogComment = comment;
    save();
    // Byte equality also shows that a filled t_LogComment has no effect while the option is 0.
    EXPECT_EQ(bytesOf(fileInFolder(QStringLiteral("VK24031509-001.rtf"))), view.textRtf());
    device.t_SaveFormat = 2;
    save();
    EXPECT_EQ(bytesOf(fileInFolder(QStringLiteral("VK24031509-001.txt"))),
              Cp932::encode(QString::fromUtf16(viewText)));
}

TEST_F(SnapshotFileTest, FolderThatIsGoneGivesAFailureBox)
{
    // Unlike a missing chosen folder, a missing program folder is not replaced by the desktop.
    ProgramFolder::setOverride(QDir(folder()).filePath(QStringLiteral("gone")));
    save();
    ASSERT_EQ(MessageBox::history().size(), 1);
    EXPECT_EQ(MessageBox::history().first().text, QStringLiteral("保存できませんでした"));
    EXPECT_EQ(MessageBox::history().first().style, MessageBox::OkOnly | MessageBox::Critical);
    EXPECT_EQ(MessageBox::history().first().caption, QStringLiteral("Velkari"));
}

} // namespace
