/*
 * Gives a test its own program folder with a copy of the companion library, and points
 * ProgramFolder at it. Library, clock, time, folder override and messages are reached through
 * static calls and outlive a fixture, so SetUp and TearDown both reset them.
 */
#include "ProgramFolderTest.h"

#include "platform/CompanionLibrary.h"
#include "platform/LocalTime.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>

namespace velkari::test {

QString builtProgramFolder()
{
    return QStringLiteral(VELKARI_BIN_DIR);
}

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    const QString lib = QString::fromLatin1(CompanionLibrary::FileName);
    ASSERT_TRUE(QFile::copy(QDir(builtProgramFolder()).filePath(lib), QDir(folder()).filePath(lib)))
        << "companion library not built in " << builtProgramFolder().toStdString();
    CompanionLibrary::unload();
    CompanionLibrary::setClockOverride({});
    LocalTime::setOverride({});
    ProgramFolder::setOverride(folder());
    MessageBox::clear();
}

void ProgramFolderTest::TearDown()
{
    // Unloaded here because the temporary folder holding the library file is deleted later, with
    // the fixture.
    CompanionLibrary::unload();
    CompanionLibrary::setClockOverride({});
    LocalTime::setOverride({});
    ProgramFolder::setOverride({});
    MessageBox::clear();
}

QString ProgramFolderTest::fileInFolder(const QString& name) const
{
    return QDir(folder()).filePath(name);
}

void ProgramFolderTest::removeCompanionLibrary()
{
    // A loaded library would stay usable after its file is gone.
    CompanionLibrary::unload();
    QFile::remove(fileInFolder(QString::fromLatin1(CompanionLibrary::FileName)));
}

} // namespace velkari::test
