#pragma once
// The emulated machine behind the win32 seam: kernel objects, the Interception
// driver, the registry and the screen, behind one lock. It answers the win32
// calls, one to one, and tells its observers what happened at its edge. It
// also carries out what a user or a test does to it, which they reach only
// through controls.h. There is one per process, never destroyed: the program
// may still close handles while static objects go away.

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device_tree.h"
#include "emulated_driver.h"
#include "emulated_registry.h"
#include "kernel_objects.h"
#include "machine_description.h"
#include "machine_observer.h"
#include "program_windows.h"
#include "win32.h"

namespace emulated {

class computer final : private driver_listener {
public:
    static computer& instance();

    // Replaces the whole machine; handles of the machine before are no longer valid.
    void install(const machine_description& description);
    bool installed() const { return installed_.load(); }

    void watch(machine_observer& observer);
    void unwatch(machine_observer& observer);

    // kernel32
    win32::HANDLE create_file(const char* name, win32::DWORD access, win32::DWORD share, win32::DWORD disposition,
                              win32::DWORD flags);
    win32::HANDLE create_event(win32::BOOL manual_reset, win32::BOOL initial_state, const char* name);
    win32::BOOL set_event(win32::HANDLE event);
    win32::BOOL reset_event(win32::HANDLE event);
    win32::DWORD wait_for_multiple(win32::DWORD count, const win32::HANDLE* handles, win32::BOOL wait_all,
                                   win32::DWORD milliseconds);
    win32::BOOL device_io_control(win32::HANDLE device, win32::DWORD code, void* in, win32::DWORD in_size, void* out,
                                  win32::DWORD out_size, win32::DWORD* bytes_returned, void* overlapped);
    win32::BOOL close_handle(win32::HANDLE object);
    // The error of this thread's last failed call, as Windows keeps it.
    static win32::DWORD last_error();
    static void set_last_error(win32::DWORD error);

    win32::HANDLE module_handle();
    // The program's own file as this system names it: the process's executable.
    win32::DWORD module_file_name(win32::HANDLE module, win32::WCHAR* buffer, win32::DWORD size);
    // The machine's disk: the scenario's files and the directories they lie in.
    win32::BOOL file_attributes(const win32::WCHAR* name, int level, win32::WIN32_FILE_ATTRIBUTE_DATA* information);
    win32::UINT windows_directory(win32::WCHAR* buffer, win32::UINT size);

    // The process: its console's control events (console_control.h), its end,
    // and the filter a fault would reach.
    win32::BOOL set_console_ctrl_handler(win32::PHANDLER_ROUTINE handler, win32::BOOL add);
    win32::HANDLE current_process();
    // Ends the process at once (quick_exit: its at_quick_exit handlers write the trace's end line).
    win32::BOOL terminate_process(win32::HANDLE process, win32::UINT exit_code);
    // Kept for a test to call (controls.h); no fault here ever reaches it.
    win32::LPTOP_LEVEL_EXCEPTION_FILTER set_unhandled_exception_filter(win32::LPTOP_LEVEL_EXCEPTION_FILTER filter);

    // user32
    int system_metric(int index);
    // Window classes and hidden windows of the program's own: all the machine
    // does with a window is tell its procedure of device changes.
    win32::ATOM register_class(const win32::WNDCLASSEXW* window_class);
    win32::BOOL unregister_class(const win32::WCHAR* class_name);
    win32::HWND create_window(const win32::WCHAR* class_name);
    win32::BOOL destroy_window(win32::HWND window);
    // Shows nothing and never blocks: observers hear of it, and the user answers OK.
    int message_box(const std::u16string& text, const std::u16string& caption);
    // The user's layout is the US one.
    int key_name_text(win32::LONG lparam, win32::WCHAR* buffer, int size);

    // advapi32
    win32::LONG reg_open_key(win32::HKEY key, const win32::WCHAR* sub_key, win32::REGSAM desired,
                             win32::HKEY* result);
    win32::LONG reg_query_value(win32::HKEY key, const win32::WCHAR* name, win32::DWORD* reserved,
                                win32::DWORD* type, win32::BYTE* data, win32::DWORD* data_size);
    win32::LONG reg_close_key(win32::HKEY key);
    // The service manager of the local machine; each sets the thread's last error when it fails.
    win32::SC_HANDLE open_service_manager(const win32::WCHAR* machine_name, const win32::WCHAR* database_name);
    win32::SC_HANDLE open_service(win32::SC_HANDLE manager, const win32::WCHAR* name);
    win32::BOOL query_service_status(win32::SC_HANDLE service, int level, win32::BYTE* buffer, win32::DWORD size,
                                     win32::DWORD* needed);
    win32::BOOL close_service_handle(win32::SC_HANDLE handle);

