#pragma once
// --watch: the strokes of the chosen slots, one line each as they come,
// until a count, a time, a console event or the end of the output stops it.
// The watch stops clean every way: filters cleared, held strokes passed on.
//
// Needs the process's driver context open. Exit status: done once stopped,
// driver_unavailable when the driver failed while watching: a filter, a wait,
// a read, or a send it refused (its text on
// standard error).

#include "command_line.h"

int run_watch(const command_line& wanted);
