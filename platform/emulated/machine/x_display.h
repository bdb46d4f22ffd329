#pragma once

#include <optional>
#include <utility>

namespace emulated {

// Width and height of the X display's default screen, when one is reachable.
std::optional<std::pair<int, int>> x_display_size();

}  // namespace emulated
