/*
 * Holds the settings by which Exchange::run tells one exchange from another: windows, words to
 * remove, prompt tests and the rules for time-outs and failures. Two builders give adapter
 * commands and vehicle requests their common shape, and buildTable then changes single fields for
 * the exceptions. The table is built on the first call of exchangeRow and is constant from then
 * on, so the references handed out stay valid while the program runs.
 */
#include "adapter/ExchangeTable.h"

#include <map>

namespace velkari {

namespace {
using P = PromptTest;
using A = AtPrompt;
using T = TimeoutRule;
using F = FailureRule;
using E = EventsAt;

// An adapter command: the command is the chunk word and, ignoring case, the whole-text word.
ExchangeRow adapterCommand(const char* name, int windowMs, P prompt, A atPrompt, T timeout)
{
    ExchangeRow row;
    row.name = QLatin1String(name);
    row.windowMs = windowMs;
    row.chunkDropsCommand = true;
    row.textDropsCommand = true;
    row.prompt = prompt;
    row.atPrompt = atPrompt;
    row.timeout = timeout;
    row.failure = F::Always;
    row.events = E::PassStart;
    return row;
}

// A request to the vehicle: the adapter's progress words are removed from the whole text.
ExchangeRow vehicleRequest(const char* name, int windowMs, QStringList words, P prompt, A atPrompt, F failure, E events)
{
    ExchangeRow row;
    row.name = QLatin1String(name);
    row.windowMs = windowMs;
    row.textWords = std::move(words);
    row.prompt = prompt;
    row.atPrompt = atPrompt;
    row.timeout = T::Elapsed;
    row.failure = failure;
    row.events = events;
    // Line ends stay until the prompt, so each unit's answer is read from its own line.
    row.keepCarriageReturns = true;
    return row;
}

std::map<ExchangeId, ExchangeRow> buildTable()
{
    std::map<ExchangeId, ExchangeRow> rows;
    // With PromptTest::None no evaluation runs and atPrompt is not consulted. The found word,
    // "ERROR" or "?" each clear the continue flag, so the Flag rule gives -5 only when none of
    // them came.
    ExchangeRow search = adapterCommand("COM_Search", 1500, P::None, A::Leave, T::Flag);
    search.textDropsCommand = false;
    search.windowInclusive = true;
    search.foundWord = QStringLiteral("ELM327");
    search.traceCollectedAfterWait = true;
    // The word searched for is also the one that marks a restart; without this flag a successful
    // search would reset the header state and report a restarted adapter.
    search.answersWithBanner = true;
    rows[ExchangeId::COM_Search] = search;
    // NotFirst ignores a lone ">" at position 1 and waits for text before it; "6>" passes with
    // position 2. Under the Flag rule an evaluated reply stands however late the clock reads,
    // while the Elapsed rows turn it into -5 once the last reading reaches the limit.
    rows[ExchangeId::Get_ELM327_Protocol_No] = adapterCommand("Get_ELM327_Protocol_No", 2000, P::NotFirst, A::Continue, T::Flag);
    rows[ExchangeId::Get_ELM327_Protocol] = adapterCommand("Get_ELM327_Protocol", 2000, P::NotFirst, A::Continue, T::Elapsed);
    ExchangeRow version = adapterCommand("Get_ELM327_Version", 2000, P::Anywhere, A::Leave, T::Elapsed);
    version.answersWithBanner = true;
    rows[ExchangeId::Get_ELM327_Version] = version;
    rows[ExchangeId::Set_ELM327_ChangeProtocol] = adapterCommand("Set_ELM327_ChangeProtocol", 2000, P::Anywhere, A::Leave, T::Elapsed);
    rows[ExchangeId::Set_ELM327_HeadersON] = adapterCommand("Set_ELM327_HeadersON", 3000, P::Anywhere, A::Leave, T::Elapsed);
    ExchangeRow reset = adapterCommand("Set_ELM327_Reset", 3000, P::Anywhere, A::Leave, T::Elapsed);
    // The reset waits up to 3000 ms, yet a reply that finished 2000 ms or more after sending times out.
    reset.timeoutLimitMs = 2000;
    reset.answersWithBanner = true;
    rows[ExchangeId::Set_ELM327_Reset] = reset;
    rows[ExchangeId::Get_ELM327_BattVolt] = adapterCommand("Get_ELM327_BattVolt", 4000, P::NotFirst, A::Continue, T::Elapsed);

    // Removal runs over the whole text after each chunk, so a word split between two chunks goes
    // once its rest arrives. "BUS INIT: ...OK" shrinks to " ...OK", then " OK", then a single
    // blank.
    const QStringList busWords{QStringLiteral("BUS INIT:"), QStringLiteral("."), QStringLiteral("OK")};
    const QStringList searchWords{QStringLiteral("SEARCHING"), QStringLiteral("."), QStringLiteral("BUS INIT:"), QStringLiteral("."), QStringLiteral("OK")};
    // The Mode01 rows share one trace name and differ only in their window. IfZero lets a failure
    // give -1 only while the result is still 0, so a refusal already found is kept.
    rows[ExchangeId::Get_ELM327_Mode01] = vehicleRequest("Get_ELM327_Mode01", 4000, busWords, P::NotFirst, A::Continue, F::IfZero, E::PassEnd);
    rows[ExchangeId::Get_ELM327_Mode01_CAN] = vehicleRequest("Get_ELM327_Mode01", 5000, busWords, P::NotFirst, A::Continue, F::IfZero, E::PassEnd);
    rows[ExchangeId::Get_ELM327_Mode01_CAN29] = vehicleRequest("Get_ELM327_Mode01", 7000, busWords, P::NotFirst, A::Continue, F::IfZero, E::PassEnd);
    // Leave skips the refusal tests in the pass that sees the prompt: a "?" arriving together with
    // ">" is left to the evaluation. The rows with Continue test for it afterwards and override
    // the evaluation's result.
    ExchangeRow clear = vehicleRequest("Set_ELM327_Mode04", 7000, {}, P::Anywhere, A::Leave, F::Always, E::PassStart);
    clear.chunkDropsCommand = true; // "04" goes from every chunk, the echo with it
    rows[ExchangeId::Set_ELM327_Mode04] = clear;
    rows[ExchangeId::Set_ELM327_Mode04_CAN] = vehicleRequest("Set_ELM327_Mode04", 7000, busWords, P::NotFirst, A::Continue, F::Always, E::PassStart);
    rows[ExchangeId::Set_ELM327_Mode04_CAN29] = vehicleRequest("Set_ELM327_Mode04", 7000, busWords, P::NotFirst, A::Continue, F::Always, E::PassStart);
    rows[ExchangeId::Get_ELM327_Mode03_or_07] = vehicleRequest("Get_ELM327_Mode03_or_07", 7000, searchWords, P::NotFirst, A::Continue, F::IfZero, E::PassStart);
    rows[ExchangeId::Get_ELM327_Mode03_or_07_CAN] = vehicleRequest("Get_ELM327_Mode03_or_07", 7000, searchWords, P::NotFirst, A::Continue, F::IfZero, E::PassStart);
    rows[ExchangeId::Get_ELM327_Mode03_or_07_CAN29] = vehicleRequest("Get_ELM327_Mode03_or_07", 7000, searchWords, P::NotFirst, A::Continue, F::IfZero, E::PassStart);
    return rows;
}
} // namespace

const ExchangeRow& exchangeRow(ExchangeId id)
{
    // A new id needs a row in buildTable, because at() throws std::out_of_range for an id without
    // one.
    static const std::map<ExchangeId, ExchangeRow> table = buildTable();
    return table.at(id);
}

} // namespace velkari
