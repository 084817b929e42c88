/*
 * Checks how numbered file names are chosen: the search for the first free number, the
 * continuation from an existing name, and the flag pair that decides whether a PID is polled. The
 * searches run on in-memory predicates and plain path strings, so no files are created. Most tests
 * walk a table of cases and attach the row to each failure message.
 */
#include "core/PidPolling.h"
#include "core/ELM327_Info.h"
#include "core/SaveFolder.h"

#include <QCoreApplication>
#include <QSet>
#include <gtest/gtest.h>

using namespace velkari;

namespace {
// Serves both as the name maker handed to the search and as the source of the expected names, so
// the rows need to state only numbers.
QString nameOf(qint64 n)
{
    return QStringLiteral("f") + SaveFolder::numberText(n);
}
} // namespace

TEST(FirstFreeNumberedName, StopsAtTheFirstFreeNumberOrAtTheLastOneTried)
{
    struct Case {
        const char* name;
        qint64 first;
        std::optional<qint64> last;
        QList<qint64> taken;
        // When free is false this is the last number tried, not a usable one: with 1 to 3 all
        // taken, the result is 3.
        qint64 number;
        bool free;
    };
    const Case cases[] = {
        {"first is free", 1, std::nullopt, {}, 1, true},
        {"skips taken numbers", 1, std::nullopt, {1, 2, 3}, 4, true},
        {"a gap is used", 1, 10, {1, 3}, 2, true},
        {"starts where asked", 5, 10, {1, 2, 3}, 5, true},
        {"the last number may be the free one", 1, 3, {1, 2}, 3, true},
        {"everything up to the last is taken", 1, 3, {1, 2, 3, 4}, 3, false},
        {"a first beyond the last is tried alone", 7, 3, {7}, 7, false},
        {"no bound passes 1000", 998, std::nullopt, {998, 999, 1000}, 1001, true},
    };
    for (const Case& c : cases) {
        // The search asks about names, not numbers, so the taken numbers are turned into names
        // first.
        const QSet<QString> taken = [&] {
            QSet<QString> names;
            for (qint64 n : c.taken)
                names.insert(nameOf(n));
            return names;
        }();
        const auto found = SaveFolder::firstFreeNumberedName(nameOf, c.first, c.last,
                                                             [&](const QString& name) { return taken.contains(name); });
        EXPECT_EQ(found.number, c.number) << c.name;
        EXPECT_EQ(found.name, nameOf(c.number)) << c.name;
        EXPECT_EQ(found.free, c.free) << c.name;
    }
}

TEST(FirstFreeNumberedName, PumpsEventsBetweenTriesOnlyWhenAsked)
{
    for (bool pump : {false, true}) {
        bool handled = false;
        // A queued call runs only once the event loop is processed, so the flag shows whether the
        // search pumped events. Names 1 and 2 count as taken, which gives it tries to pump
        // between.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);
        const auto found = SaveFolder::firstFreeNumberedName(nameOf, 1, 3, [&](const QString& name) { return name != nameOf(3); }, pump);
        EXPECT_EQ(found.number, 3);
        EXPECT_EQ(handled, pump) << pump;
        // Without pumping the call is still queued here; it must run before the flag it captures
        // by reference goes out of scope.
        QCoreApplication::processEvents();
    }
}

TEST(SuppliedAndPolled, NeedsBothTheVehicleAndThePollingSetting)
{
    const struct {
        int supplied;
        int polled;
        bool expected;
    } cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        ELM327_Info device;
        device.set_Enabled_Mode1_PIDs(0x0D, static_cast<std::uint8_t>(c.supplied));
        device.set_PID_Receive_Enabled(0x0D, c.polled);
        EXPECT_EQ(suppliedAndPolled(device, 0x0D), c.expected) << c.supplied << c.polled;
        // The neighbouring PID was never set on this fresh device, so it must stay unpolled in
        // every row.
        EXPECT_FALSE(suppliedAndPolled(device, 0x0C)) << c.supplied << c.polled;
    }
}

TEST(LaterNames, CountOnFromTheNumberOfTheNameUpToTheLast)
{
    struct Case {
        const char* path;
        std::optional<qint64> last;
        QStringList later; // every name handed out, until none is left or three were taken
    };
    const Case cases[] = {
        {"/logs/VK24012414-001.csv", std::nullopt, {"/logs/VK24012414-002.csv", "/logs/VK24012414-003.csv", "/logs/VK24012414-004.csv"}},
        {"/logs/VK24012414-999.csv", std::nullopt, {"/logs/VK24012414-1000.csv", "/logs/VK24012414-1001.csv", "/logs/VK24012414-1002.csv"}},
        {"/a-b/VK24031509-998.rtf", 999, {"/a-b/VK24031509-999.rtf"}},
        {"/a/VK24031509-999.txt", 999, {}},
        {"/a/Os24011510-9999.bmp", 10000, {"/a/Os24011510-10000.bmp"}},
        {"/a/dg24012414-041", std::nullopt, {"/a/dg24012414-042", "/a/dg24012414-043", "/a/dg24012414-044"}},
    };
    for (const Case& c : cases) {
        // The result is a callable that hands out one name per call and an empty string when none
        // is left. With 998 and a last number of 999 it gives 999, then nothing. Zero padding is
        // kept (041 to 042) and the number may grow wider (999 to 1000).
        const NextName next = SaveFolder::laterNames(QString::fromUtf8(c.path), c.last);
        ASSERT_TRUE(next) << c.path;
        QStringList later;
        // Rows without a last number never run out, so the loop stops at three names.
        for (QString name = next(); !name.isEmpty() && later.size() < 3; name = next())
            later << name;
        EXPECT_EQ(later, c.later) << c.path;
    }
}

TEST(LaterNames, ANameWithoutANumberHasNone)
{
    // Only digits right after a dash in the file name itself count: a dash in the folder, a hex
    // prefix, a space or a sign all yield an empty callable, unlike an exhausted one, which still
    // converts to true.
    for (const char* path : {"/a/taken.bmp", "/a-001/taken.bmp", "/a/VK-.csv", "/a/VK-0x1.csv", "/a/VK- 12.csv", "/a/VK-+12.csv", ""})
        EXPECT_FALSE(SaveFolder::laterNames(QString::fromUtf8(path), std::nullopt)) << path;
}
