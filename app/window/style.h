#pragma once

// The window's style sheet, set on its central widget so that it styles the
// whole tree below and nothing else.
extern const char* const STYLE;
