#pragma once
#include <QStringList>

namespace velkari {

// Where the prompt ">" must stand (1-based position of the last one) before a reply is evaluated.
enum class PromptTest { None, Anywhere /* > 0 */, NotFirst /* > 1 */ };
// After the evaluation: end the wait at once, or finish the pass with the refusal tests.
enum class AtPrompt { Leave, Continue };
// -5 when the wait ended with its continue flag set, or whenever the last reading is past the limit.
enum class TimeoutRule { Flag, Elapsed };
// A run-time failure gives -1 always, or only while the result is still 0.
enum class FailureRule { Always, IfZero };
// Where a pass of the wait processes window events.
enum class EventsAt { PassStart, PassEnd };

// One exchange's parameters: the skeleton is the same for all, the row says how it is filled in.
struct ExchangeRow {
    QString name;                 // head line of the trace
    int windowMs = 0;
    bool windowInclusive = false; // the port probe still waits at exactly its window
    bool chunkDropsCommand = false;
    bool keepCarriageReturns = false;
    bool textDropsCommand = false; // the command is removed from the whole text, ignoring case
    QStringList textWords;         // removed from the whole text in this order, exact case
    PromptTest prompt = PromptTest::Anywhere;
    QString foundWord;             // PromptTest::None: each pass looks for this word instead
    AtPrompt atPrompt = AtPrompt::Leave;
    TimeoutRule timeout = TimeoutRule::Elapsed;
    int timeoutLimitMs = 0;        // the elapsed rule's limit when it differs from the window
    FailureRule failure = FailureRule::Always;
    EventsAt events = EventsAt::PassStart;
    bool traceCollectedAfterWait = false;
    bool answersWithBanner = false; // the identification is the answer, not the sign of a restart
};

} // namespace velkari
