#pragma once
#include "ProgramFolderTest.h"
#include "platform/SerialControl.h"
#include "core/ELM327_Info.h"
#include "sim/Elm327Sim.h"

#include <QStringList>

#include <memory>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

namespace velkari::test {

// A fresh program folder, a factory-reset device model, a simulated adapter linked as COM1 and
// the serial control the exchanges run through.
class AdapterTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens COM1 at once (the program's own open waits 250 ms, which most tests do not need).
    void openPort();
    // The clock reads these values in turn, the last one from then on.
    void clockReads(const QList<double>& readings);
    int clockReadCount() const { return *clockReads_; }
    // The reply as a normal adapter sends it: echo, the lines, a blank line and the prompt.
    static QString reply(const QString& command, const QStringList& lines);

    std::unique_ptr<sim::Elm327Sim> sim;
    ELM327_Info device;
    SerialControl comm;

private:
    std::shared_ptr<int> clockReads_ = std::make_shared<int>(0);
};

} // namespace velkari::test
