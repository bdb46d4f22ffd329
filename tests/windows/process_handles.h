#pragma once
// How many handles of the kinds the program opens (files, events, registry
// keys) this process has open right now.

namespace windows_test {

// Wine's GetProcessHandleCount answers 0 whatever is open, so the count comes
// from the system's handle table, which Windows and Wine both keep.
int process_handle_count();

// The count that later counts are compared with. The C++ runtime opens handles
// of its own the first time anything is thrown, and setupapi the first time it
// lists devices; both happen here, first.
int handle_baseline();

}  // namespace windows_test
