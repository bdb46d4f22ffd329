#pragma once
// The state of the emulated machine behind one lock, and the win32 calls
// answered from it. Internal to the emulated platform.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "emulated_driver.h"
#include "emulated_registry.h"
#include "handle_table.h"
#include "input_schedule.h"
#include "machine.h"
#include "trace_writer.h"
#include "win32.h"

namespace emulated {

class world final : private driver_listener {
public:
    // The one machine of the process. Loads VORN_SCENARIO, or the demo, on
    // first use; a scenario that cannot be loaded ends the process with status 2.
    static world& get();
    // The machine without loading a scenario, for load().
    static world& instance();

    void load(const scenario& description);

    win32::HANDLE create_file(const char* name, win32::DWORD access, win32::DWORD share, win32::DWORD disposition,
                              win32::DWORD flags);
    win32::HANDLE create_event(win32::BOOL manual_reset, win32::BOOL initial_state, const char* name);
    win32::BOOL set_event(win32::HANDLE event);
    win32::DWORD wait_for_multiple(win32::DWORD count, const win32::HANDLE* handles, win32::BOOL wait_all,
                                   win32::DWORD milliseconds);
    win32::BOOL device_io_control(win32::HANDLE device, win32::DWORD code, void* in, win32::DWORD in_size, void* out,
                                  win32::DWORD out_size, win32::DWORD* bytes_returned, void* overlapped);
    win32::BOOL close_handle(win32::HANDLE object);
    // The error of this thread's last failed call, as Windows keeps it.
    static win32::DWORD last_error();
    static void set_last_error(win32::DWORD error);

    int system_metric(int index);
    // Shows nothing and never blocks: the trace records it, and the user answers OK.
    int message_box(const std::u16string& text, const std::u16string& caption);

    win32::LONG reg_open_key(win32::HKEY key, const win32::WCHAR* sub_key, win32::REGSAM desired,
                             win32::HKEY* result);
    win32::LONG reg_query_value(win32::HKEY key, const win32::WCHAR* name, win32::DWORD* reserved,
                                win32::DWORD* type, win32::BYTE* data, win32::DWORD* data_size);
    win32::LONG reg_close_key(win32::HKEY key);

    // For the machine interface.
    void arrive(int slot, const input_record& stroke);
    void set_fault(fault_kind kind, int slot, bool active);
    void set_hardware_id(int slot, const std::vector<std::uint8_t>& reply);
    void set_registry_value(const std::string& key_path, const registry_value& value);
    void deny_registry_key(const std::string& key_path);
    int open_handles();
    std::array<std::uint16_t, SLOT_COUNT> filters();
    std::size_t held_count(int slot);
    std::vector<delivered_input> system_input();
    std::vector<exchange_record> exchanges();
    std::vector<open_record> opens();
    std::vector<key_open_record> key_opens();
    void forget_records();
    bool wait_for_waiters(int threads, std::chrono::milliseconds limit);
    std::optional<std::chrono::steady_clock::time_point> wait_for_system_input(std::size_t count,
                                                                              std::chrono::milliseconds limit);

private:
    world();
    void ensure_loaded();
    void install(const scenario& description);  // lock held
    void clear_records();                        // lock held
    void write_end_of_trace();
    void deliver_scheduled(std::uint64_t generation, int slot, const input_record& stroke);
    void schedule_after_filter(int slot);  // lock held

    // driver_listener, called with the lock held
    void held(int slot, const input_record& stroke) override;
    void received(int slot, const input_record& stroke) override;
    void sent(int slot, const input_record& stroke) override;
    void reached_system(int slot, const input_record& stroke) override;
    void filter_changed(int slot, std::uint16_t before, std::uint16_t after) override;
    void events_changed() override;

    // Builds the line only when a trace is being written.
    template <typename MakeLine>
    void trace(const MakeLine& make_line) {
        if (trace_.active()) trace_.write(make_line());
    }
    static nlohmann::json stroke_line(const char* op, int slot, const input_record& stroke);

    std::mutex lock_;
    std::condition_variable events_changed_;
    std::condition_variable observed_;  // a thread began to wait, or a stroke reached the system
    int waiting_threads_ = 0;
    std::atomic<bool> loaded_{false};

    scenario description_;
    handle_table handles_;
    std::unique_ptr<emulated_driver> driver_;
    std::unique_ptr<emulated_registry> registry_;
    trace_writer trace_;
    std::uint64_t generation_ = 0;
    int last_opened_slot_ = -1;  // an event made next belongs to this slot
    std::array<bool, SLOT_COUNT> filter_seen_set_{};
    std::optional<std::pair<int, int>> screen_;  // read once: the X display's, else the scenario's

    std::vector<delivered_input> system_input_;
    std::vector<exchange_record> exchanges_;
    std::vector<open_record> opens_;
    std::vector<key_open_record> key_opens_;

    input_schedule schedule_;
};

}  // namespace emulated
