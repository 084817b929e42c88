#pragma once
#include "ProgramFolderTest.h"
#include "Road.h"
#include "core/ELM327_Info.h"
#include "shell/forms/Form1.h"
#include "sim/Elm327Sim.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace velkari::test {

// A program folder, the simulated adapter linked as COM1, and the real main window walked by a Road.
class RoadTest : public ProgramFolderTest {
public:
    void SetUp() override;
    void TearDown() override;
    using ProgramFolderTest::fileInFolder;
    using ProgramFolderTest::removeCompanionLibrary;

    // Writes "config.dat" before start-up: the terms accepted, COM1 saved, the notice off, then the change.
    void storeSettings(const std::function<void(ELM327_Info&)>& change = {});
    // The settings as the last closing wrote them.
    ELM327_Info storedSettings() const;
    // Creates the window and runs start-up; false at an ending.
    bool startUp();
    bool refuseTerms = false;
    // Start-up and connect.
    bool connected();
    QString mainView() const;
    QStringList boxTexts() const;
    QString status() const;
    // Names of the files in the program folder that end so.
    QStringList filesEndingWith(const QString& suffix) const;
    // The data rows of a CSV log, -1 when it cannot be read.
    static int logRows(const QString& path);

    std::unique_ptr<sim::Elm327Sim> sim;
    std::unique_ptr<Form1> form;
    std::unique_ptr<drive::Road> road;
};

} // namespace velkari::test
