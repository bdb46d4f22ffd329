#pragma once
// The console module's words: what the report of a driver that cannot be
// opened says beyond the driver's own text, in the language in use.

#include <QString>
#include <exception>

#include "console/driver_failure_report.h"

// The message box's text: the error text, then the hint, and the Windows
// error when the error is a driver_error that carries one.
QString failure_box_text(const std::exception& error, const QString& hint);

// The hint (coverage's driver_failure_hint, read now), the box's text and its title.
failure_words driver_failure_words(const std::exception& error);
