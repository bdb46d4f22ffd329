#pragma once
// What --watch-devices tells, apart from how it waits: the slots in use at its
// start, then after each change that Windows reports, what moved, left or
// came, a wake first when there was one, and a kind whose numbers fall to
// FEW_NUMBERS_LEFT or none. It reads the slots' hardware IDs only: it sets
// no filter and takes no stroke.

#include <QByteArray>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

#include "inventory/inventory.h"
#include "slot_changes/numbers_left.h"

class device_watch {
public:
    // Each line goes to `write`, which says whether it got there.
    using write_function = std::function<bool(const QByteArray& line)>;

    // Needs the process's driver context open. Its time starts here.
    device_watch(bool json, write_function write);

    // Writes the slots in use now; false once a line could not be written.
    bool start();
    // Reads the slots again after a change Windows told of, or a wake, and
    // writes what became of them; false once a line could not be written.
    bool changed(bool after_wake);

private:
    const bool json_;
    const write_function write_;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::pair<std::vector<device_entry>, std::vector<device_entry>> listed_;
    slot_numbers_seen seen_;
    bool written_ = true;  // every line so far got there

    double t_ms() const;
    void write(const QByteArray& line);
    // Takes the reading into what it has seen, and writes each kind whose numbers fell to few.
    void tell_numbers_left(const std::pair<std::vector<device_entry>, std::vector<device_entry>>& found);
};
