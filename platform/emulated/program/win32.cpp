// The win32 calls answered by the emulated machine. The first call loads
// VORN_SCENARIO, or the demo, unless a test has loaded a machine of its own.
#include "win32.h"

#include <sys/stat.h>

#include <csignal>
#include <mutex>

#include "machine/computer.h"
#include "scenario/scenario_run.h"

namespace {

emulated::computer& machine() {
    emulated::computer& loaded = emulated::computer::instance();
    if (!loaded.installed()) {
        static std::once_flag from_environment;
        std::call_once(from_environment, [&] {
            if (!loaded.installed()) emulated::start_from_environment();
        });
    }
    return loaded;
}

}  // namespace

namespace win32 {

using emulated::computer;

HANDLE CreateFileA(const char* file_name, DWORD desired_access, DWORD share_mode, void* /*security_attributes*/,
                   DWORD creation_disposition, DWORD flags_and_attributes, HANDLE /*template_file*/) {
    return machine().create_file(file_name, desired_access, share_mode, creation_disposition,
                                    flags_and_attributes);
}

HANDLE CreateEventA(void* /*event_attributes*/, BOOL manual_reset, BOOL initial_state, const char* name) {
    return machine().create_event(manual_reset, initial_state, name);
}

BOOL SetEvent(HANDLE event) { return machine().set_event(event); }

BOOL ResetEvent(HANDLE event) { return machine().reset_event(event); }

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds) {
    return machine().wait_for_multiple(count, handles, wait_all, milliseconds);
}

BOOL DeviceIoControl(HANDLE device, DWORD io_control_code, void* in_buffer, DWORD in_buffer_size, void* out_buffer,
                     DWORD out_buffer_size, DWORD* bytes_returned, void* overlapped) {
    return machine().device_io_control(device, io_control_code, in_buffer, in_buffer_size, out_buffer,
                                          out_buffer_size, bytes_returned, overlapped);
}

BOOL CloseHandle(HANDLE object) { return machine().close_handle(object); }

DWORD GetLastError() { return computer::last_error(); }

// The emulated machine has no console: output goes to the C streams, which
// reach the terminal or the file the shell gave us. A write to a pipe whose
// reader is gone fails there, as on Windows, instead of ending the process.
HANDLE GetStdHandle(DWORD std_handle) {
    static const bool broken_pipes_fail = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    static_cast<void>(broken_pipes_fail);
    return std_handle == STD_OUTPUT_HANDLE || std_handle == STD_ERROR_HANDLE ? reinterpret_cast<HANDLE>(std_handle)
                                                                            : INVALID_HANDLE_VALUE;
}

// Its two standard handles are fixed.
BOOL SetStdHandle(DWORD /*std_handle*/, HANDLE /*handle*/) { return FALSE; }

// What the process's standard output or error is, told from its file descriptor.
DWORD GetFileType(HANDLE file) {
    const int descriptor = file == GetStdHandle(STD_OUTPUT_HANDLE)  ? 1
                           : file == GetStdHandle(STD_ERROR_HANDLE) ? 2
                                                                    : -1;
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0) return FILE_TYPE_UNKNOWN;
    if (S_ISCHR(status.st_mode)) return FILE_TYPE_CHAR;
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) return FILE_TYPE_PIPE;
    return FILE_TYPE_DISK;
}

// No process of the emulated machine has a console to share: Windows' answer
// for a parent without one.
BOOL AttachConsole(DWORD /*process_id*/) {
    computer::set_last_error(static_cast<DWORD>(ERROR_INVALID_HANDLE));
    return FALSE;
}

BOOL GetConsoleMode(HANDLE /*console*/, DWORD* /*mode*/) { return FALSE; }

BOOL WriteConsoleW(HANDLE /*console*/, const WCHAR* /*text*/, DWORD /*length*/, DWORD* written, void* /*reserved*/) {
    if (written != nullptr) *written = 0;
    return FALSE;
}

BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add) { return machine().set_console_ctrl_handler(handler, add); }

HANDLE GetModuleHandleW(const WCHAR* /*module_name*/) { return machine().module_handle(); }

DWORD GetModuleFileNameW(HANDLE module, WCHAR* buffer, DWORD size) {
    return machine().module_file_name(module, buffer, size);
}

BOOL GetFileAttributesExW(const WCHAR* file_name, int info_level, WIN32_FILE_ATTRIBUTE_DATA* information) {
    return machine().file_attributes(file_name, info_level, information);
}

UINT GetSystemWindowsDirectoryW(WCHAR* buffer, UINT size) { return machine().windows_directory(buffer, size); }

