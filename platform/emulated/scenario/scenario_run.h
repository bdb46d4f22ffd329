#pragma once
// A scenario made the machine's: installed, its trace written, its strokes
// made. The program starts one from VORN_SCENARIO or the demo; a test from
// its own description.

#include "scenario.h"

namespace emulated {

// Ends the run before (its trace closes without an end line), then installs
// the scenario, with the X display's keyboards and pointers when it asks for
// them, one is reachable and VORN_DISPLAY_INPUT is not 0. At process exit the
// last run's trace gets its end line. Throws scenario_error when the trace
// cannot be opened.
void start(const scenario& description);

// VORN_SCENARIO names the scenario file; without it the demo runs, whose
// scripted answers give way to the display's devices when they join. A
// scenario that cannot be loaded ends the process with status 2 and a message.
void start_from_environment();

}  // namespace emulated
