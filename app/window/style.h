#pragma once

// The program's style sheet, set on the main window's central widget so that
// it styles the whole tree below (the row menus, popups of the lists, too)
// and nothing else, and on the monitor window.
extern const char* const STYLE;

// What the live monitor's window adds to it: its table of strokes in the same colours.
extern const char* const MONITOR_STYLE;
