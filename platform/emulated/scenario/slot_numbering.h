#pragma once
// How the driver numbers the devices that come, as its users report it: a new
// device, or one plugged in again or reconnected after sleep, gets the number
// one above the highest given of its kind since the start, and no number is
// ever given twice. Once the kind's last slot was given, a device that comes
// gets none until Windows restarts. The scenario's plugs are held to it: the
// emulation must not be kinder than the driver.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "machine/machine_description.h"

namespace emulated {

class slot_numbering {
public:
    // Every slot in use at the start has been given.
    explicit slot_numbering(const std::array<std::vector<std::uint8_t>, SLOT_COUNT>& replies_at_start);

    // The number the next device of the slot's kind gets; none once they are used up.
    std::optional<int> next_of_kind(int slot) const;
    void give(int slot);

private:
    std::optional<int> highest_keyboard_;
    std::optional<int> highest_mouse_;
};

}  // namespace emulated
