// A million strokes (a fifth under a sanitizer) through a live watch while a reader takes its lines:
// every one reaches the system exactly once and in order, the reader sees
// each one it was not too slow for, and the watch ends clean.
#include <gtest/gtest.h>

#include <thread>

#include "context/context.h"
#include "monitor/watch_session.h"
#include "reliability.h"
#include "testing/recorder.h"

namespace {

constexpr std::uint32_t STROKES = VORN_SOAK_STROKES;
constexpr int KEYBOARD = 4;
constexpr int MOUSE = 15;

TEST(WatchSoak, EveryStrokePassesThroughOnceAndInOrder) {
    emulated::machine::load(emulated::scenario{});
    emulated::recorder recorded;
    context = std::make_unique<interception>();
    watch_session session({KEYBOARD, MOUSE});
    session.start();
    ASSERT_TRUE(emulated::machine::wait_for_waiters(1, std::chrono::seconds(20)));

    std::atomic<bool> made_all{false};
    std::thread person([&] {
        for (std::uint32_t n = 1; n <= STROKES; ++n) {
            if (n % 2 == 0) {
                emulated::keyboard_input key;
                key.make_code = 0x1E;
                key.extra_information = n;
                emulated::machine::arrive(KEYBOARD, key);
            } else {
                emulated::mouse_input move;
                move.last_x = 1;
                move.extra_information = n;
                emulated::machine::arrive(MOUSE, move);
            }
        }
        made_all = true;
    });
    std::uint64_t read = 0;
    std::uint64_t dropped = 0;
    bool reader_in_order = true;
    std::array<std::uint32_t, 2> last_read{};
    const auto take = [&] {
        session.strokes().take(
            [&](const watched_stroke& stroke) {
                const std::size_t at = stroke.size == 12 ? 8 : 20;
                const std::uint32_t n = static_cast<std::uint32_t>(
                    stroke.raw[at] | stroke.raw[at + 1] << 8 | stroke.raw[at + 2] << 16 | stroke.raw[at + 3] << 24);
                std::uint32_t& last = last_read[stroke.slot == KEYBOARD ? 0 : 1];
                reader_in_order = reader_in_order && n > last;
                last = n;
                ++read;
                return true;
            },
            [&](std::uint64_t lost) {
                dropped += lost;
                return true;
            });
    };
    while (!made_all) take();
    person.join();
    ASSERT_TRUE(recorded.wait_for_system_input(STROKES, std::chrono::seconds(120)));
    session.stop();
    take();
    EXPECT_EQ(session.failure(), std::nullopt);
    EXPECT_EQ(session.seen(), STROKES);
    EXPECT_TRUE(reader_in_order);
    EXPECT_EQ(read + dropped, STROKES);

    std::array<std::uint32_t, 2> last_reached{};
    std::size_t out_of_order = 0;
    std::size_t reached = 0;
    for (const emulated::delivered_input& input : recorded.system_input()) {
        const bool key = input.slot == KEYBOARD;
        const std::uint32_t n = key ? std::get<emulated::keyboard_input>(input.stroke).extra_information
                                    : std::get<emulated::mouse_input>(input.stroke).extra_information;
        std::uint32_t& last = last_reached[key ? 0 : 1];
        // Each slot's strokes, one after the other: none twice, none left out.
        if (n != (last == 0 ? (key ? 2u : 1u) : last + 2)) ++out_of_order;
        last = n;
        ++reached;
    }
    EXPECT_EQ(reached, STROKES);
    EXPECT_EQ(out_of_order, 0u);
    context->_destroy_context();
    context.reset();
    expect_machine_at_rest();
}

}  // namespace
