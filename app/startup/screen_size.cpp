#include "screen_size.h"

#include "win32.h"

screen_size primary_screen_size() {
    const int width = win32::GetSystemMetrics(win32::SM_CXSCREEN);
    const int height = win32::GetSystemMetrics(win32::SM_CYSCREEN);
    if (width <= 0 || height <= 0) throw screen_size_error();
    return {width, height};
}
