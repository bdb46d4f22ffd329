#pragma once
// The trace: one JSON object per line for each event at the machine's edge,
// appended to a file, so that a test of the whole program can check from
// outside its process what reached the outside world. An observer of the
// machine: without a trace nothing is built at all.

#include <array>
#include <string>

#include "machine/machine_observer.h"

namespace emulated {

class trace final : public machine_observer {
public:
    // Throws scenario_error when the file cannot be opened for appending.
    explicit trace(const std::string& path);
    ~trace();
    trace(const trace&) = delete;
    trace& operator=(const trace&) = delete;

    // The last line: what the program left behind when the process ended.
    void write_end(int open_handles, const std::array<std::uint16_t, 20>& filters,
                   const std::array<std::size_t, 20>& held);

    void file_opened(const file_open& open) override;
    void event_made(int slot, bool ok) override;
    void exchanged(const exchange& call) override;
    void stroke_moved(stroke_step step, int slot, const input_record& stroke) override;
    void key_opened(const key_open& open) override;
    void handle_closed(const closed_handle& closed) override;
    void message_box_shown(const std::u16string& caption, const std::u16string& text) override;
    void devices_listed(bool present_only, std::size_t count) override;
    void device_plugged(int slot, bool present) override;
    void resumed() override;
    void invalid_handle_used(const invalid_handle_use& use) override;

private:
    int descriptor_;

    // Written at once, so a killed process still leaves its lines.
    void write(const std::string& line);
};

}  // namespace emulated
