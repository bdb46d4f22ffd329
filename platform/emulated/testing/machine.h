#pragma once
// The emulated machine as tests and benchmarks drive it: load a scenario, then
// act as the user, inject faults and read back the machine's state through its
// controls (machine/controls.h). What reached the outside world is kept by a
// recorder (recorder.h), while a test asks. The program itself only ever sees
// the win32 calls.

#include "machine/controls.h"
#include "scenario/scenario.h"

namespace emulated::machine {

// Replaces the whole machine; handles of the machine before are no longer valid.
void load(const scenario& description);

}  // namespace emulated::machine
