#include "adapter/Mode01.h"

#include "adapter/BusKind.h"
#include "adapter/COM_Result.h"
#include "adapter/Exchange.h"
#include "adapter/ExchangeTable.h"
#include "adapter/ReplyLines.h"
#include "platform/SerialControl.h"
#include "core/ELM327_Info.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <limits>

namespace velkari {

namespace {
constexpr std::size_t BufferSize = 256;

// Bitmap sets one flag per PID, DiagnosticStatus splits the first data byte, and WholeValue joins
// all data bytes into one number. None keeps nothing, yet the request still counts as a success.
enum class Storage { Bitmap, DiagnosticStatus, WholeValue, FirstByte, None };

// How a PID's answer is kept, and how many data bytes its reading takes: an answer with fewer
// reads no value. A bitmap keeps the bytes it has.
struct PidKeeping {
    Storage storage = Storage::None;
    int dataBytes = 0;
};

// Looked up once per polled value.
PidKeeping keepingOf(const QString& pid)
{
    static const QHash<QString, PidKeeping> table = [] {
        QHash<QString, PidKeeping> t;
        const auto rows = [&t](std::initializer_list<const char*> pids, PidKeeping keeping) {
            for (const char* p : pids)
                t.insert(QLatin1String(p), keeping);
        };
        rows({"00", "20", "40", "60", "80", "A0", "C0"}, {Storage::Bitmap, 0});
        rows({"01"}, {Storage::DiagnosticStatus, 1});
        rows({"0C", "10", "21", "31", "3C", "3D", "3E", "3F"}, {Storage::WholeValue, 2});
        rows({"05", "0D", "0E", "0F", "11", "2E", "33", "2F", "0B", "2C"}, {Storage::WholeValue, 1});
        rows({"14", "15", "16", "17", "18", "19", "1A", "1B", "03", "04", "06", "07", "08", "09", "0A"}, {Storage::FirstByte, 1});
        return t;
    }();
    return table.value(pid);
}

// Big-endian over the data bytes; each step must fit a 32-bit signed integer.
std::int32_t wholeValue(const std::vector<std::int32_t>& buffer, std::int32_t lastIndex)
{
    // A double holds each step exactly, even one past the 32-bit range, so the limit can be tested
    // after the arithmetic.
    double v = 0;
    // Starts at 2 to pass over the service byte and the PID. Data 1A F8 gives 26, then 26 * 256 +
    // 248 = 6904; without data the value is 0.
    for (std::int32_t j = 2; j <= lastIndex; ++j) {
        v = v * 256.0 + buffer[static_cast<std::size_t>(j)];
        if (v > std::numeric_limits<std::int32_t>::max())
            throw ExchangeFailure(ExchangeFailure::Overflow);
    }
    return static_cast<std::int32_t>(v);
}

void store(const QString& pid, const std::vector<std::int32_t>& buffer, std::int32_t lastIndex, ELM327_Info& device,
           const PromptPass& pass)
{
    const std::int32_t index = ReplyText::hexValue(pid);
    const PidKeeping keeping = keepingOf(pid);
    // An answer cut short is text that cannot be read: no value is kept from it.
    if (lastIndex - 1 < keeping.dataBytes)
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    const std::int32_t a = lastIndex >= 2 ? buffer[2] : 0;
    switch (keeping.storage) {
    case Storage::Bitmap:
        COM_Event2::Set_Enabled_Mode1_PIDs(pid, lastIndex, buffer, device);
        break;
    case Storage::WholeValue:
        device.set_PID_Receive_Data(index, wholeValue(buffer, lastIndex));
        if (pass.tracing)
            pass.trace(QStringLiteral("<Get> device.PID_Receive_Data(%1) = %2").arg(index).arg(device.PID_Receive_Data(index)));
        break;
    case Storage::FirstByte:
        device.set_PID_Receive_Data(index, a);
        if (pass.tracing)
            pass.trace(QStringLiteral("<Get> device.PID_Receive_Data(%1) = %2").arg(index).arg(a));
        break;
    case Storage::DiagnosticStatus: // every unit's, stored by statusOfEveryUnit
    case Storage::None:
        break;
    }
}

// The three rows differ in their window: 4000 ms without CAN, 5000 ms for Can11 and 7000 ms for
// Can29.
ExchangeId rowOf(BusKind bus)
{
    switch (bus) {
    case BusKind::Can11:
        return ExchangeId::Get_ELM327_Mode01_CAN;
    case BusKind::Can29:
        return ExchangeId::Get_ELM327_Mode01_CAN29;
    case BusKind::NonCan:
        break;
    }
    return ExchangeId::Get_ELM327_Mode01;
}

// One unit's answer: its bytes (service, PID, data) when it answers this PID, else why not.
struct LineAnswer {
    std::int32_t result = COM_Result::NotTheAnswer;
    std::vector<int> bytes;
    bool negative = false; // the unit's negative answer to service 01 (a refusal, or 78 while busy)
};

// A line without CAN, a frame on CAN.
LineAnswer answerOfLine(BusKind bus, QStringView line, const QString& pid)
{
    LineAnswer answer;
    if (bus == BusKind::NonCan) {
        answer.bytes = hexPairs(line, BufferSize);
    } else {
        CanFrame frame;
        if (!readCanFrame(line, bus, frame))
            return {COM_Result::ForeignHeader, {}};
        answer.bytes = singleFrameBytes(frame);
    }
    const auto at = [&](std::size_t i) { return i < answer.bytes.size() ? answer.bytes[i] : 0; };
    if (at(0) != 0x41 || at(1) != ReplyText::hexValue(pid)) {
        const bool negative = at(0) == 0x7F && at(1) == 0x01;
        // The vehicle's own refusal of service 01 is not a wrong answer.
        if (bus == BusKind::Can11 && negative)
            return {COM_Result::Refused, {}, true};
        return {COM_Result::NotTheAnswer, {}, negative};
    }
    answer.result = COM_Result::Success;
    return answer;
}

// Every unit that answers the PID, each its bytes (service, PID, data), in the order they came. With
// no unit answering, the first line's outcome stands: its failure is thrown again, its result kept.
struct EveryUnit {
    std::vector<std::vector<int>> answers;
    std::int32_t firstResult = COM_Result::NotTheAnswer;
};

EveryUnit answersOfEveryUnit(BusKind bus, const QString& command, const QString& pid, const PromptPass& pass)
{
    const QStringList lines = replyLines(pass.text, command);
    EveryUnit units;
    if (lines.isEmpty()) {
        units.firstResult = answerOfLine(bus, QStringView(), pid).result;
        return units;
    }
    std::exception_ptr firstFailure;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        LineAnswer answer;
        try {
            answer = answerOfLine(bus, lines[i], pid);
        } catch (const ExchangeFailure&) {
            if (i == 0)
                firstFailure = std::current_exception();
            continue;
        }
        if (i == 0)
            units.firstResult = answer.result;
        if (answer.result == COM_Result::Success)
            units.answers.push_back(std::move(answer.bytes));
    }
    if (units.answers.empty() && firstFailure)
        std::rethrow_exception(firstFailure);
    return units;
}

// Each unit announces its own PIDs: a PID is supported when any unit that answers says so.
LineAnswer bitmapOfEveryUnit(BusKind bus, const QString& command, const QString& pid, const PromptPass& pass)
{
    const EveryUnit units = answersOfEveryUnit(bus, command, pid, pass);
    if (units.answers.empty())
        return {units.firstResult, {}};
    std::vector<int> combined;
    for (const std::vector<int>& bytes : units.answers) {
        combined.resize(std::max(combined.size(), bytes.size()), 0);
        for (std::size_t j = 0; j < bytes.size(); ++j)
            combined[j] |= bytes[j];
    }
    return {COM_Result::Success, combined};
}

// Each unit counts its own stored codes and lights the one lamp for its own: the vehicle's count is
// their sum, and its lamp is on when any unit's is. A unit's status without its byte reads nothing.
std::int32_t statusOfEveryUnit(BusKind bus, const QString& command, const QString& pid, ELM327_Info& device,
                               const PromptPass& pass)
{
    const EveryUnit units = answersOfEveryUnit(bus, command, pid, pass);
    if (units.answers.empty())
        return units.firstResult;
    const std::size_t answerBytes = 2 + static_cast<std::size_t>(keepingOf(pid).dataBytes);
    std::int32_t count = 0;
    std::int32_t lamp = 0;
    for (const std::vector<int>& bytes : units.answers) {
        if (bytes.size() < answerBytes)
            throw ExchangeFailure(ExchangeFailure::TypeMismatch);
        count += bytes[2] & 0x7F;
        lamp |= bytes[2] & 0x80;
    }
    device.PID_01_Diag_Counts = count;
    device.MeterChecklLamp = lamp;
    if (pass.tracing) {
        pass.trace(QStringLiteral("<Get> device.PID_01_Diag_Counts = ") + QString::number(device.PID_01_Diag_Counts));
        pass.trace(QStringLiteral("<Get> device.MeterChecklLamp = ") + QString::number(device.MeterChecklLamp));
    }
    return COM_Result::Success;
}

// A value is the first unit's answer, its line without CAN, its frame on CAN; a negative answer ahead
// of it (another unit's refusal, or the unit busy before it answers) is none. With nothing else, it stands.
LineAnswer valueOfFirstUnit(BusKind bus, const QString& command, const QString& pid, const PromptPass& pass)
{
    QString scratch;
    const LineAnswer first = answerOfLine(bus, firstReplyLine(pass.text, command, scratch), pid);
    if (!first.negative)
        return first;
    const QStringList lines = replyLines(pass.text, command);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        LineAnswer answer = answerOfLine(bus, lines[i], pid);
        if (!answer.negative)
            return answer;
    }
    return first;
}

