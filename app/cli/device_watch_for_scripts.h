#pragma once
// --watch-devices: the slots in use, then one line for each change, until a
// console event, the end of the output or --seconds stops it. Between changes
// it sleeps in Qt's event loop until Windows tells its hidden window of one:
// nothing polls.
//
// Needs the process's driver context open and the application object.
// Exit status: done once stopped.

#include "command_line.h"

int run_device_watch(const command_line& wanted);
