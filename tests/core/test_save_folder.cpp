/*
 * Checks where a chosen save folder resolves when the working directory differs from the program's
 * folder. The fixture builds both folder trees, redirects the desktop to a folder of its own and
 * switches the working directory; the test then compares the returned base and the setting left
 * behind.
 */
#include "ProgramFolderTest.h"
#include "core/SaveFolder.h"
#include "platform/Desktop.h"

#include <QDir>

using namespace velkari;

namespace {

// The working directory of the test elsewhere, with folders of the same names as the program's.
class SaveFolderBase : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(elsewhere.isValid());
        // Only "logs" exists in both places, so a lookup relative to the working directory would
        // give a different result in either case.
        for (const char* name : {"logs", "only-elsewhere"})
            ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QString::fromLatin1(name)));
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("logs")));
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("Desktop")));
        Desktop::setFolderOverride(fileInFolder(QStringLiteral("Desktop")));
        // Must be read before the switch below, since TearDown returns to it.
        before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    }
    void TearDown() override
    {
        // Leaves the temporary folder before its QTemporaryDir member is destroyed and tries to
        // remove it.
        QDir::setCurrent(before);
        Desktop::setFolderOverride({});
        ProgramFolderTest::TearDown();
    }

    QTemporaryDir elsewhere;
    QString before;
};

} // namespace

TEST_F(SaveFolderBase, AChosenRelativeFolderLiesInTheProgramsFolderNotTheWorkingDirectory)
{
    struct Case {
        const char* what;
        QString chosen;
        QString base;
        QString setting; // the chosen folder afterwards
    };
    const QString logs = fileInFolder(QStringLiteral("logs"));
    const QString desktop = fileInFolder(QStringLiteral("Desktop"));
    const Case cases[] = {
        {"a relative folder of the program's folder", QStringLiteral("logs"), logs, QStringLiteral("logs")},
        {"with dots on the way", QStringLiteral("./Desktop/../logs/"), logs, QStringLiteral("./Desktop/../logs/")},
        {"a relative folder only the working directory has", QStringLiteral("only-elsewhere"), desktop, desktop},
        {"an absolute folder", elsewhere.filePath(QStringLiteral("logs")), elsewhere.filePath(QStringLiteral("logs")),
         elsewhere.filePath(QStringLiteral("logs"))},
    };
    for (const Case& c : cases) {
        // base() can rewrite its argument: "only-elsewhere" is not found in the program's folder,
        // so both the result and the setting become the desktop path.
        QString chosen = c.chosen;
        EXPECT_EQ(SaveFolder::base(2, chosen), c.base) << c.what;
        EXPECT_EQ(chosen, c.setting) << c.what;
    }
}
