#pragma once
#include "SimState.h"
#include "Vehicle.h"

#include <QStringList>

namespace velkari::sim {

// Bus kind of a protocol number as the adapter frames it: 6 to 12 CAN, of which 7 and 9 29-bit.
enum class Bus { NonCan, Can11, Can29 };
Bus busOf(int protocol);

// The display lines of the units' answers as the adapter shows them (headers, spaces, frames).
QStringList frameLines(const SimState& state, Bus bus, const QList<UnitAnswer>& answers);

// Bytes as the adapter writes them: two hex digits each, with blanks when spaces are on.
QString hexBytes(const SimState& state, const QByteArray& bytes);

} // namespace velkari::sim
