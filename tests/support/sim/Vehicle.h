#pragma once
#include "SimState.h"

#include <QByteArray>
#include <QList>

namespace velkari::sim {

// One control unit's answer to a request: its index and the messages it sends (service byte first).
struct UnitAnswer {
    int unit = 0;
    QList<QByteArray> messages;
};

// The vehicle's side of OBD-II: which units answer a request and with what bytes.
// Modes 01, 03, 04 and 07; other services are refused where a unit says so, else unanswered.
QList<UnitAnswer> answerRequest(SimState& state, const QByteArray& request, bool can);

// Trouble code text such as "P0133" as its two bytes; 0 for a malformed code.
quint16 codeFromText(const QString& code);

} // namespace velkari::sim
