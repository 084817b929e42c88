// Start-up of the real main window with a main view file ("lglist.dat") left by the previous run:
// the wall time from the load step to the window shown with its events handled, for no file, an
// ordinary log of 10,000 lines with coloured words, and one paragraph of n runs that alternate
// bold and plain, one character each (200,000 runs are 0.9 MB), and one paragraph of n characters
// in one run with no place to break a line (800,000 are 0.8 MB). Beside each figure: whether the
// view holds the file's text whole, and the most format runs one of its paragraphs kept.
#include "BenchSupport.h"
#include "Road.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/RichTextView.h"
#include "shell/forms/Form1.h"
#include "sim/Elm327Sim.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The file may cost the start-up this much on top of the port search and the window's own work.
constexpr double GoalAddedSeconds = 3.0;
constexpr int OrdinaryLines = 10000;
constexpr qint64 PaintTimeoutMs = 300000;

std::string& summary()
{
    static std::string text;
    return text;
}

const char* const kHeader = "{\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1041{\\fonttbl{\\f0\\fnil\\fcharset128 "
                            "\\'82\\'6c\\'82\\'72 \\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}\r\n"
                            "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs18 ";

// The start-up without a main view file, measured first.
double& withoutFileSeconds()
{
    static double seconds = 0;
    return seconds;
}

// One paragraph of n one-character runs, bold and plain in turn; its text goes to *text.
QByteArray oneParagraphOfRuns(int n, QString* text)
{
    static const char letters[] = "P0123456789ABCDEF";
    QByteArray rtf = kHeader;
    for (int k = 0; k < n; ++k) {
        const char c = letters[k % (sizeof letters - 1)];
        rtf += k % 2 ? "\\b0 " : "\\b ";
        rtf += c;
        *text += QLatin1Char(c);
    }
    return rtf + "}\r\n";
}

// One paragraph of n characters in one format, none of them a place where a line may break.
QByteArray oneUnbrokenParagraph(int n, QString* text)
{
    static const char letters[] = "P0123456789ABCDEF";
    QByteArray rtf = kHeader;
    for (int k = 0; k < n; ++k) {
        const char c = letters[k % (sizeof letters - 1)];
        rtf += c;
        *text += QLatin1Char(c);
    }
    return rtf + "}\r\n";
}

// A log as the program leaves it, each line's code marked red.
QByteArray ordinaryLog(QString* text)
{
    QByteArray rtf = kHeader;
    for (int k = 0; k < OrdinaryLines; ++k) {
        if (k)
            rtf += "\\par\r\n";
        rtf += "12:00:00 \\cf1 P0123\\cf0  throttle sensor circuit high " + QByteArray::number(k);
        *text += (k ? QStringLiteral("\r\n") : QString()) + QStringLiteral("12:00:00 P0123 throttle sensor circuit high ")
            + QString::number(k);
    }
    return rtf + "}\r\n";
}

// The most runs of differing formats in one paragraph.
int mostRunsInAParagraph(const QTextDocument& document)
{
    int most = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int runs = 0;
        QTextCharFormat previous;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (runs == 0 || format != previous)
                ++runs;
            previous = format;
        }
        most = std::max(most, runs);
    }
    return most;
}

// Notes the first paint of a widget; the pass of the event loop that delivers it returns once it is done.
struct PaintWatch : QObject {
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintWatch() override { widget_->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
    QWidget* widget_;
    bool painted = false;
};

enum class File { None, Ordinary, OneParagraph, OneUnbrokenParagraph };

void startUp(benchmark::State& state, File kind)
{
    const int runs = static_cast<int>(state.range(0));
    QTemporaryDir folder;
    velkari::sim::Elm327Sim sim;
    sim.configure([](velkari::sim::SimState& s) { velkari::sim::applyDemoVehicle(s); });
    QString error;
    if (!velkari::drive::prepareFolder(folder.path(), QCoreApplication::applicationDirPath(), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    velkari::ProgramFolder::setOverride(folder.path());
    velkari::MessageBox::setScripted(true);
    const velkari::drive::ComLink link(folder.path(), sim.slavePath());
    if (!link.linked()) {
        state.SkipWithError(link.error().toStdString().c_str());
        return;
    }
    QString text;
    const QByteArray rtf = kind == File::Ordinary ? ordinaryLog(&text)
        : kind == File::OneParagraph                ? oneParagraphOfRuns(runs, &text)
        : kind == File::OneUnbrokenParagraph        ? oneUnbrokenParagraph(runs, &text)
                                                    : QByteArray();
    if (kind != File::None) {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("lglist.dat")));
        if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size()) {
            state.SkipWithError("cannot write lglist.dat");
            return;
        }
    }

    double seconds = 0;
    bool whole = false;
    int kept = 0;
    for (auto _ : state) {
        velkari::Form1 form;
        velkari::drive::Road road(form);
        QElapsedTimer wall;
        wall.start();
        const PaintWatch watch(form.RTB_MainView->viewport());
        // The road's own time limit may end its start-up step early; the window shows once the
        // main view has been painted, which lays out what it shows.
        road.startUp();
        while (form.isVisible() && !watch.painted && wall.elapsed() < PaintTimeoutMs)
            velkari::EventPump::pass(static_cast<double>(PaintTimeoutMs - wall.elapsed()));
        seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        if (!watch.painted) {
            state.SkipWithError("the start-up did not reach the shown window");
            return;
        }
        state.SetIterationTime(seconds);
        whole = form.RTB_MainView->text() == text;
        kept = mostRunsInAParagraph(*form.RTB_MainView->document());
        road.shutDown();
    }
    if (kind == File::None)
        withoutFileSeconds() = seconds;
    const double added = seconds - withoutFileSeconds();
    state.counters["start_s"] = seconds;
    state.counters["added_s"] = added;
    state.counters["text_whole"] = whole;
    state.counters["runs_kept"] = kept;
    const std::string what = kind == File::None ? std::string("no lglist.dat")
        : kind == File::Ordinary ? "an ordinary log of " + std::to_string(OrdinaryLines) + " lines"
        : kind == File::OneParagraph ? "one paragraph of " + std::to_string(runs) + " runs"
                                     : "one word of " + std::to_string(runs) + " characters";
    char line[300];
    std::snprintf(line, sizeof line,
                  "%-30s window shown after %6.2f s, %6.2f s more than without the file (goal at most %.0f s more: %s), "
                  "text %s, most runs in a paragraph %d\n",
                  what.c_str(), seconds, added, GoalAddedSeconds, velkari::bench::verdict(added <= GoalAddedSeconds),
                  whole ? "whole" : "NOT whole", kept);
    summary() += line;
}

void BM_StartUpWithoutMainViewFile(benchmark::State& state) { startUp(state, File::None); }
void BM_StartUpWithOrdinaryLog(benchmark::State& state) { startUp(state, File::Ordinary); }
void BM_StartUpWithOneParagraphOfRuns(benchmark::State& state) { startUp(state, File::OneParagraph); }
void BM_StartUpWithOneUnbrokenParagraph(benchmark::State& state) { startUp(state, File::OneUnbrokenParagraph); }
BENCHMARK(BM_StartUpWithoutMainViewFile)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWithOrdinaryLog)->Arg(OrdinaryLines)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWithOneParagraphOfRuns)
    ->Arg(2000)->Arg(20000)->Arg(200000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWithOneUnbrokenParagraph)
    ->Arg(200000)->Arg(800000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless a display is chosen, so the figure can also be taken on a real X server.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return velkari::bench::runBenchmarks<QApplication>(argc, argv, {}, [] { std::fputs(summary().c_str(), stderr); });
}
