// The main view as its log grows: one line of output appended to a view of n lines (plain, and
// after the user coloured a line, which makes the output replace the whole text), and the whole
// view written and read as RTF ("lglist.dat", snapshots, the clipboard).
#include "BenchSupport.h"
#include "platform/widgets/RichTextView.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>

namespace {
using namespace velkari;

const QString kLine = QStringLiteral(" P0123  スロットル/ペダル位置センサ/スイッチA回路高入力\r\n");

// Replaces the view's text on each call, so a caller can reset the same view to a known number of
// lines.
void fill(RichTextView& view, int lines, bool coloured)
{
    view.setText(kLine.repeated(lines));
    if (coloured) {
        QTextCursor cursor = view.textCursor();
        cursor.setPosition(1);
        // KeepAnchor leaves the anchor at 1 while the position moves to 6, so the selection is the
        // five characters "P0123", without the leading space.
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
        // Works on the selection, so the cursor has to be set on the view first.
        view.setSelectionColor(QColor(255, 0, 0));
    }
}

void appendLine(benchmark::State& state, bool coloured)
{
    const int lines = static_cast<int>(state.range(0));
    RichTextView view;
    for (auto _ : state) {
        // Each append lengthens the view, so it is refilled off the clock; otherwise the tenth
        // pass at 100 lines would start from 109.
        state.PauseTiming();
        fill(view, lines, coloured);
        state.ResumeTiming();
        view.appendOutput(kLine);
    }
    state.counters["view_chars"] = static_cast<double>(view.document()->characterCount());
}

void BM_MainViewAppendPlain(benchmark::State& state) { appendLine(state, false); }
void BM_MainViewAppendAfterColouring(benchmark::State& state) { appendLine(state, true); }
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the untimed refills would add up.
BENCHMARK(BM_MainViewAppendPlain)->Arg(100)->Arg(10000)->Iterations(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainViewAppendAfterColouring)->Arg(100)->Arg(10000)->Iterations(10)->Unit(benchmark::kMicrosecond);

void BM_MainViewRtfWrite(benchmark::State& state)
{
    RichTextView view;
    fill(view, static_cast<int>(state.range(0)), true);
    double bytes = 0;
    for (auto _ : state)
        bytes += static_cast<double>(view.textRtf().size());
    // kIsRate divides the megabytes summed over all passes by the measured time.
    state.counters["MB_per_s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MainViewRtfWrite)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MainViewRtfRead(benchmark::State& state)
{
    RichTextView view;
    fill(view, static_cast<int>(state.range(0)), true);
    // Made once before the loop, which keeps the writer's cost out of the reading time.
    const QByteArray rtf = view.textRtf();
    double bytes = 0;
    for (auto _ : state) {
        // A new document per pass means every read starts from empty; creating and destroying it
        // is timed too.
        QTextDocument document;
        QTextCursor cursor(&document);
        rtf::insertRtf(cursor, rtf);
        bytes += static_cast<double>(rtf.size());
    }
    state.counters["MB_per_s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MainViewRtfRead)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The final 0 keeps a platform already set in the environment. This must precede
    // runBenchmarks, which constructs the QApplication that reads it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return velkari::bench::runBenchmarks<QApplication>(argc, argv);
}
