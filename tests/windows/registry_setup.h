#pragma once
// Registry values that a test puts under HKEY_LOCAL_MACHINE of the throwaway
// Wine prefix, and their removal by the next test, even in another process.

#include <vector>

#include "outside_world.h"

namespace windows_test {

// Removes the keys written by the last call, then creates the keys and values
// given. Only new keys are written: a key path that exists already is refused
// with std::runtime_error, so that nothing of the prefix's own is touched.
void replace_test_registry(const std::vector<outside::registry_value>& values);

}  // namespace windows_test
