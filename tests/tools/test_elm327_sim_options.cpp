// elm327-sim started as a user starts it: what each of its vehicle and adapter options puts on the wire.
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The program with some options, and its terminal opened as the diagnosis program opens an adapter.
class SimProgram {
public:
    explicit SimProgram(const QStringList& options)
    {
        process_.start(QStringLiteral(ELM327_SIM), QStringList{QStringLiteral("--latency"), QStringLiteral("0")} + options);
        if (!process_.waitForStarted(5000))
            return;
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        const QByteArray path = process_.readLine().trimmed();
        if (!path.isEmpty())
            fd_ = ::open(path.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~SimProgram()
    {
        if (fd_ >= 0)
            ::close(fd_);
        process_.terminate();
        process_.waitForFinished(5000);
    }
    SimProgram(const SimProgram&) = delete;
    SimProgram& operator=(const SimProgram&) = delete;

    bool isOpen() const { return fd_ >= 0; }

    // Sends the command and returns what arrives up to the prompt; when no prompt comes within
    // waitMs, what arrived until then (nothing, from a silent adapter).
    QString exchange(const QString& command, int waitMs)
    {
        const QByteArray line = command.toLatin1() + '\r';
        if (::write(fd_, line.constData(), static_cast<size_t>(line.size())) != line.size())
            return QStringLiteral("(not sent)");
        QByteArray text;
        const QDeadlineTimer deadline(waitMs);
        while (!text.endsWith('>')) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(deadline.remainingTime())) <= 0)
                break;
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, n);
        }
        return QString::fromLatin1(text);
    }

private:
    QProcess process_;
    int fd_ = -1;
};

struct Exchange {
    const char* command;
    const char* reply; // empty: the adapter answers nothing at all
};

struct OptionCase {
    const char* name;
    QStringList options;
    QStringList setup; // sent first, their replies not looked at
    QList<Exchange> exchanges;
};

void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class SimProgramOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SimProgramOption, ShowsOnTheWire)
{
    const OptionCase& c = GetParam();
    SimProgram sim(c.options);
    ASSERT_TRUE(sim.isOpen());
    for (const QString& command : c.setup)
        ASSERT_TRUE(sim.exchange(command, 3000).endsWith(QLatin1Char('>'))) << command.toStdString();
    for (const Exchange& e : c.exchanges) {
        const QString expected = QLatin1String(e.reply);
        // Silence is waited for only a while: an answer comes within milliseconds here.
        EXPECT_EQ(sim.exchange(QLatin1String(e.command), expected.isEmpty() ? 500 : 3000).toStdString(), expected.toStdString())
            << e.command;
    }
}

const QStringList canWithHeaders{QStringLiteral("ATE0"), QStringLiteral("ATH1"), QStringLiteral("ATSP6")};
const QStringList kLine{QStringLiteral("ATE0"), QStringLiteral("ATSP3"), QStringLiteral("0100")};

INSTANTIATE_TEST_SUITE_P(
    Variants, SimProgramOption,
    ::testing::Values(
        OptionCase{"TransmissionAnswersAfterTheEngine", {"--transmission"}, canWithHeaders,
                   {{"0100", "7E8 06 41 00 B8 3E 90 01 \r7E9 06 41 00 98 18 80 11 \r\r>"}}},
        OptionCase{"TransmissionAnswersFirst", {"--transmission", "--answer-order", "transmission,engine"}, canWithHeaders,
                   {{"0100", "7E9 06 41 00 98 18 80 11 \r7E8 06 41 00 B8 3E 90 01 \r\r>"}}},
        // On the K-line the transmission's refusal and busy line come beside the engine's codes.
        OptionCase{"RefusalAndBusyLinesBesideTheCodes",
                   {"--protocol", "3", "--transmission", "--refuse-service", "transmission:03:12", "--response-pending", "transmission:07"},
                   kLine,
                   {{"03", "43 01 33 03 00 00 00 \r7F 03 12 \r\r>"},
                    {"07", "47 01 71 00 00 00 00 \r7F 07 78 \r47 00 00 00 00 00 00 \r\r>"}}},
        OptionCase{"CodeFillerThePciCounts", {"--code-filler", "engine:AAAA"}, canWithHeaders,
                   {{"07", "7E8 06 47 01 01 71 AA AA \r\r>"}}},
        OptionCase{"CanPadding", {"--can-padding", "AA"}, canWithHeaders, {{"0105", "7E8 03 41 05 7B AA AA AA AA \r\r>"}}},
        OptionCase{"ShortLiveValue", {"--live-value", "engine:0C:1A"}, canWithHeaders, {{"010C", "7E8 03 41 0C 1A \r\r>"}}},
        // The dip answers in place of the second request; the adapter is back with echo on.
        OptionCase{"LowVoltageResetAtTheSecondArrival", {"--low-voltage-reset", "01 05:2"}, {"ATE0", "ATSP6"},
                   {{"0105", "41 05 7B \r\r>"}, {"0105", "LV RESET\r\rELM327 v1.5\r\r>"}, {"0105", "0105\r41 05 7B \r\r>"}}},
        OptionCase{"SilentFromTheSecondArrival", {"--fall-silent", "0105:2"}, {"ATE0", "ATSP6"},
                   {{"0105", "41 05 7B \r\r>"}, {"0105", ""}, {"ATI", ""}}}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// A value the program cannot take ends it at once with one line naming the option, and no terminal.
TEST(SimProgramOptions, ABadValueIsRefusedWithOneLine)
{
    const QStringList cases[] = {
        {"--refuse-service", "transmission:03:12"}, // no transmission without --transmission
        {"--transmission", "--refuse-service", "transmission:3:12"},
        {"--refuse-service", "gearbox:03:12"},
        {"--response-pending", "engine"},
        {"--code-filler", "engine:AAA"},
        {"--code-filler", "engine:"},
        {"--live-value", "engine:0C:1G"},
        {"--live-value", "engine:20:00000001"}, // a bitmap follows from the PIDs the unit has
        {"--answer-order", "engine,gearbox"},
        {"--answer-order", "transmission,engine"},
        {"--low-voltage-reset", "0105:0"},
        {"--fall-silent", ":2"},
        {"--fall-silent", "010C:x"},
        {"--protocol", "13"},
        {"--latency", "-1"},
        {"--can-padding", "AAA"},
    };
    for (const QStringList& options : cases) {
        QProcess sim;
        sim.start(QStringLiteral(ELM327_SIM), options);
        ASSERT_TRUE(sim.waitForFinished(5000)) << options.join(u' ').toStdString();
        const QString error = QString::fromLocal8Bit(sim.readAllStandardError());
        EXPECT_EQ(sim.exitCode(), 1) << options.join(u' ').toStdString();
        EXPECT_TRUE(sim.readAllStandardOutput().isEmpty()) << options.join(u' ').toStdString();
        const QString option = options.at(options.size() - 2);
        EXPECT_TRUE(error.startsWith(QStringLiteral("elm327-sim: ") + option + QLatin1Char(' '))) << error.toStdString();
        EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
    }
}

} // namespace