// A value is the first unit's answer; a bitmap and the code status are every unit's.
std::int32_t evaluate(BusKind bus, const QString& command, const QString& pid, ELM327_Info& device, PromptPass& pass)
{
    // Polling evaluates a reply for every value: no text is made that nothing reads.
    if (pass.tracing)
        pass.traceReceive(flatReply(pass.text));
    // A refusal beside a value makes the whole reply no reading: nothing is stored.
    if (flatReplyContains(pass.text, QLatin1String("ERROR")))
        return COM_Result::Unusable;
    if (flatReplyContains(pass.text, QLatin1String("?")))
        return COM_Result::QuestionMark;
    if (bus == BusKind::Can29) {
        const QString flat = flatReply(pass.text);
        if (flat.contains(QLatin1String("NO DATA")) || flat.size() < 10)
            return COM_Result::Unusable;
    }
    const Storage storage = keepingOf(pid).storage;
    if (storage == Storage::DiagnosticStatus)
        return statusOfEveryUnit(bus, command, pid, device, pass);
    const LineAnswer answer = storage == Storage::Bitmap ? bitmapOfEveryUnit(bus, command, pid, pass)
                                                         : valueOfFirstUnit(bus, command, pid, pass);
    if (answer.result != COM_Result::Success)
        return answer.result;
    std::vector<std::int32_t> buffer(BufferSize, 0);
    std::copy(answer.bytes.begin(), answer.bytes.end(), buffer.begin());
    store(pid, buffer, static_cast<std::int32_t>(answer.bytes.size()) - 1, device, pass);
    return COM_Result::Success;
}

