#pragma once
#include "sim/SimState.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace velkari::simtool {

// The options that make the demonstration vehicle and its adapter answer as particular cars and
// adapters do: a second unit, the order of the units, refusals, busy answers, filler, short
// answers, a voltage dip and silence at a chosen command.
QList<QCommandLineOption> variantOptions();

// Applies every variant option the command line set, in the order of variantOptions() and of
// their values; returns an empty text, or the one line saying which value could not be taken.
QString applyVariants(const QCommandLineParser& parser, sim::SimState& state);

} // namespace velkari::simtool
