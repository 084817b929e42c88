/*
 * Runs the table generator as a separate process on small inputs and checks its exit code, its
 * error output and the C++ table it writes. Each test passes the bytes of one input to
 * runGenerator, which works in a fresh temporary directory and hands everything back in a
 * GeneratorRun. Malformed inputs must end in a nonzero exit, a message with file and line, and no
 * table. Well-formed ones must exit with 0 and leave a table that holds the expected fragments.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The defaults describe a run that did not take place. If the input cannot be written,
// runGenerator returns them, and both the accepting and the rejecting tests then fail, the latter
// because the error text is empty.
struct GeneratorRun
{
    int exitCode = -1;
    QString errors;
    bool tableWritten = false;
    QByteArray table;
};

// The letter is the generator's first argument and also names the input file, which is why the
// expected messages begin with P.txt, C.txt and so on. The directory is deleted on return, so the
// table has to be read into the result before that.
GeneratorRun runGenerator(char letter, const QByteArray& data)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("%1.txt").arg(letter));
    const QString output = dir.filePath(QStringLiteral("table.cpp"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return {};
    // Closing flushes the buffered bytes, so the other process reads the complete input.
    file.close();

    QProcess generator;
    // The macro has to expand to a string literal, because QStringLiteral accepts nothing else.
    generator.start(QStringLiteral(VELKARI_DTC_TABLE_GEN), {QString(QChar::fromLatin1(letter)), input, output});
    generator.waitForFinished(30000);
    GeneratorRun run;
    // An exit code means nothing after a crash, so a crash is reported as -1 and cannot pass for
    // success.
    run.exitCode = generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
    run.errors = QString::fromUtf8(generator.readAllStandardError());
    QFile table(output);
    // Opening for reading fails when there is no file, so the result also tells whether a table
    // was written.
    run.tableWritten = table.open(QIODevice::ReadOnly);
    if (run.tableWritten)
        run.table = table.readAll();
    return run;
}

struct Malformed
{
    const char* name;
    char letter;
    std::string data;
    const char* where;   // "<file>:<line>:" the message must name
    const char* reason;  // part of the message
};

// Printing the name keeps the raw bytes of the input, some of them invalid UTF-8, out of the test
// log.
void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

class TableGeneratorRejects : public ::testing::TestWithParam<Malformed>
{
};

TEST_P(TableGeneratorRejects, FailsNamingFileAndLine)
{
    const Malformed& m = GetParam();
    const GeneratorRun run = runGenerator(m.letter, QByteArray::fromStdString(m.data));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(m.where))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(m.reason))) << run.errors.toStdString();
    EXPECT_FALSE(run.tableWritten) << "a rejected file must leave no table for the build to pick up";
}

const std::string kGood = "P0001\t\"燃圧レギュレータ断線\"\n";

// The escaped bytes break one rule each. E0 81 81 spells U+0041 in three bytes where one is
// enough, ED A0 80 is the surrogate U+D800, and F0 9F 98 80 is U+1F600, beyond U+FFFF. E6 96
// begins a three-byte character whose last byte is missing. The names become test names, so they
// must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    MalformedLines, TableGeneratorRejects,
    ::testing::Values(
        Malformed{"BlankLine", 'P', kGood + "\nP0003\t\"触媒劣化\"\n", "P.txt:2:", "blank line"},
        Malformed{"CarriageReturn", 'P', "P0001\t\"燃圧レギュレータ断線\"\r\n", "P.txt:1:", "carriage return"},
        Malformed{"ByteOrderMark", 'P', "\xEF\xBB\xBF" + kGood, "P.txt:1:", "byte-order mark"},
        Malformed{"Comment", 'P', "# texts\n" + kGood, "P.txt:1:", "expected a code"},
        Malformed{"WrongLetter", 'P', "U0001\t\"高速CAN 通信異常\"\n", "P.txt:1:", "expected a code"},
        Malformed{"LowerCaseHex", 'P', "P000a\t\"触媒劣化\"\n", "P.txt:1:", "upper-case hexadecimal"},
        Malformed{"ThreeDigits", 'P', "P001\t\"触媒劣化\"\n", "P.txt:1:", "expected a code"},
        Malformed{"CodeZero", 'P', "P0000\t\"触媒劣化\"\n", "P.txt:1:", "outside P0001 to P2FFF"},
        Malformed{"FirstDigitThree", 'C', "C3000\t\"触媒劣化\"\n", "C.txt:1:", "outside C0001 to C2FFF"},
        Malformed{"BlankInsteadOfTab", 'P', "P0001 \"燃圧レギュレータ断線\"\n", "P.txt:1:", "one tab after the code"},
        Malformed{"TwoTabs", 'P', "P0001\t\t\"燃圧レギュレータ断線\"\n", "P.txt:1:", "between double quotes"},
        Malformed{"NoClosingQuote", 'P', "P0001\t\"燃圧レギュレータ断線\n", "P.txt:1:", "between double quotes"},
        Malformed{"TextAfterQuote", 'P', "P0001\t\"燃圧\" 断線\n", "P.txt:1:", "between double quotes"},
        Malformed{"LoneQuote", 'P', "P0001\t\"\n", "P.txt:1:", "between double quotes"},
        Malformed{"EmptyText", 'P', "P0001\t\"\"\n", "P.txt:1:", "empty text"},
        Malformed{"QuoteInside", 'P', "P0001\t\"燃圧\"断線\"\n", "P.txt:1:", "double quote inside"},
        Malformed{"TabInside", 'P', "P0001\t\"燃圧\t断線\"\n", "P.txt:1:", "tab inside"},
        Malformed{"ControlInside", 'P', "P0001\t\"燃圧\x01断線\"\n", "P.txt:1:", "control character U+0001"},
        Malformed{"DeleteInside", 'P', "P0001\t\"燃圧\x7F断線\"\n", "P.txt:1:", "control character U+007F"},
        Malformed{"C1ControlInside", 'P', "P0001\t\"燃圧\xC2\x85断線\"\n", "P.txt:1:", "control character U+0085"},
        Malformed{"InvalidUtf8", 'P', "P0001\t\"燃圧\xFF断線\"\n", "P.txt:1:", "invalid UTF-8"},
        Malformed{"CutUtf8", 'P', "P0001\t\"燃圧\xE6\x96\"\n", "P.txt:1:", "invalid UTF-8"},
        Malformed{"OverlongUtf8", 'P', "P0001\t\"\xE0\x81\x81\"\n", "P.txt:1:", "overlong"},
        Malformed{"SurrogateUtf8", 'P', "P0001\t\"\xED\xA0\x80\"\n", "P.txt:1:", "surrogate"},
        Malformed{"OutsideBmp", 'P', "P0001\t\"燃圧\xF0\x9F\x98\x80\"\n", "P.txt:1:", "Basic Multilingual Plane"},
        Malformed{"NotInCodePage932", 'P', "P0001\t\"燃圧\xC3\xA9\"\n", "P.txt:1:", "U+00E9 is not representable"},
        Malformed{"WaveDashNotInCodePage932", 'P', "P0001\t\"燃圧\xE3\x80\x9C\"\n", "P.txt:1:", "U+301C is not representable"},
        Malformed{"Duplicate", 'P', kGood + "P0001\t\"燃圧レギュレータ異常\"\n", "P.txt:2:", "P0001 appears twice"},
        Malformed{"Descending", 'B', "B0010\t\"a b\"\nB000F\t\"a c\"\n", "B.txt:2:", "B000F is out of ascending order"},
        Malformed{"ErrorOnLaterLine", 'U', "U0001\t\"高速CAN 通信異常\"\nU0002\t\"x\"\nU0003\t\n", "U.txt:3:", "between double quotes"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST(TableGenerator, ReportsEveryMalformedLineAtOnce)
{
    const GeneratorRun run = runGenerator('P', "P0002\t\"a\"\nP0001\t\"b\"\nP0003 \"c\"\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("P.txt:2:"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("P.txt:3:"))) << run.errors.toStdString();
}

struct WellFormed
{
    const char* name;
    std::string data;
    // These are searched for as substrings, so the rest of the table's layout can change freely.
    std::vector<std::string> tableHolds;
};

void PrintTo(const WellFormed& w, std::ostream* os) { *os << w.name; }

class TableGeneratorAccepts : public ::testing::TestWithParam<WellFormed>
{
};

TEST_P(TableGeneratorAccepts, WritesTheTable)
{
    const WellFormed& w = GetParam();
    const GeneratorRun run = runGenerator('P', QByteArray::fromStdString(w.data));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_TRUE(run.tableWritten);
    for (const std::string& part : w.tableHolds)
        EXPECT_TRUE(run.table.contains(QByteArray::fromStdString(part))) << part << "\n" << run.table.toStdString();
}

// In AsciiSigns the backslash becomes octal 134 and the question mark octal 077. An octal escape
// ends after three digits, so the b and c that follow stay separate characters; a hexadecimal
// escape would swallow them.
INSTANTIATE_TEST_SUITE_P(
    Files, TableGeneratorAccepts,
    ::testing::Values(WellFormed{"Empty", "", {"dtcTexts_P()", "return {};"}},
                      WellFormed{"LastLineWithoutLineEnd", "P0001\t\"a\"\nP2FFF\t\"b\"", {"{0x0001, \"a\"}", "{0x2FFF, \"b\"}"}},
                      // A backslash or question mark must not turn into an escape or trigraph in the literal.
                      WellFormed{"AsciiSigns", "P0100\t\"a\\b?c\"\n", {"{0x0100, \"a\\134b\\077c\"}"}}),
    [](const ::testing::TestParamInfo<WellFormed>& info) { return std::string(info.param.name); });

} // namespace
