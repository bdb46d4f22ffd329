#pragma once
// The lines of a watch for scripts: one a stroke, as text for people or as
// one JSON object, and the line that tells of strokes dropped.

#include <QByteArray>
#include <cstdint>

#include "monitor/stroke_fields.h"

QByteArray stroke_line(const decoded_stroke& stroke, bool json);
// {"dropped": N}, or "… N satır atlandı".
QByteArray dropped_line(std::uint64_t dropped, bool json);
