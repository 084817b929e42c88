#pragma once
#include <QString>

#include <array>
#include <cstdint>

class QWidget;

namespace velkari {

class ELM327_Info;
class SerialControl;

// "ELM327を初期化する": puts the adapter on the saved port back into its factory state with a
// software reset, a full reset and the factory defaults, and reports what it confirmed.
namespace AdapterReset {

// What one run did: whether the port opened, each step's result (0 confirmed), and whether a
// closing of the program ended it before its last step.
struct Outcome {
    bool portOpened = false;
    std::array<std::int32_t, 3> steps{-1, -1, -1};
    bool cutShort = false;
};

// The question asked first.
QString question(std::int32_t port);
// The final box: the report of the confirmed steps, or why nothing could be reset.
QString finalText(std::int32_t port, const Outcome& outcome);

// Opens the port, runs the three steps (only when the port opened, so a port that failed to
// open sends nothing and changes nothing), closes the port. The header cache is cleared after
// each confirmed step, since every reset switches the adapter's headers off. Once the waits have
// been ended (the program is closing) no further step is sent.
Outcome resetAdapter(ELM327_Info& device, SerialControl& comm);

// The whole operation with its question and its final box (none for a run cut short by a closing,
// which says nothing about the adapter); false when the question was declined.
bool Run(ELM327_Info& device, SerialControl& comm, QWidget* parent);

} // namespace AdapterReset
} // namespace velkari
