#include "adapter/Exchange.h"

#include "adapter/COM_Result.h"
#include "adapter/DebugTrace.h"
#include "platform/CompanionLibrary.h"
#include "platform/EventPump.h"
#include "platform/SerialControl.h"
#include "core/ELM327_Info.h"
#include "core/Wait_ms.h"

#include <string_view>

namespace velkari {

namespace {
const QString separator = QStringLiteral("=====================");
constexpr int ClockUnavailable = 48;

class Trace {
public:
    explicit Trace(bool on) : on_(on) {}
    void operator()(const QString& line) const
    {
        if (on_)
            DebugTrace::write(line);
    }
    bool on() const { return on_; }

private:
    bool on_;
};

// The searches of the wait run on the few dozen characters of a reply, in every pass: a plain scan
// costs a fraction of the general search's set-up.
bool has(QStringView text, QStringView word)
{
    const std::u16string_view haystack(text.utf16(), static_cast<std::size_t>(text.size()));
    return haystack.find(std::u16string_view(word.utf16(), static_cast<std::size_t>(word.size()))) != haystack.npos;
}

bool promptPasses(PromptTest test, int position)
{
    switch (test) {
    case PromptTest::Anywhere:
        return position > 0;
    case PromptTest::NotFirst:
        return position > 1;
    case PromptTest::None:
        break;
    }
    return false;
}

// "ERROR" before "?": a refusal ends the wait in the pass that sees it.
void refusalTests(const QString& text, std::int32_t& result, bool& carryOn)
{
    if (has(text, u"ERROR")) {
        result = COM_Result::Unusable;
        carryOn = false;
    } else if (has(text, u"?")) {
        result = COM_Result::QuestionMark;
        carryOn = false;
    }
}

// An adapter that restarted by itself (a voltage dip as the engine starts) says "LV RESET" and its
// banner, which holds the word the port probe looks for.
bool showsRestart(QStringView text)
{
    return has(text, u"LV RESET") || has(text, u"ELM327");
}

// Blocks until an event arrives or the rest of the window passes; data already waiting only drains.
void processEvents(SerialControl& comm, double remainingMs)
{
    if (comm.InBufferCount() > 0 || remainingMs <= 0)
        EventPump::drain();
    else
        EventPump::pass(remainingMs);
}

// The clock when the wait woke: a polling loop would have read it just before the data arrived,
// so an exchange that leaves at the prompt judges its time by this reading.
double wokeAt()
{
    return CompanionLibrary::vn_timeGetTime();
}

void collectChunk(const ExchangeRow& row, const QString& command, SerialControl& comm, QString& text)
{
    QString chunk = comm.Input();
    if (!row.keepCarriageReturns)
        chunk.remove(QLatin1Char('\r'));
    if (row.chunkDropsCommand)
        chunk.remove(command);
    text += chunk;
    // Removing the command from the whole text also removes an echo split over two chunks.
    if (row.textDropsCommand)
        text.remove(command, Qt::CaseInsensitive);
    for (const QString& word : row.textWords)
        text.remove(word);
}
} // namespace

void PromptPass::trace(const QString& line) const
{
    if (tracing)
        DebugTrace::write(line);
}

void PromptPass::traceReceive(const QString& received) const
{
    if (tracing)
        DebugTrace::write(QStringLiteral("<Receive>") + received);
}

std::int32_t Exchange::run(const ExchangeRow& row, const ExchangeCall& call, std::int32_t debugFlag,
                           ELM327_Info& device, SerialControl& comm, const Evaluate& evaluate)
{
    const Trace trace(debugFlag == 1);
    // The trace lines are built only when they are written: polling runs this for every value.
    if (trace.on()) {
        trace(separator);
        trace(QStringLiteral("<Function> ") + row.name + call.headNote);
    }
    std::int32_t result = COM_Result::Success;
    int failure = 0;
    // Only the commands answered by the identification may show the banner without a restart.
    const bool watchRestart = !row.answersWithBanner;
    bool restarted = false;
    try {
        if (!comm.PortOpen()) {
            // Nothing can be sent: that is a failure, never a success without an adapter.
            result = COM_Result::RunTimeFailure;
        } else if (EventPump::waitsEnded()) {
            // The program is closing or disconnecting: nothing more goes to the adapter.
            result = COM_Result::TimeOut;
        } else {
            comm.set_InputLen(0);
            // What waits unasked is discarded, but a restart announced between two exchanges is seen.
            if (watchRestart && comm.InBufferCount() > 0)
                restarted = showsRestart(comm.Input());
            comm.discardBuffers();
            comm.OutputLine(call.command);
            // The stable-mode pause comes before the window starts, so it never shortens it.
            if (device.ELM327_Safemode == 1)
                Wait_ms(device.ELM327_Safemode_wait);
            if (trace.on())
                trace(QStringLiteral("<Send>") + call.command + call.sendNote);
            const double t0 = CompanionLibrary::vn_timeGetTime();
            double last = t0;
            bool carryOn = true;
            bool evaluated = false;
            QString text;
            auto inWindow = [&] {
                const double elapsed = last - t0;
                return row.windowInclusive ? elapsed <= row.windowMs : elapsed < row.windowMs;
            };
            while (inWindow() && carryOn && !EventPump::waitsEnded()) {
                if (row.events == EventsAt::PassStart) {
                    processEvents(comm, row.windowMs - (last - t0));
                    last = wokeAt();
                }
                if (comm.InBufferCount() > 0)
                    collectChunk(row, call.command, comm, text);
                if (row.prompt == PromptTest::None) {
                    if (has(text, row.foundWord)) {
                        result = COM_Result::AdapterFound;
                        carryOn = false;
                    } else {
                        refusalTests(text, result, carryOn);
                    }
                } else {
                    const int position = static_cast<int>(text.lastIndexOf(QLatin1Char('>'))) + 1;
                    if (promptPasses(row.prompt, position) && watchRestart && showsRestart(text)) {
                        // The restart lost the request: nothing in this reply is its answer.
                        restarted = true;
                        result = COM_Result::Unusable;
                        evaluated = true;
                        break;
                    }
                    if (promptPasses(row.prompt, position)) {
                        PromptPass pass{text, position, trace.on()};
                        result = evaluate(pass);
                        evaluated = true;
                        if (row.atPrompt == AtPrompt::Leave)
                            break;
                        carryOn = false;
                    }
                    refusalTests(text, result, carryOn);
                }
                last = CompanionLibrary::vn_timeGetTime();
                if (row.events == EventsAt::PassEnd && carryOn)
                    processEvents(comm, row.windowMs - (last - t0));
            }
            if (row.traceCollectedAfterWait && trace.on())
                trace(QStringLiteral("<Receive>") + text);
            const int limit = row.timeoutLimitMs > 0 ? row.timeoutLimitMs : row.windowMs;
            if (row.timeout == TimeoutRule::Flag ? carryOn : last - t0 >= limit)
                result = COM_Result::TimeOut;
            // A wait ended from outside had no usable reply within its window either.
            if (carryOn && !evaluated && EventPump::waitsEnded())
                result = COM_Result::TimeOut;
            restarted = restarted || (watchRestart && showsRestart(text));
        }
    } catch (const SerialControl::Failure& f) {
        failure = f.number;
    } catch (const ExchangeFailure& f) {
        failure = f.number;
    } catch (const CompanionLibrary::Unavailable&) {
        failure = ClockUnavailable;
    }
    if (failure != 0 && (row.failure == FailureRule::Always || result == COM_Result::Success))
        result = COM_Result::RunTimeFailure;
    if (restarted) {
        // It is back at its defaults: the remembered header state no longer holds, and the flows
        // send its settings again before their next request.
        device.t_HeaderON_OFF_set = 0;
        device.ELM327_Restarted = 1;
        trace(QStringLiteral("<Function> adapter restarted"));
    }
    if (trace.on()) {
        trace(QStringLiteral("<Function> Err.Number = ") + QString::number(failure));
        trace(QStringLiteral("<Function> Return = ") + QString::number(result));
        trace(separator);
        trace(QString());
    }
    return result;
}

namespace ReplyText {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

std::int32_t hexValue(QStringView digits)
{
    if (digits.isEmpty())
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    // Read as an unsigned 64-bit number first: past that it is no number at all, past 31 bits too large.
    std::uint64_t value = 0;
    bool beyond64 = false;
    for (const QChar c : digits) {
        const int value16 = hexDigit(c);
        if (value16 < 0)
            throw ExchangeFailure(ExchangeFailure::TypeMismatch);
        const auto digit = static_cast<unsigned>(value16);
        beyond64 = beyond64 || value > (UINT64_MAX - digit) / 16;
        value = value * 16 + digit;
    }
    if (beyond64)
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    if (value > 0x7FFFFFFFull)
        throw ExchangeFailure(ExchangeFailure::Overflow);
    return static_cast<std::int32_t>(value);
}

} // namespace ReplyText

} // namespace velkari
