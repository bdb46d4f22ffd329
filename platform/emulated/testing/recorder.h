#pragma once
// What reached the emulated machine's edge while a recorder lives: the opens
// of files and keys, the driver exchanges, and the strokes that reached the
// system input, each with whether the driver held it as its slot's filter
// went back to 0. A test makes one where it wants to look; nothing is kept
// where nobody asked.

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "machine/machine_description.h"
#include "machine/machine_observer.h"

namespace emulated {

struct delivered_input {
    int slot;
    input_record stroke;
    std::chrono::steady_clock::time_point at;  // when it reached the system
    // The driver held it as its slot's filter went back to 0: it was passed on
    // after the clearing, and a newer stroke that was never held may have come first.
    bool held_as_filter_cleared = false;
};

class recorder final : private machine_observer {
public:
    recorder();
    ~recorder();
    recorder(const recorder&) = delete;
    recorder& operator=(const recorder&) = delete;

    std::vector<file_open> opens() const;
    std::vector<exchange> exchanges() const;
    std::vector<key_open> key_opens() const;
    std::vector<delivered_input> system_input() const;
    // Calls given a handle that was closed or never given.
    std::vector<invalid_handle_use> invalid_handle_uses() const;
    // How many times SetupDiGetClassDevsW listed the machine's devices.
    std::size_t device_listings() const;
    // Forgets what was recorded so far, but for the calls on invalid handles
    // and for what the driver holds now.
    void forget();

    // Returns once `count` strokes have reached the system input, with the
    // time the count-th one did; nothing if they never did within `limit`.
    std::optional<std::chrono::steady_clock::time_point> wait_for_system_input(
        std::size_t count, std::chrono::milliseconds limit) const;
    // Returns once the driver has held back `count` strokes; false if it never did within `limit`.
    bool wait_for_held(std::size_t count, std::chrono::milliseconds limit) const;
    // Returns once `count` devices have come or gone; false if they never did within `limit`.
    bool wait_for_plugs(std::size_t count, std::chrono::milliseconds limit) const;

private:
    void file_opened(const file_open& open) override;
    void exchanged(const exchange& call) override;
    void key_opened(const key_open& open) override;
    void stroke_moved(stroke_step step, int slot, const input_record& stroke) override;
    void filter_changed(int slot, std::uint16_t before, std::uint16_t after) override;
    void devices_listed(bool present_only, std::size_t count) override;
    void device_plugged(int slot, bool present) override;
    void invalid_handle_used(const invalid_handle_use& use) override;

    mutable std::mutex lock_;
    mutable std::condition_variable something_came_;  // a stroke or a plug
    std::vector<file_open> opens_;
    std::vector<exchange> exchanges_;
    std::vector<key_open> key_opens_;
    std::vector<delivered_input> system_input_;
    std::vector<invalid_handle_use> invalid_handle_uses_;
    std::size_t held_ = 0;
    // Each slot's held strokes as the driver keeps them, marked once the
    // filter goes back to 0 with them held; and those taken since, on their
    // way back to the system.
    struct held_stroke {
        input_record stroke;
        bool as_filter_cleared;
    };
    std::array<std::deque<held_stroke>, SLOT_COUNT> held_now_;
    std::array<std::vector<input_record>, SLOT_COUNT> taken_as_filter_cleared_;
    std::size_t device_listings_ = 0;
    std::size_t plugs_ = 0;
};

}  // namespace emulated
