#pragma once
// A window over an emulated machine, and waiting for what Qt delivers later.

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "context/context.h"
#include "qt_text.h"
#include "testing/machine.h"
#include "testing/recorder.h"
#include "window/device_finder_window.h"

// Only against a hang, never a measurement.
constexpr int GUARD_MS = 20000;

// Processes events until the condition holds; false if it never does.
inline bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, GUARD_MS); }


inline emulated::keyboard_input key_press(std::uint16_t code = 0x1E) { return {0, code, 0, 0, 0}; }
inline emulated::keyboard_input key_release(std::uint16_t code = 0x1E) { return {0, code, 1, 0, 0}; }
inline emulated::mouse_input click(std::uint16_t state = 1) {
    emulated::mouse_input m;
    m.button_flags = state;
    return m;
}

class WithContext : public ::testing::Test {
protected:
    void SetUp() override { start(emulated::scenario{}); }
    void TearDown() override {
        window.reset();
        if (context && !released) context->_destroy_context();
        context.reset();
        EXPECT_EQ(emulated::machine::open_handles(), 0);
        std::vector<std::string> misused;
        for (const emulated::invalid_handle_use& use : recorded.invalid_handle_uses()) misused.push_back(use.call);
        EXPECT_EQ(misused, handles_broken_on_purpose) << "calls on closed handles";
    }
    void start(const emulated::scenario& machine) {
        emulated::machine::load(machine);
        context = std::make_unique<interception>();
    }
    DeviceFinderWindow& open_window() {
        window = std::make_unique<DeviceFinderWindow>();
        return *window;
    }
    void close_window() {
        window->close();
        released = true;
    }
    static bool all_filters_clear() { return emulated::machine::filters() == std::array<std::uint16_t, 20>{}; }

    emulated::recorder recorded;
    // The calls on invalid handles a test makes happen itself, in order: none but where it breaks a handle.
    std::vector<std::string> handles_broken_on_purpose;
    std::unique_ptr<DeviceFinderWindow> window;
    bool released = false;
};
