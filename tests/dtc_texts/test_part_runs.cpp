// A part that J2012 names by letter keeps one name, its letter or its number, through every code of its run, in
// whatever block the run lies, and each code reads the condition J2012 gives it in the order J2012 gives them.

#include "CatalogueProbe.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace velkari {
namespace {

using namespace test;

// What J2012 says a code of a run stands for.
enum class Condition {
    Circuit, RangePerformance, Performance, Low, High, Intermittent, Correlation, StuckOpen, StuckClosed
};

// What the wording of a text says about the condition.
enum class Reading { Plain, Performance, Low, High, Intermittent, Correlation, StuckOpen, StuckClosed };

const char* nameOf(Reading r)
{
    switch (r) {
    case Reading::Plain: return "a plain fault";
    case Reading::Performance: return "performance";
    case Reading::Low: return "low";
    case Reading::High: return "high";
    case Reading::Intermittent: return "intermittent";
    case Reading::Correlation: return "correlation";
    case Reading::StuckOpen: return "stuck open";
    case Reading::StuckClosed: return "stuck closed";
    }
    return "?";
}

// Compatibility forms folded (（Low) reads as (Low)), blanks dropped, so only the words are compared.
QString folded(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC).remove(u' ').remove(QChar(0x3000));
}

// The first matching wording decides: "作動不良/開固着" is stuck open, "値間欠" intermittent, not performance.
Reading readingOf(const QString& text)
{
    static const std::vector<std::pair<QRegularExpression, Reading>> wordings = {
        {QRegularExpression(QStringLiteral("相関")), Reading::Correlation},
        {QRegularExpression(QStringLiteral("間欠")), Reading::Intermittent},
        {QRegularExpression(QStringLiteral("(低い|\\(Low\\)|低電圧異常)$")), Reading::Low},
        {QRegularExpression(QStringLiteral("(高い|\\(High\\)|高電圧異常)$")), Reading::High},
        {QRegularExpression(QStringLiteral("閉固着")), Reading::StuckClosed},
        {QRegularExpression(QStringLiteral("開固着")), Reading::StuckOpen},
        {QRegularExpression(QStringLiteral("性能|作動不良|レンジ外れ")), Reading::Performance},
    };
    const QString words = folded(text);
    for (const auto& [wording, reading] : wordings)
        if (wording.match(words).hasMatch())
            return reading;
    return Reading::Plain;
}

// A range/performance code may read as a plain fault: the quoted rows of these runs write it "センサ6異常".
bool accepts(Condition c, Reading r)
{
    switch (c) {
    case Condition::Circuit: return r == Reading::Plain;
    case Condition::RangePerformance: return r == Reading::Performance || r == Reading::Plain;
    case Condition::Performance: return r == Reading::Performance;
    case Condition::Low: return r == Reading::Low;
    case Condition::High: return r == Reading::High;
    case Condition::Intermittent: return r == Reading::Intermittent;
    case Condition::Correlation: return r == Reading::Correlation;
    case Condition::StuckOpen: return r == Reading::StuckOpen;
    case Condition::StuckClosed: return r == Reading::StuckClosed;
    }
    return false;
}

// The part a text names: every condition word taken out, then a trailing "制御回路", and the "HV" that opens the
// texts of some blocks and not of others.
QString partOf(const QString& text)
{
    static const QRegularExpression condition(QStringLiteral(
        "作動不良/開固着|\\((Low|High|レンジ外れ)\\)|(低電圧|高電圧|間欠|性能|回路|通信|相関)異常|性能低下|(電圧|値)(低い|高い|間欠)"
        "|作動不良|開固着|閉固着|断線|ショート|異常"));
    static const QRegularExpression controlCircuit(QStringLiteral("(制御)?回路$|制御$"));
    QString part = folded(text).remove(condition).remove(controlCircuit);
    if (part.startsWith(QStringLiteral("HV")))
        part.remove(0, 2);
    return part;
}

// One part of a run: J2012's letter (or name) for it and its codes with the condition of each.
struct Member
{
    const char* name;
    std::vector<std::pair<int, Condition>> codes;
};

