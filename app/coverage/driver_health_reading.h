#pragma once
// The driver's health as the machine shows it now, read only: each filter's
// service (its ImagePath, the file it names with its size and version, its
// state in the service manager, its Start), the classes' UpperFilters, the
// active control set and the Windows directory.

#include "driver_health.h"

// A service manager that does not open shows every service as absent; a
// Windows directory that cannot be read is taken as C:\Windows.
driver_health read_driver_health();
