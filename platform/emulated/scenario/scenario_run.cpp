#include "scenario_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "display/display_input.h"
#include "input_schedule.h"
#include "machine/computer.h"
#include "machine/controls.h"
#include "timed_calls.h"
#include "trace.h"

namespace emulated {

namespace {

void arrive(int slot, const input_record& stroke) { machine::arrive(slot, stroke); }

class scenario_run {
public:
    scenario_run(const scenario& description, std::unique_ptr<display_input> display)
        : trace_(description.trace.empty() ? nullptr : std::make_unique<trace>(description.trace)),
          schedule_(description.input, arrive, calls_),
          display_(std::move(display)) {}

    // The calls first: a stroke under way reaches into the schedule.
    ~scenario_run() { calls_.stop(); }
    scenario_run(const scenario_run&) = delete;
    scenario_run& operator=(const scenario_run&) = delete;

    void begin(const scenario& description, std::map<int, int> display_slots) {
        computer& the_machine = computer::instance();
        if (trace_) the_machine.watch(*trace_);
        the_machine.watch(schedule_);
        for (const scheduled_input& input : description.input) {
            if (!input.after_filter_ms) machine::arrive(input.slot, input.stroke);
        }
        const auto started = timed_calls::clock::now();
        // A wake first: plugs of its time are the devices reconnected after it.
        for (const scheduled_resume& resume : description.resume) {
            calls_.add(started + std::chrono::milliseconds(resume.after_ms), [] { machine::resume(); });
        }
        for (const scheduled_plug& plug : description.plug) {
            calls_.add(started + std::chrono::milliseconds(plug.after_ms),
                       [plug] { machine::plug(plug.slot, plug.hardware_id); });
        }
        if (display_) display_->deliver(std::move(display_slots), arrive);
    }

    // Never with the machine's lock held: a delivery under way may be waiting for it.
    void end() {
        display_.reset();
        computer& the_machine = computer::instance();
        the_machine.unwatch(schedule_);
        calls_.stop();
        if (trace_) the_machine.unwatch(*trace_);
    }

    void write_end_of_trace() {
        if (!trace_) return;
        trace_->write_end(machine::open_handles(), machine::filters(), machine::held_counts());
        trace_.reset();
    }

private:
    std::unique_ptr<trace> trace_;
    timed_calls calls_;  // before the schedule, which hands it calls
    input_schedule schedule_;
    std::unique_ptr<display_input> display_;
};

std::mutex runs_lock;
// Never destroyed: handles may still close while static objects go away.
scenario_run* current_run = nullptr;

void end_at_exit() {
    std::lock_guard<std::mutex> guard(runs_lock);
    if (current_run == nullptr) return;
    current_run->end();
    current_run->write_end_of_trace();
}

bool display_input_wanted(const scenario& description) {
    const char* setting = std::getenv("VORN_DISPLAY_INPUT");
    const bool turned_off = setting != nullptr && std::strcmp(setting, "0") == 0;
    return description.display_input != display_input_use::off && !turned_off;
}

// The slots a device comes to later: no display device may take them.
std::set<int> slots_plugged_later(const scenario& description) {
    std::set<int> slots;
    for (const scheduled_plug& plug : description.plug) slots.insert(plug.slot);
    return slots;
}

}  // namespace

void start(const scenario& description) {
    std::lock_guard<std::mutex> guard(runs_lock);
    [[maybe_unused]] static const int ends_at_exit = std::atexit(end_at_exit);
    // TerminateProcess of the process itself ends it so: the trace still gets its end line.
    [[maybe_unused]] static const int ends_at_quick_exit = std::at_quick_exit(end_at_exit);
    if (current_run != nullptr) {
        current_run->end();
        delete current_run;
        current_run = nullptr;
    }
    scenario joined = description;
    std::unique_ptr<display_input> display = display_input_wanted(description) ? display_input::connect() : nullptr;
    std::map<int, int> display_slots;
    if (display) display_slots = join_display_devices(joined, display->devices(), slots_plugged_later(description));
    if (display_slots.empty()) {
        display.reset();  // nothing of it has a slot to arrive at
    } else if (description.display_input == display_input_use::instead_of_scripted_input) {
        joined.input.clear();
    }
    auto next = std::make_unique<scenario_run>(joined, std::move(display));
    computer::instance().install(joined);
    next->begin(joined, std::move(display_slots));
    current_run = next.release();
}

void start_from_environment() {
    try {
        const char* path = std::getenv("VORN_SCENARIO");
        if (path != nullptr && *path != '\0') {
            start(read_scenario_file(path));
            return;
        }
        scenario demo = demo_scenario();
        demo.display_input = display_input_use::instead_of_scripted_input;
        start(demo);
    } catch (const scenario_error& error) {
        std::fprintf(stderr, "vorn emulation: scenario %s\n", error.what());
        std::exit(2);
    }
}

}  // namespace emulated
