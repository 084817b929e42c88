#pragma once

namespace velkari {

// Runs one step of a flow and swallows whatever it throws: a failure skips that step only.
template <typename Action>
void shielded(Action action)
{
    try {
        action();
    } catch (...) {
    }
}

} // namespace velkari
