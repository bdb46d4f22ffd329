#pragma once
// The first line the program writes: the screen's size.

#include <stdexcept>

class screen_size_error : public std::runtime_error {
public:
    screen_size_error() : std::runtime_error("Can't read the screen size") {}
};

// "Ekran çözünürlüğü: W, H" on standard output; throws screen_size_error when
// Windows tells no size.
void write_screen_size();
