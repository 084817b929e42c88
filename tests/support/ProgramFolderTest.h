#pragma once
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velkari::test {

// Folder of the built program (build/bin): the companion library and simulator live there.
QString builtProgramFolder();

// Each test runs inside its own temporary program folder holding the companion library.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString folder() const { return dir_.path(); }
    QString fileInFolder(const QString& name) const;
    // Leaves the folder without the companion library (start-up checks need that case).
    void removeCompanionLibrary();

private:
    QTemporaryDir dir_;
};

} // namespace velkari::test