// Parts of one kind that J2012 tells apart by letter or name; the texts must tell them apart too.
struct Family
{
    const char* name;
    std::vector<Member> members;
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

std::string familyName(const ::testing::TestParamInfo<Family>& info) { return info.param.name; }

class PartRuns : public ::testing::TestWithParam<Family>
{
};

TEST_P(PartRuns, EveryCodeReadsTheConditionJ2012GivesIt)
{
    for (const Member& m : GetParam().members)
        for (const auto& [code, condition] : m.codes) {
            const QString text = catalogueText('P', code);
            ASSERT_FALSE(text.isEmpty()) << codeName('P', code).toStdString();
            EXPECT_TRUE(accepts(condition, readingOf(text)))
                << codeName('P', code).toStdString() << " (" << m.name << ") reads as " << nameOf(readingOf(text)) << ": "
                << text.toStdString();
        }
}

TEST_P(PartRuns, EachPartKeepsOneNameThroughItsRunAndNoOtherPartHasIt)
{
    std::vector<std::pair<QString, const char*>> parts;
    for (const Member& m : GetParam().members) {
        ASSERT_FALSE(m.codes.empty()) << m.name;
        const int first = m.codes.front().first;
        const QString part = partOf(catalogueText('P', first));
        ASSERT_FALSE(part.isEmpty()) << codeName('P', first).toStdString();
        for (const auto& [code, condition] : m.codes) {
            const QString own = partOf(catalogueText('P', code));
            EXPECT_TRUE(own == part) << m.name << ": " << codeName('P', code).toStdString() << " names " << own.toStdString()
                                     << ", " << codeName('P', first).toStdString() << " " << part.toStdString();
        }
        for (const auto& [other, otherName] : parts)
            EXPECT_TRUE(part != other) << m.name << " is named " << part.toStdString() << " as " << otherName << " is";
        parts.emplace_back(part, m.name);
    }
}

using C = Condition;

// A circuit code, then range/performance, low, high and intermittent, from the first code on.
std::vector<std::pair<int, Condition>> fullRun(int circuitCode)
{
    return {{circuitCode, C::Circuit},
            {circuitCode + 1, C::RangePerformance},
            {circuitCode + 2, C::Low},
            {circuitCode + 3, C::High},
            {circuitCode + 4, C::Intermittent}};
}

// Range/performance, low and high from the first code on: the codes of a run that the catalogue fills.
std::vector<std::pair<int, Condition>> rangeLowHigh(int first)
{
    return {{first, C::RangePerformance}, {first + 1, C::Low}, {first + 2, C::High}};
}

// P0861 and P0862 (module A low and high) are quoted as "機構2" and "機構3" and stand as they are; P253A, P253C and
// P253D read the PTO control texts of P260A to P260C as shared texts, and P2418 to P2420 and P2451 the purge valve's.
INSTANTIATE_TEST_SUITE_P(
    J2012Runs, PartRuns,
    ::testing::Values(
        Family{"HybridBatteryTemperatureSensors",
               {{"A", fullRun(0x0A9B)}, {"B", fullRun(0x0AC5)}, {"C", fullRun(0x0ACA)}, {"D", fullRun(0x0AE8)},
                {"E", rangeLowHigh(0x0BC3)}, {"F", rangeLowHigh(0x0C34)}, {"G", rangeLowHigh(0x0C7D)},
                {"H", rangeLowHigh(0x0C82)}, {"I", rangeLowHigh(0x0C89)}, {"J", rangeLowHigh(0x0C8E)},
                {"K", rangeLowHigh(0x0C93)}, {"L", rangeLowHigh(0x0C98)}}},
        Family{"HybridBatteryCurrentSensors",
               {{"A", fullRun(0x0ABF)}, {"B", {{0x0B10, C::Low}, {0x0B11, C::High}}}, {"A/B", {{0x0B13, C::Correlation}}}}},
        Family{"InverterTemperatureSensors",
               {{"drive motor inverter A", fullRun(0x0AED)},
                {"drive motor inverter B", fullRun(0x0AF2)},
                {"generator inverter A",
                 {{0x0BCD, C::RangePerformance}, {0x0BCE, C::Low}, {0x0BCF, C::High}, {0x0BD0, C::Intermittent}}}}},
        Family{"DcDcConverterTemperatureSensors",
               {{"A", {{0x0C39, C::RangePerformance}, {0x0C3A, C::Low}, {0x0C3B, C::High}, {0x0C3C, C::Intermittent}}},
                {"B", {{0x0C3E, C::RangePerformance}, {0x0C3F, C::Low}, {0x0C40, C::High}, {0x0C41, C::Intermittent}}}}},
        Family{"MotorElectronicsCoolantPumps",
               {{"A", {{0x0A05, C::Circuit}, {0x0A06, C::Low}, {0x0A07, C::High}, {0x0C73, C::Performance}}}}},
        Family{"UpshiftSkipShift",
               {{"solenoid", {{0x0803, C::Circuit}, {0x080B, C::RangePerformance}, {0x080C, C::Low}, {0x080D, C::High}}},
                {"lamp", {{0x0804, C::Circuit}}}}},
        Family{"GearShiftControlModules",
               {{"A", {{0x085D, C::Performance}, {0x0860, C::Circuit}}},
                {"B", {{0x085A, C::Circuit}, {0x085B, C::Low}, {0x085C, C::High}}}}},
        Family{"ChargingSystemContactors",
               {{"positive A", {{0x0D08, C::StuckClosed}}}, {"negative A", {{0x0D0F, C::StuckClosed}}}}},
        Family{"BatteryCharger",
               {{"A output voltage", {{0x0D20, C::Performance}}},
                {"A input voltage sensor A", rangeLowHigh(0x0D3E)},
                {"hybrid battery output voltage sensor", rangeLowHigh(0x0D4D)},
                {"hybrid battery output current sensor", rangeLowHigh(0x0D52)},
                {"proximity detection circuit A", {{0x0D58, C::Low}, {0x0D59, C::High}}},
                {"hybrid battery output power", {{0x0D5C, C::Performance}}},
                {"control module A", {{0x0D67, C::Performance}}},
                {"input circuit", {{0x0D81, C::RangePerformance}}}}},
        Family{"PtoCircuits",
               {{"sense", {{0x253B, C::RangePerformance}, {0x253E, C::Intermittent}}},
                {"control", {{0x260A, C::Circuit}, {0x260B, C::Low}, {0x260C, C::High}}}}},
        Family{"EvapValves",
               {{"purge valve A", {{0x0443, C::Circuit}, {0x0444, C::Circuit}, {0x0445, C::Circuit},
                                   {0x0458, C::Low}, {0x0459, C::High}}},
                {"vent valve", {{0x2421, C::StuckOpen}}},
                {"switching valve", {{0x2450, C::StuckOpen}}}}}),
    familyName);

// The frontal stages of one seat: the codes in stage order.
struct SeatStages
{
    int firstCode;
    int firstStage;
    int stages;
};

// The restraint most of the codes name: the one a code that names another has taken from somewhere else.
QString mostNamed(const std::vector<QString>& names)
{
    std::map<QString, int> counts;
    for (const QString& n : names)
        ++counts[n];
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// B0001 (driver, stage 1) is quoted as "頭部エアバッグ" and stands as it is.
TEST(DeploymentStages, EverySeatNamesOneFrontalRestraintWithItsStageNumbers)
{
    static const QRegularExpression shape(QStringLiteral("^(.+) (\\S+) (\\d) 展開$"));
    const std::vector<SeatStages> seats = {{0x0002, 2, 2}, {0x0010, 1, 3}, {0x0031, 1, 3},
                                           {0x0039, 1, 3}, {0x0041, 1, 3}, {0x0049, 1, 3}};
    std::vector<int> codes;
    std::vector<QString> restraints;
    std::vector<QString> seatNames;
    for (const SeatStages& s : seats) {
        QString seat;
        for (int i = 0; i < s.stages; ++i) {
            const int code = s.firstCode + i;
            const QString text = catalogueText('B', code);
            const auto m = shape.match(text);
            ASSERT_TRUE(m.hasMatch()) << codeName('B', code).toStdString() << ": " << text.toStdString();
            if (seat.isEmpty())
                seat = m.captured(1);
            EXPECT_TRUE(m.captured(1) == seat) << codeName('B', code).toStdString() << ": " << text.toStdString();
            EXPECT_EQ(m.captured(3).toInt(), s.firstStage + i) << codeName('B', code).toStdString();
            codes.push_back(code);
            restraints.push_back(m.captured(2));
        }
        for (const QString& other : seatNames)
            EXPECT_TRUE(seat != other) << codeName('B', s.firstCode).toStdString() << " names the seat " << seat.toStdString();
        seatNames.push_back(seat);
    }
    const QString frontal = mostNamed(restraints);
    for (std::size_t i = 0; i < codes.size(); ++i)
        EXPECT_TRUE(restraints[i] == frontal) << codeName('B', codes[i]).toStdString() << " names " << restraints[i].toStdString()
                                              << ", the other seats " << frontal.toStdString();
}

} // namespace
} // namespace velkari
