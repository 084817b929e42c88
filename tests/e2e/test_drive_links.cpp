/*
 * Starts the driver program as a separate process and checks what it leaves at ports/COM1 in the
 * folder it is given. A link that was there before must come back, a plain file must stay
 * untouched, and a link made by the driver itself must be gone, even when the run fails. Only the
 * exit code, the output and the folder are examined, since the driver's inner state is out of
 * reach.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

QString comLink(const QTemporaryDir& dir)
{
    return QDir(dir.path()).filePath(QStringLiteral("ports/COM1"));
}

TEST(VelkariDrive, TheUsersOwnLinkComesBackAfterTheRoadAndTheClearIsOnIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("ports")));
    const fs::path link = comLink(dir).toStdString();
    // The target need not exist: creating the link and reading it back work on the link itself.
    fs::create_symlink("/dev/ttyUSB7", link);

    QProcess drive;
    drive.start(QStringLiteral(VELKARI_DRIVE), {QStringLiteral("--folder"), dir.path()});
    ASSERT_TRUE(drive.waitForFinished(180000));
    const QString out = QString::fromUtf8(drive.readAllStandardOutput());
    EXPECT_EQ(drive.exitCode(), 0) << drive.readAllStandardError().toStdString();
    // indexOf gives -1 for a missing text. The first position is checked to be at least 0, so the
    // two greater-than checks prove both presence and order.
    const auto at = [&](const char* text) { return out.indexOf(QString::fromUtf8(text)); };
    EXPECT_GE(at("情報一覧"), 0) << out.toStdString();
    EXPECT_GT(at("ダイアグを消去しました。"), at("情報一覧"));
    EXPECT_GT(at("車両との通信を終了しました"), at("ダイアグを消去しました。"));
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), fs::path("/dev/ttyUSB7"));
}

struct LinkCase {
    const char* name;
    bool fileInTheWay;      // ports/COM1 is a plain file of the user's, not a link
    const char* errorText;
};

class DriveLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(DriveLinks, TheDriverLeavesNoLinkOfItsOwnAndReplacesNoFile)
{
    const LinkCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("ports")));
    if (c.fileInTheWay) {
        QFile file(comLink(dir));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Known content, so that a replaced or truncated file shows up at the end.
        file.write("mine");
    }
    QProcess drive;
    drive.start(QStringLiteral(VELKARI_DRIVE), {QStringLiteral("--folder"), dir.path(), QStringLiteral("/dev/null")});
    ASSERT_TRUE(drive.waitForFinished(120000));
    EXPECT_NE(drive.exitCode(), 0);
    EXPECT_TRUE(drive.readAllStandardError().contains(c.errorText));
    const fs::path link = comLink(dir).toStdString();
    if (c.fileInTheWay) {
        QFile file(comLink(dir));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("mine"));
    } else {
        // symlink_status looks at the link without following it. A plain exists(link) would also
        // be false for a dangling link and miss it.
        EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "a dangling link would be followed by a later run";
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, DriveLinks,
                         ::testing::Values(LinkCase{"NoLinkBefore", false, "デバイスが見つかりません。"},
                                           LinkCase{"FileInTheWay", true, "is not a link"}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

} // namespace