HANDLE GetCurrentProcess() { return machine().current_process(); }

BOOL TerminateProcess(HANDLE process, UINT exit_code) { return machine().terminate_process(process, exit_code); }

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
    return machine().set_unhandled_exception_filter(filter);
}

int GetSystemMetrics(int index) { return machine().system_metric(index); }

ATOM RegisterClassExW(const WNDCLASSEXW* window_class) { return machine().register_class(window_class); }

BOOL UnregisterClassW(const WCHAR* class_name, HANDLE /*instance*/) { return machine().unregister_class(class_name); }

HWND CreateWindowExW(DWORD /*ex_style*/, const WCHAR* class_name, const WCHAR* /*window_name*/, DWORD /*style*/,
                     int /*x*/, int /*y*/, int /*width*/, int /*height*/, HWND /*parent*/, HANDLE /*menu*/,
                     HANDLE /*instance*/, void* /*param*/) {
    return machine().create_window(class_name);
}

BOOL DestroyWindow(HWND window) { return machine().destroy_window(window); }

// Nothing of a window is drawn or moved here: every message is done with.
LRESULT DefWindowProcW(HWND /*window*/, UINT /*message*/, WPARAM /*wparam*/, LPARAM /*lparam*/) { return 0; }

int MessageBoxW(HANDLE /*owner_window*/, const WCHAR* text, const WCHAR* caption, unsigned /*type*/) {
    return machine().message_box(text == nullptr ? u"" : text, caption == nullptr ? u"" : caption);
}

int GetKeyNameTextW(LONG lparam, WCHAR* buffer, int size) { return machine().key_name_text(lparam, buffer, size); }

LONG RegOpenKeyExW(HKEY key, const WCHAR* sub_key, DWORD /*options*/, REGSAM desired, HKEY* result) {
    return machine().reg_open_key(key, sub_key, desired, result);
}

LONG RegQueryValueExW(HKEY key, const WCHAR* value_name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* data_size) {
    return machine().reg_query_value(key, value_name, reserved, type, data, data_size);
}

LONG RegCloseKey(HKEY key) { return machine().reg_close_key(key); }

SC_HANDLE OpenSCManagerW(const WCHAR* machine_name, const WCHAR* database_name, DWORD /*desired_access*/) {
    return machine().open_service_manager(machine_name, database_name);
}

SC_HANDLE OpenServiceW(SC_HANDLE manager, const WCHAR* service_name, DWORD /*desired_access*/) {
    return machine().open_service(manager, service_name);
}

BOOL QueryServiceStatusEx(SC_HANDLE service, int info_level, BYTE* buffer, DWORD buffer_size, DWORD* bytes_needed) {
    return machine().query_service_status(service, info_level, buffer, buffer_size, bytes_needed);
}

BOOL CloseServiceHandle(SC_HANDLE handle) { return machine().close_service_handle(handle); }

DWORD GetFileVersionInfoSizeW(const WCHAR* file_name, DWORD* handle) {
    return machine().version_info_size(file_name, handle);
}

BOOL GetFileVersionInfoW(const WCHAR* file_name, DWORD /*handle*/, DWORD size, void* data) {
    return machine().version_info(file_name, size, data);
}

BOOL VerQueryValueW(const void* block, const WCHAR* sub_block, void** buffer, UINT* size) {
    return computer::query_version_value(block, sub_block, buffer, size);
}

HDEVINFO SetupDiGetClassDevsW(const GUID* class_guid, const WCHAR* enumerator, HANDLE /*parent_window*/, DWORD flags) {
    return machine().setup_get_class_devs(class_guid, enumerator, flags);
}

BOOL SetupDiEnumDeviceInfo(HDEVINFO set, DWORD index, SP_DEVINFO_DATA* device) {
    return machine().setup_enum_device_info(set, index, device);
}

BOOL SetupDiGetDeviceRegistryPropertyW(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, DWORD* type,
                                       BYTE* buffer, DWORD buffer_size, DWORD* required_size) {
    return machine().setup_registry_property(set, device, property, type, buffer, buffer_size, required_size);
}

BOOL SetupDiGetDeviceInstanceIdW(HDEVINFO set, SP_DEVINFO_DATA* device, WCHAR* instance_id, DWORD size_in_chars,
                                 DWORD* required_size) {
    return machine().setup_instance_id(set, device, instance_id, size_in_chars, required_size);
}

BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set) { return machine().setup_destroy(set); }

CONFIGRET CM_Get_DevNode_Status(ULONG* status, ULONG* problem_number, DEVINST device, ULONG flags) {
    return machine().devnode_status(status, problem_number, device, flags);
}

}  // namespace win32
