/*
 * Loads the companion library from the program folder and checks that missing, incomplete and
 * unreadable files give different states. The calls are static, so a loaded library and a clock
 * override are shared state that later calls see.
 */
#include "platform/CompanionLibrary.h"
#include "ProgramFolderTest.h"

#include <QFile>

using namespace velkari;
using velkari::test::ProgramFolderTest;

class CompanionLibraryTest : public ProgramFolderTest {};

TEST_F(CompanionLibraryTest, LoadsFromTheProgramFolderAndReportsItsVersion)
{
    EXPECT_EQ(CompanionLibrary::load(), CompanionLibrary::Status::Loaded);
    EXPECT_EQ(CompanionLibrary::vq_Version(), QStringLiteral("Ver1.24"));
    const double a = CompanionLibrary::vn_timeGetTime();
    const double b = CompanionLibrary::vn_timeGetTime();
    // Equal readings pass, as both calls may fall into the same clock tick.
    EXPECT_LE(a, b);
}

TEST_F(CompanionLibraryTest, MissingFileIsToldApartAndCallsThrow)
{
    removeCompanionLibrary();
    EXPECT_EQ(CompanionLibrary::load(), CompanionLibrary::Status::FileMissing);
    EXPECT_THROW(CompanionLibrary::vn_timeGetTime(), CompanionLibrary::Unavailable);
    EXPECT_THROW(CompanionLibrary::vq_Version(), CompanionLibrary::Unavailable);
}

TEST_F(CompanionLibraryTest, MissingSymbolAndBrokenFileAreToldApart)
{
    removeCompanionLibrary();
    const QString target = fileInFolder(QString::fromLatin1(CompanionLibrary::FileName));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELKARI_TEST_LIB_DIR "/vnx200_without_odd.so"), target));
    EXPECT_EQ(CompanionLibrary::load(), CompanionLibrary::Status::SymbolMissing);

    // The first library is let go before its file is replaced, so that the next load() meets the
    // new content.
    CompanionLibrary::unload();
    QFile::remove(target);
    QFile garbage(target);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a library");
    // Closing writes out the buffered text before load() reads the file.
    garbage.close();
    EXPECT_EQ(CompanionLibrary::load(), CompanionLibrary::Status::LoadFailed);
}

TEST_F(CompanionLibraryTest, ClockOverrideReplacesTheLibraryClock)
{
    CompanionLibrary::setClockOverride([] { return 1234.5; });
    EXPECT_EQ(CompanionLibrary::vn_timeGetTime(), 1234.5);
    // The override would outlast this test, so an empty function takes its place.
    CompanionLibrary::setClockOverride({});
}
