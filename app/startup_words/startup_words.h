#pragma once
// The start-up module's words: the program's first line, in the language in use.

#include <QString>

#include "startup/screen_size.h"

// "Ekran çözünürlüğü: W, H"
QString screen_line(const screen_size& size);
