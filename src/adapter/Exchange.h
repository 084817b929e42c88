#pragma once
#include "adapter/ExchangeRow.h"
#include "core/Blanks.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace velkari {

class ELM327_Info;
class SerialControl;

// A run-time failure inside an evaluation (text that is no number, a value out of range).
struct ExchangeFailure : std::runtime_error {
    enum Number : int { Overflow = 6, TypeMismatch = 13 };
    explicit ExchangeFailure(int number) : std::runtime_error("exchange failure"), number(number) {}
    int number;
};

// What an evaluation sees once the prompt test passed.
struct PromptPass {
    QString& text;      // the collected text; readers may consume it
    int promptPosition; // 1-based position of the last ">"
    bool tracing;

    // The text before the last ">".
    QString beforePrompt() const { return text.left(promptPosition - 1); }
    void trace(const QString& line) const;
    // "<Receive>" and the text; nothing is made while the trace is off.
    void traceReceive(const QString& received) const;
};

// Per call: the command and the notes the trace adds to its head and send lines.
struct ExchangeCall {
    ExchangeCall(QString command, QString headNote = {}, QString sendNote = {})
        : command(std::move(command)), headNote(std::move(headNote)), sendNote(std::move(sendNote)) {}
    QString command;
    QString headNote;
    QString sendNote;
};

// The one exchange skeleton: send the command, collect the reply until the row's prompt test
// passes or the window ends, evaluate, apply the refusal, time-out and failure rules.
// The wait blocks on the event pump (arriving data or the deadline); it never spins.
// A reply (or what waited before the command) holding "LV RESET" or the adapter's banner marks the
// adapter as restarted and empties the header cache; such a reply is evaluated as nothing (-2).
// A port that is not open sends nothing, stores nothing and gives -1. Once the event pump's waits
// were ended (closing, disconnect), an exchange sends nothing or stops waiting, and gives -5.
class Exchange {
public:
    using Evaluate = std::function<std::int32_t(PromptPass&)>;
    static std::int32_t run(const ExchangeRow& row, const ExchangeCall& call, std::int32_t debugFlag,
                            ELM327_Info& device, SerialControl& comm, const Evaluate& evaluate);
};

// Text helpers the evaluations share; the parsers throw ExchangeFailure on bad input.
namespace ReplyText {
// Blanks removed at both ends, as every reply is trimmed.
using velkari::trimBlanks;
// A hexadecimal number (no prefix, no blanks); TypeMismatch when it is not one, Overflow beyond 32 bits.
std::int32_t hexValue(QStringView digits);
// One hexadecimal digit's value, or -1 for any other character.
int hexDigit(QChar c);
} // namespace ReplyText

} // namespace velkari
