#pragma once
#include "SimState.h"

#include <QString>

namespace velkari::sim {

// The adapter's command interpreter: one command line in, the whole text it sends back out
// (echo, reply lines, prompt). Pure: all state lives in SimState.
QString adapterReply(SimState& state, const QString& commandLine);

// What the adapter sends when a voltage dip restarts it as it reads a command: the echo, "LV RESET"
// and the banner of its restart, and it is back at its power-up settings.
QString lowVoltageReset(SimState& state, const QString& commandLine);

// The adapter's description of a protocol number, as "AT DP" shows it.
QString protocolDescription(int protocol);

} // namespace velkari::sim
