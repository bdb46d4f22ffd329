#pragma once
// The diagnosis over what the program found: the slots' entries of the
// inventory, and the present devices that Windows lists now.

#include <vector>

#include "coverage_diagnosis.h"
#include "inventory/inventory.h"

// Reads the two class listings; a failure there finds nothing.
coverage_findings check_coverage(const std::vector<device_entry>& keyboards, const std::vector<device_entry>& mice);
