#pragma once
// The console's control events: Ctrl+C, Ctrl+Break, and the console's close,
// log-off and shut-down (on the emulated machine SIGINT, SIGQUIT, SIGHUP and
// SIGTERM). Once the program takes them it keeps them until the process
// ends: an event that comes while it winds down must not end it with the
// system's status instead of its own.

#include "win32.h"

// What the program does with an event. It runs on the console's own thread
// and must return soon; the program then ends itself, with status 0.
using console_event_action = void (*)(win32::DWORD ctrl_type);

// From now on each event goes to `action`, which replaces the one before.
// Null gives the events back to the system's default, for tests.
void take_console_events(console_event_action action);
