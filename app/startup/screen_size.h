#pragma once
// The first line the program writes tells the screen's size: here it is read.

#include <stdexcept>

class screen_size_error : public std::runtime_error {
public:
    screen_size_error() : std::runtime_error("Can't read the screen size") {}
};

struct screen_size {
    int width = 0;
    int height = 0;
};

// The primary screen's width and height in pixels; throws screen_size_error
// when Windows tells no size.
screen_size primary_screen_size();
