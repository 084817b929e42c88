/*
 * Checks the lock file that keeps a second copy of the program from starting. One test plants
 * different leftovers under the lock's name and expects each to be replaced by a regular file that
 * goes away with its holder; the other runs holders one after another and expects a refusal only
 * while the first still lives.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace velkari;

namespace {

struct Leftover {
    const char* name;
    // Returns false when the leftover could not be made, which ends the test before it can pass on
    // an empty folder.
    std::function<bool(const QDir& folder, const QString& lock)> leave;
};

TEST(SingleInstance, WhateverALostCopyLeftUnderTheNameIsTakenOverAndLinksAreNotFollowed)
{
    const Leftover cases[] = {
        {"nothing", [](const QDir&, const QString&) { return true; }},
        {"empty file", [](const QDir&, const QString& lock) { return QFile(lock).open(QIODevice::WriteOnly); }},
        {"pipe", [](const QDir&, const QString& lock) { return ::mkfifo(QFile::encodeName(lock).constData(), 0644) == 0; }},
        {"link to a file", [](const QDir& folder, const QString& lock) {
             QFile target(folder.filePath(QStringLiteral("target")));
             return target.open(QIODevice::WriteOnly) && target.write("keep") == 4 && QFile::link(target.fileName(), lock);
         }},
    };
    for (const Leftover& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QDir folder(dir.path());
        const QString lock = folder.filePath(QStringLiteral("velkari.lock"));
        ASSERT_TRUE(c.leave(folder, lock));
        {
            // The inner scope ends the holder before the checks below, which expect its file to be
            // gone.
            SingleInstance instance(lock);
            EXPECT_FALSE(instance.PrevInstance());
            EXPECT_FALSE(instance.cannotLock()) << instance.reason().toStdString();
            const QFileInfo held(lock);
            // isFile follows links, so the link itself has to be ruled out separately.
            EXPECT_TRUE(held.isFile() && !held.isSymLink());
            EXPECT_GT(held.size(), 0) << "the holder's number is in it";
        }
        EXPECT_FALSE(QFileInfo::exists(lock));
        QFile target(folder.filePath(QStringLiteral("target")));
        // Only the link row makes a target; in the others the open fails and the check is skipped.
        if (target.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(target.readAll(), "keep") << "the link's target is not written";
        }
    }
}

TEST(SingleInstance, AHolderRefusesTheNextUntilItGoes)
{
    QTemporaryDir dir;
    const QString lock = QDir(dir.path()).filePath(QStringLiteral("velkari.lock"));
    auto first = std::make_unique<SingleInstance>(lock);
    ASSERT_FALSE(first->PrevInstance());
    {
        SingleInstance second(lock);
        EXPECT_TRUE(second.PrevInstance());
        // Being refused by a living holder is a different answer from being unable to lock.
        EXPECT_FALSE(second.cannotLock());
    }
    EXPECT_TRUE(QFileInfo::exists(lock)) << "a refused start leaves the holder's file alone";
    first.reset();
    SingleInstance third(lock);
    EXPECT_FALSE(third.PrevInstance());
    EXPECT_FALSE(third.cannotLock());
}

} // namespace
