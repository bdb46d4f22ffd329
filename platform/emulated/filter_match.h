#pragma once

#include <cstdint>

#include "input_record.h"

namespace emulated {

// Whether a slot with this filter word holds the record back for the program
// instead of passing it on to the system.
bool filter_holds(std::uint16_t filter, const input_record& record);

}  // namespace emulated
