// RTF that names thousands of fonts or colours (a main view or a paste full of them): the reader,
// the view's own format look-ups and the writer must each cost the same per entry however many
// there are. Run k of the document has font k, or colour k, of its own. The fitted complexity
// printed after each family of runs says whether that holds (N, not N^2).
#include "BenchSupport.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/widgets/RichTextView.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>

namespace {
using namespace velkari;

enum class Table { Fonts, Colours };

QByteArray manyEntries(Table table, int n)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl";
    const int fonts = table == Table::Fonts ? n : 1;
    for (int k = 0; k < fonts; ++k)
        rtf += "{\\f" + QByteArray::number(k) + "\\fnil\\fcharset128 Font" + QByteArray::number(k) + ";}";
    rtf += "}{\\colortbl ;";
    const int colours = table == Table::Colours ? n : 1;
    for (int k = 0; k < colours; ++k)
        rtf += "\\red" + QByteArray::number(k % 256) + "\\green" + QByteArray::number((k / 256) % 256) + "\\blue"
            + QByteArray::number(k / 65536) + ';';
    rtf += "}\\pard";
    for (int k = 0; k < n; ++k) {
        rtf += table == Table::Fonts ? "\\f" + QByteArray::number(k) : "\\cf" + QByteArray::number(k + 1);
        rtf += " run " + QByteArray::number(k) + "\\par\r\n";
    }
    return rtf + '}';
}

void perEntry(benchmark::State& state, int n)
{
    state.SetComplexityN(n);
    state.counters["per_entry"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// As at start-up: "lglist.dat" into the main view.
void mainViewRead(benchmark::State& state, Table table)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray rtf = manyEntries(table, n);
    RichTextView view;
    for (auto _ : state)
        view.setTextRtf(rtf);
    perEntry(state, n);
}

void rtfWrite(benchmark::State& state, Table table)
{
    const int n = static_cast<int>(state.range(0));
    QTextDocument document;
    QTextCursor cursor(&document);
    rtf::insertRtf(cursor, manyEntries(table, n));
    for (auto _ : state)
        benchmark::DoNotOptimize(rtf::writeRtf(document).size());
    perEntry(state, n);
}

void BM_MainViewReadManyFonts(benchmark::State& state) { mainViewRead(state, Table::Fonts); }
void BM_MainViewReadManyColours(benchmark::State& state) { mainViewRead(state, Table::Colours); }
void BM_RtfWriteManyFonts(benchmark::State& state) { rtfWrite(state, Table::Fonts); }
void BM_RtfWriteManyColours(benchmark::State& state) { rtfWrite(state, Table::Colours); }
BENCHMARK(BM_MainViewReadManyFonts)->RangeMultiplier(4)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_MainViewReadManyColours)->RangeMultiplier(4)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RtfWriteManyFonts)->RangeMultiplier(4)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RtfWriteManyColours)->RangeMultiplier(4)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return velkari::bench::runBenchmarks<QApplication>(argc, argv);
}
