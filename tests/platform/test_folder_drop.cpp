/*
 * Checks how a drop is turned into a folder path and how a widget is made to take such drops.
 * droppedFolder reads the URLs of a drop, or a plain list of them with rules, and answers with no
 * value when there is no local path to use. The filter tests send drag events to a real line edit
 * and watch which are accepted and what the callback receives.
 */
#include "platform/widgets/FolderDrop.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace velkari;

TEST(FolderDrop, ADroppedFileGivesItsFolderAndAFolderStaysWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder and the file are really created, since a path string alone does not tell one from
    // the other.
    const QString logs = QDir(dir.path()).filePath(QStringLiteral("Logs"));
    ASSERT_TRUE(QDir().mkpath(logs));
    const QString file = QDir(logs).filePath(QStringLiteral("a.csv"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // A trailing slash is dropped from the answer, except for the root, where nothing would be
    // left.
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

    // With several files the first one decides: the answer is the folder of a.csv, not the
    // temporary folder named second.
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(dir.path())});
    EXPECT_EQ(droppedFolder(two), logs);
}

TEST(FolderDrop, DropsWithoutFilesAreIgnored)
{
    // The text looks like a path, but it is not a URL, so it must not count as a dropped folder.
    QMimeData textOnly;
    textOnly.setText(QStringLiteral("/tmp"));
    EXPECT_EQ(droppedFolder(textOnly), std::nullopt);

    QMimeData webLink;
    webLink.setUrls({QUrl(QStringLiteral("https://velkari.example/logs"))});
    EXPECT_EQ(droppedFolder(webLink), std::nullopt);
}

TEST(FolderDrop, EachRuleChangesOnlyTheDropsItNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString logs = QDir(dir.path()).filePath(QStringLiteral("Logs"));
    ASSERT_TRUE(QDir().mkpath(logs));
    const QString hidden = QDir(logs).filePath(QStringLiteral(".hidden"));
    QFile f(hidden);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QUrl web(QStringLiteral("https://velkari.example/logs"));
    const QUrl local = QUrl::fromLocalFile(logs);
    // This path leads back to Logs by a detour, so it shows whether the answer was tidied or taken
    // as dropped.
    const QUrl dotted = QUrl::fromLocalFile(logs + QStringLiteral("/./../Logs/"));

    struct Case {
        QList<QUrl> urls;
        FolderDropRules rules;
        std::optional<QString> folder;
    };
    // By default the web link is passed over and the local folder after it is used. With
    // firstUrlOnly the link in front ends the search, so the same list gives nothing. Without
    // cleanPath the dotted path loses just its last slash.
    const Case cases[] = {
        {{web, local}, {}, logs},
        {{web, local}, {.firstUrlOnly = true}, std::nullopt},
        {{local, web}, {.firstUrlOnly = true}, logs},
        {{dotted}, {}, logs + QStringLiteral("/./../Logs")},
        {{dotted}, {.cleanPath = true}, logs},
        {{QUrl::fromLocalFile(hidden)}, {}, logs},
        {{QUrl::fromLocalFile(hidden)}, {.hiddenFileStaysWhole = true}, hidden},
    };
    for (const Case& c : cases)
        EXPECT_EQ(droppedFolder(c.urls, c.rules), c.folder) << c.urls.first().toString().toStdString();
}

TEST(FolderDropFilter, TakesDragsThatCarryUrlsAndHandsOnTheDrop)
{
    QLineEdit box;
    QList<QUrl> received;
    int drops = 0;
    FolderDropFilter filter(
        [&](const QMimeData& data) {
            ++drops;
            received = data.urls();
        },
        nullptr);
    filter.watch(&box);
    EXPECT_TRUE(box.acceptDrops());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp"))});
    QMimeData text;
    text.setText(QStringLiteral("/tmp"));
    struct Case {
        const QMimeData* data;
        bool accepted;
    };
    // A line edit accepts dragged text by itself, so the refused text row shows that the filter
    // decides in its place.
    for (const Case& c : {Case{&files, true}, Case{&text, false}}) {
        QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, c.data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted) << c.data->formats().join(u' ').toStdString();
    }

    // A drop arrives only after an accepted enter, as from a file manager.
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &enter);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drops, 1);
    // The callback gets the drop's own data, so the URLs must come through unchanged.
    EXPECT_EQ(received, files.urls());
}
