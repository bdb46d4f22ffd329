#include "screen_size.h"

#include <string>

#include "console/console_output.h"
#include "win32.h"

void write_screen_size() {
    const int width = win32::GetSystemMetrics(win32::SM_CXSCREEN);
    const int height = win32::GetSystemMetrics(win32::SM_CYSCREEN);
    if (width <= 0 || height <= 0) throw screen_size_error();
    write_line(output_stream::standard_output,
               "Ekran çözünürlüğü: " + std::to_string(width) + ", " + std::to_string(height));
}
