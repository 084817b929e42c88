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

std::map<ExchangeId, ExchangeRow> buildTable()
{
    std::map<ExchangeId, ExchangeRow> rows;
    ExchangeRow search = adapterCommand("COM_Search", 1500, P::None, A::Leave, T::Flag);
    search.textDropsCommand = false;
    search.windowInclusive = true;
    search.foundWord = QStringLiteral("ELM327");
    search.traceCollectedAfterWait = true;
    rows[ExchangeId::COM_Search] = search;
    rows[ExchangeId::Get_ELM327_Protocol_No] = adapterCommand("Get_ELM327_Protocol_No", 2000, P::NotFirst, A::Continue, T::Flag);
    rows[ExchangeId::Get_ELM327_Protocol] = adapterCommand("Get_ELM327_Protocol", 2000, P::NotFirst, A::Continue, T::Elapsed);
    rows[ExchangeId::Get_ELM327_Version] = adapterCommand("Get_ELM327_Version", 2000, P::Anywhere, A::Leave, T::Elapsed);
    rows[ExchangeId::Set_ELM327_ChangeProtocol] = adapterCommand("Set_ELM327_ChangeProtocol", 2000, P::Anywhere, A::Leave, T::Elapsed);
    rows[ExchangeId::Set_ELM327_HeadersON] = adapterCommand("Set_ELM327_HeadersON", 3000, P::Anywhere, A::Leave, T::Elapsed);
    ExchangeRow reset = adapterCommand("Set_ELM327_Reset", 3000, P::Anywhere, A::Leave, T::Elapsed);
    // The reset waits up to 3000 ms, yet a reply that finished 2000 ms or more after sending times out.
    reset.timeoutLimitMs = 2000;
    rows[ExchangeId::Set_ELM327_Reset] = reset;
    rows[ExchangeId::Get_ELM327_BattVolt] = adapterCommand("Get_ELM327_BattVolt", 4000, P::NotFirst, A::Continue, T::Elapsed);
    return rows;
}
} // namespace

const ExchangeRow& exchangeRow(ExchangeId id)
{
    static const std::map<ExchangeId, ExchangeRow> table = buildTable();
    return table.at(id);
}

} // namespace velkari
