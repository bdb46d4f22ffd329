#pragma once
// Texts in tests of Qt code: written with escapes so that each code point
// shows, and printed as text when a comparison fails.

#include <QString>
#include <ostream>

inline QString u(const char16_t* text) { return QString::fromUtf16(text); }

// A failed comparison shows the text, not its UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
