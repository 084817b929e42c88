#pragma once

namespace velkari {

// The system names its fonts by their Windows names; the IPA fonts stand in for them here.
void mapSystemFonts();

} // namespace velkari
