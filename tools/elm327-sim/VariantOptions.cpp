/*
 * Declares the command-line options that vary the simulated vehicle and adapter, and writes their
 * values into SimState. One table drives both steps: variantOptions describes its rows to the
 * parser, and applyVariants later runs each row's function on the values given. Those functions
 * check a value before they store it and report an Outcome, which applyVariants turns into the
 * error line. The first refusal stops the run, and options applied before it stay in the state.
 */
#include "VariantOptions.h"

#include "sim/Elm327Sim.h"

#include <QRegularExpression>

#include <iterator>
#include <optional>

namespace velkari::simtool {

namespace {
using sim::SimState;

// BadForm is a value that cannot be read, NoSuchUnit a known unit name that this vehicle lacks.
// They are kept apart because each gets its own error text.
enum class Outcome { Taken, BadForm, NoSuchUnit };

// The units by the names the options take; a name's place is the unit's place in the vehicle.
const char* const unitNames[] = {"engine", "transmission"};

// Gives nothing both for an unknown name and for a unit not yet added. Callers test isUnitName
// first, so for them an empty result means the unit is absent.
std::optional<int> unitNamed(const SimState& s, const QString& name)
{
    for (int unit = 0; unit < static_cast<int>(std::size(unitNames)); ++unit)
        if (name == QLatin1String(unitNames[unit]))
            return unit < s.ecus.size() ? std::optional<int>(unit) : std::nullopt;
    return std::nullopt;
}

bool isUnitName(const QString& name)
{
    for (const char* known : unitNames)
        if (name == QLatin1String(known))
            return true;
    return false;
}

// Pairs of hexadecimal digits, none or more.
std::optional<QByteArray> hexBytes(const QString& text)
{
    // The text is checked beforehand because fromHex skips characters that are not hexadecimal
    // instead of failing. Empty text passes and gives an empty array, so callers that need bytes
    // must test for that.
    static const QRegularExpression pairs(QStringLiteral("^(?:[0-9A-Fa-f]{2})*$"));
    if (!pairs.match(text).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

std::optional<int> hexByte(const QString& text)
{
    // Exactly two digits are needed: "03" is taken, "3" and "0303" are not.
    const auto bytes = hexBytes(text);
    if (!bytes || bytes->size() != 1)
        return std::nullopt;
    // The unsigned cast keeps bytes from 80 up positive, as the maps keyed by service and PID
    // expect.
    return static_cast<quint8>(bytes->at(0));
}

// A unit's option "UNIT:FIELD...": `take` checks the fields after the unit's name and applies them.
template <typename Take>
Outcome onUnit(SimState& s, const QString& value, qsizetype fields, Take take)
{
    // Splitting keeps empty parts, so "engine:" counts as a name and one empty field, and `take`
    // decides whether empty is allowed.
    QStringList rest = value.split(QLatin1Char(':'));
    if (rest.size() != fields + 1 || !isUnitName(rest[0]))
        return Outcome::BadForm;
    // takeFirst also removes the name, so `take` sees its own fields from index 0.
    const auto unit = unitNamed(s, rest.takeFirst());
    if (!unit)
        return Outcome::NoSuchUnit;
    // `take` works on the unit in place, so it has to check all its fields before it changes one.
    return take(s.ecus[*unit], rest) ? Outcome::Taken : Outcome::BadForm;
}

// A switch has no value, so the argument is ignored.
Outcome addTransmission(SimState& s, const QString&)
{
    sim::addDemoTransmission(s);
    return Outcome::Taken;
}

Outcome answerOrder(SimState& s, const QString& value)
{
    // The order is collected apart and stored only once every name is accepted. A repeated name
    // passes, and the vehicle side uses its first place only.
    QList<int> order;
    for (const QString& name : value.split(QLatin1Char(','))) {
        if (!isUnitName(name))
            return Outcome::BadForm;
        const auto unit = unitNamed(s, name);
        if (!unit)
            return Outcome::NoSuchUnit;
        order.append(*unit);
    }
    s.answerOrder = order;
    return Outcome::Taken;
}

Outcome refuseService(SimState& s, const QString& value)
{
    return onUnit(s, value, 2, [](sim::Ecu& ecu, const QStringList& fields) {
        const auto service = hexByte(fields[0]);
        const auto code = hexByte(fields[1]);
        if (!service || !code)
            return false;
        // Giving the same service again replaces the earlier reason.
        ecu.serviceRefusal[*service] = *code;
        return true;
    });
}

Outcome responsePending(SimState& s, const QString& value)
{
    return onUnit(s, value, 1, [](sim::Ecu& ecu, const QStringList& fields) {
        const auto service = hexByte(fields[0]);
        if (!service)
            return false;
        if (!ecu.pendingFirst.contains(*service))
            ecu.pendingFirst.append(*service);
        return true;
    });
}

Outcome codeFiller(SimState& s, const QString& value)
{
    return onUnit(s, value, 1, [](sim::Ecu& ecu, const QStringList& fields) {
        const auto filler = hexBytes(fields[0]);
        // An empty filler is refused, unlike the empty data that a live value may have.
        if (!filler || filler->isEmpty())
            return false;
        ecu.codeFiller = *filler;
        return true;
    });
}

Outcome liveValue(SimState& s, const QString& value)
{
    return onUnit(s, value, 2, [](sim::Ecu& ecu, const QStringList& fields) {
        const auto pid = hexByte(fields[0]);
        // Empty data is accepted: "engine:0C:" makes the unit answer 41 0C with nothing after it.
        const auto data = hexBytes(fields[1]);
        // A supported-PID bitmap follows from the PIDs the unit has; it is not set by hand.
        if (!pid || *pid % 0x20 == 0 || !data)
            return false;
        // A source of changing values takes precedence when the PID is read, so it has to go or
        // the fixed bytes would never show.
        ecu.liveSource.remove(*pid);
        ecu.live[*pid] = *data;
        if (*pid == 0x01)
            ecu.statusFollowsCodes = false; // exactly these bytes, not the count of the stored codes
        return true;
    });
}

// "COMMAND[:N]" into a count of arrivals left, 1 the next one.
Outcome arrivalOf(QMap<QString, int>& arrivals, const QString& value)
{
    // The count has no leading zero and at most nine digits, which rules out 0 and always fits an
    // int.
    static const QRegularExpression form(QStringLiteral("^([^:]+)(?::([1-9][0-9]{0,8}))?$"));
    const QRegularExpressionMatch m = form.match(value);
    // The key takes the normalised form in which commands are compared, so "01 05" and "0105" are
    // one entry. A command of blanks alone becomes empty and is refused.
    const QString command = m.hasMatch() ? sim::normalisedCommand(m.captured(1)) : QString();
    if (command.isEmpty())
        return Outcome::BadForm;
    // A later option for the same command replaces the earlier count.
    arrivals.insert(command, m.hasCaptured(2) ? m.captured(2).toInt() : 1);
    return Outcome::Taken;
}

// One row per option. `name` has no dashes, and `apply` is a plain function pointer, so a lambda
// used in the table must capture nothing.
struct Variant {
    const char* name;
    const char* valueName; // nullptr: a switch
    const char* help;
    const char* form;      // what a value must look like, for the line refusing one
    Outcome (*apply)(SimState& s, const QString& value);
};

// In the order they are applied: a unit exists before an option names it.
const Variant variants[] = {
    {"transmission", nullptr, "Add the vehicle's transmission (unit \"transmission\", 7E9 on CAN) with supported PIDs of its own.",
     "", addTransmission},
    {"refuse-service", "unit:service:code", "The unit answers the service with 7F, the service and this reason, e.g. transmission:03:12.",
     "UNIT:SERVICE:CODE in hexadecimal, e.g. transmission:03:12", refuseService},
    {"response-pending", "unit:service", "The unit answers the service with 7F, the service and 78 (busy) before its answer, e.g. engine:07.",
     "UNIT:SERVICE in hexadecimal, e.g. engine:07", responsePending},
    {"code-filler", "unit:bytes", "On CAN the unit sends these bytes after its stored and pending codes, not counted, e.g. engine:AAAA.",
     "UNIT:BYTES, one or more hexadecimal bytes, e.g. engine:AAAA", codeFiller},
    {"live-value", "unit:pid:bytes", "The unit answers the mode 01 PID with exactly these bytes, e.g. engine:0C:1A (one byte short).",
     "UNIT:PID:BYTES in hexadecimal, the PID no bitmap (00, 20, ...), e.g. engine:0C:1A", liveValue},
    {"answer-order", "units", "The units that answer first, in this order, e.g. transmission,engine.",
     "UNIT[,UNIT...], e.g. transmission,engine", answerOrder},
    {"low-voltage-reset", "command[:n]", "At the n-th arrival of the command (default 1) a voltage dip restarts the adapter, e.g. 010C:5.",
     "COMMAND[:N], N from 1, e.g. 010C:5",
     [](SimState& s, const QString& value) { return arrivalOf(s.lowVoltageResetOn, value); }},
    {"fall-silent", "command[:n]", "From the n-th arrival of the command (default 1) the adapter answers nothing, e.g. ATRV:3.",
     "COMMAND[:N], N from 1, e.g. ATRV:3",
     [](SimState& s, const QString& value) { return arrivalOf(s.silentFrom, value); }},
};
} // namespace

QList<QCommandLineOption> variantOptions()
{
    QList<QCommandLineOption> options;
    for (const Variant& v : variants) {
        // The value name decides how the parser reads the option: with one it expects a value,
        // without one it is a plain switch.
        if (v.valueName)
            options.append(QCommandLineOption(QLatin1String(v.name), QString::fromUtf8(v.help), QLatin1String(v.valueName)));
        else
            options.append(QCommandLineOption(QLatin1String(v.name), QString::fromUtf8(v.help)));
    }
    return options;
}

QString applyVariants(const QCommandLineParser& parser, SimState& state)
{
    // The rows run in table order, whatever the order on the command line, so --transmission works
    // even when it comes after an option that names that unit. The parser must have been given
    // variantOptions() and have parsed the arguments.
    for (const Variant& v : variants) {
        const QString name = QLatin1String(v.name);
        // A switch that is set becomes one empty value and an unset one none, so the loop below
        // serves both kinds. An option given several times is applied once per value, in the order
        // given.
        const QStringList values = v.valueName ? parser.values(name) : QStringList(parser.isSet(name) ? 1 : 0, QString());
        for (const QString& value : values) {
            switch (v.apply(state, value)) {
            case Outcome::Taken:
                break;
            case Outcome::BadForm:
                // For --fall-silent 0105:0 this reads: --fall-silent takes COMMAND[:N], N from 1,
                // e.g. ATRV:3, not "0105:0". One arg call fills all places at once, so a "%1"
                // typed in the value stays as it is.
                return QStringLiteral("--%1 takes %2, not \"%3\"").arg(name, QLatin1String(v.form), value);
            case Outcome::NoSuchUnit:
                return QStringLiteral("--%1 %2: no such unit (engine, or transmission with --transmission)").arg(name, value);
            }
        }
    }
    // An empty text tells the caller that every option was taken.
    return {};
}

} // namespace velkari::simtool
