// An ELM327 adapter with a demonstration vehicle on a pseudo-terminal, for trying the program
// without a car: prints the terminal's path and can point ports/COMn of a program folder at it.
#include "VariantOptions.h"
#include "sim/Elm327Sim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {
// Turns a command line into one simulator state, runs the simulator on a pseudo-terminal until
// SIGINT or SIGTERM, then takes its link away again. All values are checked before the terminal is
// opened, so a refused value ends the program with code 1 and leaves nothing behind. Signals reach
// the event loop through two pipes: a handler writes one byte, and a socket notifier on the
// reading end does the real work. The pipes are globals because a signal handler has no other way
// to find them.
int stopPipe[2] = {-1, -1};
// Both ends stay -1 until main creates the pipe, which must happen before the handlers are
// installed.
int togglePipe[2] = {-1, -1};

// The fault switches by name, as the options take them.
const struct {
    const char* name;
    velkari::sim::ReplyFault fault;
} faultNames[] = {
    {"none", velkari::sim::ReplyFault::None},
    {"garbage", velkari::sim::ReplyFault::Garbage},
    {"nul", velkari::sim::ReplyFault::NulBytes},
    {"other", velkari::sim::ReplyFault::OtherAnswer},
    {"question", velkari::sim::ReplyFault::ValueAndQuestion},
    {"error", velkari::sim::ReplyFault::ValueAndError},
    {"silence", velkari::sim::ReplyFault::Silence},
};

// Walks the table and compares exactly, so "nul" is found but "NUL" is not. An empty result means
// an unknown name, which is different from the valid kind "none".
std::optional<velkari::sim::ReplyFault> faultNamed(const QString& name)
{
    for (const auto& f : faultNames)
        if (name == QLatin1String(f.name))
            return f.fault;
    return std::nullopt;
}

// A whole number from low to high as the command line gives it; nothing for any other text.
std::optional<int> numberIn(const QString& text, int low, int high, int base = 10)
{
    // toInt gives 0 for text it cannot read, and 0 can lie inside the range, as it does for the
    // latency. Only ok tells the two apart.
    bool ok = false;
    const int n = text.toInt(&ok, base);
    return ok && n >= low && n <= high ? std::optional<int>(n) : std::nullopt;
}

// Runs in signal context, where Qt calls and printf are not allowed but write is. The byte's value
// does not matter; its arrival makes the pipe readable and wakes the event loop.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &byte, 1);
}