std::int32_t getMode01(BusKind bus, std::int32_t DebugMode, const QString& pid, ELM327_Info& device, SerialControl& comm)
{
    const QString command = QStringLiteral("01 ") + pid;
    // The same command goes to evaluate because these rows leave it in the collected text.
    // Capturing by reference works since run calls the lambda before it returns.
    return Exchange::run(exchangeRow(rowOf(bus)), {command}, DebugMode, device, comm,
                         [&](PromptPass& pass) { return evaluate(bus, command, pid, device, pass); });
}
} // namespace

std::int32_t Request_ELM327_Mode01(std::int32_t DebugMode, const QString& pid, ELM327_Info& device, SerialControl& comm)
{
    if (device.ELM327_Protocol_No < 0)
        return COM_Result::RunTimeFailure;
    // Without a port there is nothing to try again.
    if (!comm.PortOpen())
        return COM_Result::RunTimeFailure;
    const BusKind bus = busKindOf(device);
    std::int32_t result = COM_Result::RunTimeFailure;
    const bool restartedBefore = device.ELM327_Restarted != 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        result = getMode01(bus, DebugMode, pid, device, comm);
        // An adapter that restarted meanwhile answers nothing right until its settings are sent again.
        if (result == COM_Result::Success || (!restartedBefore && device.ELM327_Restarted != 0))
            break;
    }
    return result;
}

namespace COM_Event2 {
// A single try with the bus kind fixed by the caller; the repeats belong to Request_ELM327_Mode01.
std::int32_t Get_ELM327_Mode01(std::int32_t DebugMode, const QString& pid, ELM327_Info& device, SerialControl& comm)
{
    return getMode01(BusKind::NonCan, DebugMode, pid, device, comm);
}

void Set_Enabled_Mode1_PIDs(const QString& pid, std::int32_t lastIndex, const std::vector<std::int32_t>& buffer, ELM327_Info& device)
{
    const std::int32_t base = ReplyText::hexValue(pid);
    std::int32_t n = base + 1;
    // Callers pass lastIndex separately from the buffer, so it is cut to the entries that exist.
    const std::int32_t last = std::min<std::int32_t>(lastIndex, static_cast<std::int32_t>(buffer.size()) - 1);
    // Four data bytes cover the 32 PIDs after the base; the last condition ignores further bytes,
    // which would run into the next bitmap's range.
    for (std::int32_t j = 2; j <= last && n <= device.Enabled_Mode1_PIDs_MAX && n <= base + 32; ++j) {
        // The top bit belongs to the lowest PID. For PID 00 a first byte of BE sets flags 1 and 3
        // to 7 and clears 2 and 8; for PID 20 the same byte would start at 33.
        for (int bit = 7; bit >= 0; --bit, ++n)
            device.set_Enabled_Mode1_PIDs(n, static_cast<std::uint8_t>((buffer[static_cast<std::size_t>(j)] >> bit) & 1));
    }
}
} // namespace COM_Event2

namespace COM_Event2_CAN {
std::int32_t Get_ELM327_Mode01(std::int32_t DebugMode, const QString& pid, ELM327_Info& device, SerialControl& comm)
{
    return getMode01(BusKind::Can11, DebugMode, pid, device, comm);
}
} // namespace COM_Event2_CAN

namespace COM_Event2_CAN29 {
// Unlike the Can11 entry, a text with NO DATA or under 10 characters ends as Unusable here, and 7F
// 01 is not reported as Refused.
std::int32_t Get_ELM327_Mode01(std::int32_t DebugMode, const QString& pid, ELM327_Info& device, SerialControl& comm)
{
    return getMode01(BusKind::Can29, DebugMode, pid, device, comm);
}
} // namespace COM_Event2_CAN29

} // namespace velkari
