#pragma once
// Where standard output and standard error go. The program is a GUI program
// on Windows: it gets no console of its own, and started from Explorer its
// standard handles lead nowhere.

#include "console_decisions.h"
#include "win32.h"

// What the standard handle (STD_OUTPUT_HANDLE or STD_ERROR_HANDLE) leads to now.
stream_target standard_target(win32::DWORD std_handle);

// Started from a terminal, writes to its console: a stream that is redirected
// keeps its redirection, one that leads nowhere gets the parent's console.
void attach_parent_console();
