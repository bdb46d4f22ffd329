#include "machine.h"

#include "scenario/scenario_run.h"

namespace emulated::machine {

void load(const scenario& description) { start(description); }

}  // namespace emulated::machine
