/*
 * Saves the main window's coloured text to lglist.dat in the program folder, loads it back and
 * checks what comes through. A restart is played by two RichTextView objects: one is written and
 * the other is read into, so the file is all they share. Further tests cover content that must not
 * load, the replacement of a longer file and a folder that does not exist.
 */
#include "MainViewFixture.h"
#include "platform/ProgramFolder.h"
#include "settings/MainViewFile.h"

#include <QDir>

using namespace velkari;
using velkari::test::MainViewFixture;

namespace {

const QString lglistDat = QStringLiteral("lglist.dat");

class MainViewFileTest : public MainViewFixture {};

TEST_F(MainViewFileTest, ViewSurvivesARestartWithItsColours)
{
    RichTextView before;
    fillColoured(before);
    Write_MainViewFile(before);
    ASSERT_TRUE(bytesOf(fileInFolder(lglistDat)).startsWith("{\\rtf"));

    RichTextView after;
    Read_MainViewFile(after);
    EXPECT_EQ(after.text(), QString::fromUtf16(viewText));
    EXPECT_EQ(colourOfLine(*after.document(), 1), QColor(Qt::red));
}

TEST_F(MainViewFileTest, TwelvePointLinesSurviveARestartWholeInAViewOfAnotherSize)
{
    QFont mono(QStringLiteral("ＭＳ ゴシック"));
    mono.setPointSize(9);
    RichTextView before;
    before.setFont(mono);
    before.setText(QStringLiteral("Hello 12:00:00\r\n車両との通信を開始しました\r\nend"));
    QTextCharFormat twelve;
    twelve.setFontPointSize(12);
    QTextCursor lines(before.document());
    // From the start, two lines down with the anchor kept selects up to the start of the third
    // line; the merge then changes the size alone and keeps the font family.
    lines.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    lines.mergeCharFormat(twelve); // the first two lines, the third stays at the view's 9 points
    Write_MainViewFile(before);

    RichTextView after;
    after.setFont(mono);
    Read_MainViewFile(after);
    // Fatal, because the loop below looks up three blocks by number and needs them to exist.
    ASSERT_EQ(after.text().toStdString(), before.text().toStdString());
    for (const int line : {0, 1, 2}) {
        QTextCursor c(after.document()->findBlockByNumber(line));
        c.movePosition(QTextCursor::NextCharacter);
        EXPECT_EQ(c.charFormat().font().pointSizeF(), line < 2 ? 12.0 : 9.0) << "line " << line;
    }
}

TEST_F(MainViewFileTest, EmptiedViewIsStillWrittenAndLoadsEmpty)
{
    RichTextView emptied;
    Write_MainViewFile(emptied);
    ASSERT_TRUE(QFile::exists(fileInFolder(lglistDat)));

    RichTextView next;
    // Text put in beforehand proves that loading empties the view; a new view would be empty
    // anyway.
    next.setText(QStringLiteral("起動前"));
    Read_MainViewFile(next);
    EXPECT_EQ(next.text(), QString());
}

TEST_F(MainViewFileTest, MissingOrForeignFileLeavesTheViewAlone)
{
    struct Case {
        const char* what;
        const char* content; // nullptr: no file
    };
    const Case cases[] = {{"no file", nullptr}, {"plain text", "not rich text"}, {"empty file", ""}};
    for (const Case& c : cases) {
        QFile::remove(fileInFolder(lglistDat));
        if (c.content) {
            QFile f(fileInFolder(lglistDat));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        RichTextView view;
        fillColoured(view);
        Read_MainViewFile(view);
        EXPECT_EQ(view.text(), QString::fromUtf16(viewText)) << c.what;
        EXPECT_EQ(colourOfLine(*view.document(), 1), QColor(Qt::red)) << c.what;
    }
}

TEST_F(MainViewFileTest, RewritesAnOlderFileWholeAndSaysAMissingFolder)
{
    {
        QFile f(fileInFolder(lglistDat));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Far longer than the RTF of a two-character text, so a write without truncation would
        // leave x bytes at the end and fail the exact comparison.
        f.write(QByteArray(100000, 'x'));
    }
    RichTextView view;
    view.setText(QStringLiteral("短い"));
    Write_MainViewFile(view);
    EXPECT_EQ(bytesOf(fileInFolder(lglistDat)), view.textRtf());

    const QString gone = QDir(folder()).filePath(QStringLiteral("gone"));
    // Nothing creates this folder: the write has to return a message and must not make the folder
    // itself.
    ProgramFolder::setOverride(gone);
    EXPECT_FALSE(Write_MainViewFile(view).isEmpty()) << "a file not written is said";
    EXPECT_FALSE(QFileInfo::exists(gone));
}

} // namespace
