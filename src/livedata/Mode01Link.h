#pragma once
#include "livedata/LiveContext.h"

namespace velkari {

class ELM327_Info;
class SerialControl;

// The live-value tasks' line to the vehicle: the adapter's mode-01 entry point on the main
// window's serial control, with the model's debug flag.
Mode01Request mode01Request(ELM327_Info& device, SerialControl& comm);

} // namespace velkari