    // version: a version resource laid out as Windows lays one out
    win32::DWORD version_info_size(const win32::WCHAR* name, win32::DWORD* handle);
    win32::BOOL version_info(const win32::WCHAR* name, win32::DWORD size, void* data);
    static win32::BOOL query_version_value(const void* block, const win32::WCHAR* sub_block, void** buffer,
                                           win32::UINT* size);

    // setupapi; each sets the thread's last error when it fails
    win32::HDEVINFO setup_get_class_devs(const win32::GUID* class_guid, const win32::WCHAR* enumerator,
                                         win32::DWORD flags);
    win32::BOOL setup_enum_device_info(win32::HDEVINFO set, win32::DWORD index, win32::SP_DEVINFO_DATA* device);
    win32::BOOL setup_registry_property(win32::HDEVINFO set, win32::SP_DEVINFO_DATA* device, win32::DWORD property,
                                        win32::DWORD* type, win32::BYTE* buffer, win32::DWORD buffer_size,
                                        win32::DWORD* required_size);
    win32::BOOL setup_instance_id(win32::HDEVINFO set, win32::SP_DEVINFO_DATA* device, win32::WCHAR* id,
                                  win32::DWORD size_in_chars, win32::DWORD* required_size);
    win32::BOOL setup_destroy(win32::HDEVINFO set);

    // cfgmgr32
    win32::CONFIGRET devnode_status(win32::ULONG* status, win32::ULONG* problem, win32::DEVINST devnode,
                                    win32::ULONG flags);

    // What a user or a test does, and reads back (controls.h, which checks the arguments).
    void arrive(int slot, const input_record& stroke);
    void set_fault(fault_kind kind, int slot, bool active);
    void set_hardware_id(int slot, const std::vector<std::uint8_t>& reply);
    void plug(int slot, const std::vector<std::uint8_t>& reply);
    void resume();
    void set_registry_value(const std::string& key_path, const registry_value& value);
    void deny_registry_key(const std::string& key_path);
    int open_handles();
    std::array<std::uint16_t, SLOT_COUNT> filters();
    std::array<std::size_t, SLOT_COUNT> held_counts();
    bool wait_for_waiters(int threads, std::chrono::milliseconds limit);
    win32::LPTOP_LEVEL_EXCEPTION_FILTER unhandled_exception_filter();

private:
    computer() = default;

    // What happened, under the lock; then every window of the program is told,
    // as Windows tells every top-level window.
    void tell_windows(win32::UINT message, win32::WPARAM wparam, const std::function<void()>& happen);

    // driver_listener, called with the lock held
    void held(int slot, const input_record& stroke) override;
    void received(int slot, const input_record& stroke) override;
    void sent(int slot, const input_record& stroke) override;
    void reached_system(int slot, const input_record& stroke) override;
    void filter_changed(int slot, std::uint16_t before, std::uint16_t after) override;
    void events_changed() override;

    static void fail_with(win32::LONG error) { set_last_error(static_cast<win32::DWORD>(error)); }
    // Tells of a call on a handle that is closed or was never given; the call fails as it would anyway.
    void tell_invalid_handle(const char* call, const void* handle);
    template <typename Tell>
    void tell(const Tell& what) {
        for (machine_observer* observer : observers_) what(*observer);
    }
    bool watched() const { return !observers_.empty(); }
    // The registry path a key handle stands for; nothing for a handle that is no key.
    std::optional<std::u16string> key_path(win32::HKEY key);
    // The file at the path, in any case; none when there is none. Called with the lock held.
    const disk_file* file_at(const std::u16string& path) const;

    std::mutex lock_;
    std::atomic<bool> installed_{false};
    machine_description description_;
    kernel_objects kernel_;
    std::unique_ptr<emulated_driver> driver_;
    std::unique_ptr<emulated_registry> registry_;
    std::unique_ptr<device_tree> devices_;
    std::vector<machine_observer*> observers_;
    program_windows windows_;  // the process's classes outlive a new machine, as on Windows
    win32::LPTOP_LEVEL_EXCEPTION_FILTER unhandled_exception_filter_ = nullptr;  // the process's, as the classes
    int last_opened_slot_ = -1;                   // an event made next belongs to this slot
    std::optional<std::pair<int, int>> screen_;  // read once: the X display's, else the description's
};

}  // namespace emulated