void onToggle(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(togglePipe[1], &byte, 1);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("elm327-sim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated ELM327 adapter and vehicle on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Program folder whose ports/COMn link is pointed at the simulator."), QStringLiteral("folder"));
    const QCommandLineOption com(QStringLiteral("com"), QStringLiteral("Port number n of that link (default 1)."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption protocol(QStringLiteral("protocol"), QStringLiteral("The vehicle's protocol, 1 to 12 (default 6)."), QStringLiteral("n"), QStringLiteral("6"));
    const QCommandLineOption latency(QStringLiteral("latency"), QStringLiteral("Milliseconds before each reply (default 20)."), QStringLiteral("ms"), QStringLiteral("20"));
    const QCommandLineOption padding(QStringLiteral("can-padding"), QStringLiteral("Show CAN frames padded to eight bytes with this hexadecimal byte, e.g. AA."), QStringLiteral("byte"));
    const QCommandLineOption trailing(QStringLiteral("can-trailing-byte"), QStringLiteral("Show a checksum byte after each CAN frame."));
    const QCommandLineOption spacesOff(QStringLiteral("spaces-off"), QStringLiteral("Start with spaces off (AT S0): replies without blanks between bytes."));
    const QCommandLineOption dlc(QStringLiteral("dlc"), QStringLiteral("Start with the DLC shown (AT D1): each CAN frame's length digit after its header."));
    // Used both in the help texts and in the refusal message. It repeats the names in faultNames
    // by hand, so a new kind has to be added in both places.
    const QString faultKinds = QStringLiteral("none, garbage, nul, other, question, error or silence");
    const QCommandLineOption liveFault(QStringLiteral("live-fault"),
                                       QStringLiteral("Answer every live value's request wrongly while the port stays open: ") + faultKinds + QLatin1Char('.'),
                                       QStringLiteral("kind"), QStringLiteral("none"));
    const QCommandLineOption batteryFault(QStringLiteral("battery-fault"),
                                          QStringLiteral("Answer the battery voltage's request (AT RV) wrongly: ") + faultKinds +
                                              QStringLiteral(". SIGUSR1 switches both faults off, and on again."),
                                          QStringLiteral("kind"), QStringLiteral("none"));
    parser.addOptions({link, com, protocol, latency, padding, trailing, spacesOff, dlc, liveFault, batteryFault});
    parser.addOptions(velkari::simtool::variantOptions());
    // Ends the program itself for --help and for unknown options, so the code below sees only a
    // command line that could be parsed.
    parser.process(app);
    const auto live = faultNamed(parser.value(liveFault));
    const auto battery = faultNamed(parser.value(batteryFault));
    if (!live || !battery) {
        std::fprintf(stderr, "elm327-sim: a fault is one of %s\n", qPrintable(faultKinds));
        return 1;
    }

    const auto vehicleProtocol = numberIn(parser.value(protocol), 1, 12);
    const auto latencyMs = numberIn(parser.value(latency), 0, 60000);
    // Demands exactly two digits, because toInt with base 16 would also take "A" or "0xA".
    static const QRegularExpression hexByte(QStringLiteral("^[0-9A-Fa-f]{2}$"));
    // Without the option "00" stands in, so paddingByte holds a value in either case and can be
    // dereferenced below. Whether padding is shown at all depends on canPadding.
    const QString paddingText = parser.isSet(padding) ? parser.value(padding) : QStringLiteral("00");
    const auto paddingByte = hexByte.match(paddingText).hasMatch() ? numberIn(paddingText, 0, 0xFF, 16) : std::nullopt;
    // Collects the three numeric checks so that they share one message. The first bad entry ends
    // the program: --protocol 13 is reported as "--protocol takes 1 to 12, not "13"".
    const struct {
        bool bad;
        const QCommandLineOption& option;
        const char* form;
    } numbers[] = {
        {!vehicleProtocol, protocol, "1 to 12"},
        {!latencyMs, latency, "0 to 60000 milliseconds"},
        {!paddingByte, padding, "one hexadecimal byte such as AA"},
    };
    for (const auto& n : numbers) {
        if (n.bad) {
            std::fprintf(stderr, "elm327-sim: --%s takes %s, not \"%s\"\n", qPrintable(n.option.names().first()), n.form,
                         qPrintable(parser.value(n.option)));
            return 1;
        }
    }

    velkari::sim::SimState wanted;
    // The demonstration vehicle comes first, the single options write over it, and the variants
    // are applied last to the result.
    velkari::sim::applyDemoVehicle(wanted);
    wanted.vehicleProtocol = *vehicleProtocol;
    wanted.latencyMs = *latencyMs;
    wanted.canPadding = parser.isSet(padding);
    // The value is 0 to 255, so the cast keeps its eight bits even where char is signed: AA is 170
    // and becomes -86 there, still the same byte.
    wanted.canPaddingByte = static_cast<char>(*paddingByte);
    wanted.canTrailingByte = parser.isSet(trailing);
    wanted.spaces = !parser.isSet(spacesOff);
    wanted.dlc = parser.isSet(dlc);
    wanted.liveFault = *live;
    wanted.batteryFault = *battery;
    if (const QString refused = velkari::simtool::applyVariants(parser, wanted); !refused.isEmpty()) {
        std::fprintf(stderr, "elm327-sim: %s\n", qPrintable(refused));
        return 1;
    }

    velkari::sim::Elm327Sim sim;
    if (sim.slavePath().isEmpty()) {
        std::fprintf(stderr, "elm327-sim: no pseudo-terminal could be opened\n");
        return 1;
    }
    // Replaces the simulator's whole state in one go with the finished one.
    sim.configure([&](velkari::sim::SimState& s) { s = wanted; });

    QString linkPath;
    if (parser.isSet(link)) {
        const QString folder = QDir(parser.value(link)).absolutePath();
        // Text that is not a number becomes 0 and is refused by n < 1 before any link is tried.
        // The port number is looked at only when --link is given.
        const int n = parser.value(com).toInt();
        if (n < 1 || !sim.linkComPort(n, folder)) {
            std::fprintf(stderr, "elm327-sim: cannot create the link ports/COM%d in %s\n", n, qPrintable(folder));
            return 1;
        }
        linkPath = folder + QStringLiteral("/ports/COM%1").arg(n);
    }
    // The path is the first line on standard output, and errors go to standard error, so a script
    // can read the path from there.
    std::printf("%s\n", qPrintable(sim.slavePath()));
    if (!linkPath.isEmpty())
        std::printf("linked %s\n", qPrintable(linkPath));
    // Output into a pipe or file is buffered, and the program now stays in its event loop; without
    // the flush a waiting reader would not see the path.
    std::fflush(stdout);

    if (pipe(stopPipe) != 0 || pipe(togglePipe) != 0)
        return 1;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGUSR1, onToggle);
    QSocketNotifier stop(stopPipe[0], QSocketNotifier::Read);
    // The byte is left unread, since the loop ends here anyway. Quitting through the loop, rather
    // than dying from the signal, lets the link's removal below run.
    QObject::connect(&stop, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    // The chosen faults come and go, so a program can be watched losing its readings and getting them back.
    bool faulty = true;
    QSocketNotifier toggle(togglePipe[0], QSocketNotifier::Read);
    QObject::connect(&toggle, &QSocketNotifier::activated, [&] {
        char byte = 0;
        // Takes one byte for each switch. Left in the pipe, it would keep the notifier firing and
        // the faults flipping; a second byte already waiting simply fires it again.
        [[maybe_unused]] const ssize_t n = ::read(togglePipe[0], &byte, 1);
        // Starts from true because the state configured above already carries the chosen faults,
        // so the first SIGUSR1 turns them off.
        faulty = !faulty;
        // Changes just the two fault fields and leaves the rest of the running state alone. A kind
        // left at "none" is None in both positions.
        sim.configure([&](velkari::sim::SimState& s) {
            s.liveFault = faulty ? *live : velkari::sim::ReplyFault::None;
            s.batteryFault = faulty ? *battery : velkari::sim::ReplyFault::None;
        });
        std::printf("faults %s\n", faulty ? "on" : "off");
        std::fflush(stdout);
    });
    // Blocks until a stop signal. The link is removed afterwards only if it still points at this
    // terminal, so one that has since been pointed elsewhere is kept.
    const int code = app.exec();
    // A link to a terminal that no longer exists would only mislead the next start.
    if (!linkPath.isEmpty() && QFileInfo(linkPath).symLinkTarget() == sim.slavePath())
        QFile::remove(linkPath);
    return code;
}
