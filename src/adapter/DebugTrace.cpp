/*
 * Hands trace lines to one sink shared by the whole program; setSink replaces it.
 */
#include "DebugTrace.h"

namespace velkari {

namespace {
DebugTrace::Sink& sink()
{
    // Created on first use, so a sink can be installed even during static initialisation.
    static DebugTrace::Sink current;
    return current;
}
} // namespace

void DebugTrace::setSink(Sink s)
{
    sink() = std::move(s);
}

void DebugTrace::write(const QString& line)
{
    if (sink())
        sink()(line);
}

} // namespace velkari
