// The win32 calls forwarded to Windows itself.
#include "win32.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <mutex>
#include <vector>

namespace {
// Taken before <windows.h> turns these names into macros.
constexpr win32::DWORD our_generic_read = win32::GENERIC_READ;
constexpr win32::DWORD our_open_existing = win32::OPEN_EXISTING;
constexpr win32::DWORD our_generic_write = win32::GENERIC_WRITE;
constexpr win32::DWORD our_file_share_read = win32::FILE_SHARE_READ;
constexpr win32::DWORD our_file_share_write = win32::FILE_SHARE_WRITE;
constexpr win32::DWORD our_infinite = win32::INFINITE;
constexpr win32::DWORD our_wait_timeout = win32::WAIT_TIMEOUT;
constexpr win32::DWORD our_wait_failed = win32::WAIT_FAILED;
constexpr win32::DWORD our_maximum_wait_objects = win32::MAXIMUM_WAIT_OBJECTS;
constexpr win32::LONG our_error_file_not_found = win32::ERROR_FILE_NOT_FOUND;
constexpr win32::LONG our_error_access_denied = win32::ERROR_ACCESS_DENIED;
constexpr win32::LONG our_error_more_data = win32::ERROR_MORE_DATA;
constexpr win32::REGSAM our_key_read = win32::KEY_READ;
constexpr win32::DWORD our_reg_sz = win32::REG_SZ;
constexpr win32::DWORD our_reg_expand_sz = win32::REG_EXPAND_SZ;
constexpr win32::DWORD our_reg_multi_sz = win32::REG_MULTI_SZ;
constexpr win32::DWORD our_std_output_handle = win32::STD_OUTPUT_HANDLE;
constexpr win32::DWORD our_std_error_handle = win32::STD_ERROR_HANDLE;
constexpr win32::DWORD our_attach_parent_process = win32::ATTACH_PARENT_PROCESS;
constexpr win32::DWORD our_file_type_unknown = win32::FILE_TYPE_UNKNOWN;
constexpr win32::DWORD our_file_type_disk = win32::FILE_TYPE_DISK;
constexpr win32::DWORD our_file_type_char = win32::FILE_TYPE_CHAR;
constexpr win32::DWORD our_file_type_pipe = win32::FILE_TYPE_PIPE;
constexpr win32::LONG our_error_gen_failure = win32::ERROR_GEN_FAILURE;
constexpr unsigned our_mb_ok = win32::MB_OK;
constexpr unsigned our_mb_iconerror = win32::MB_ICONERROR;
constexpr int our_sm_cxscreen = win32::SM_CXSCREEN;
constexpr int our_sm_cyscreen = win32::SM_CYSCREEN;
constexpr win32::LONG our_error_invalid_data = win32::ERROR_INVALID_DATA;
constexpr win32::LONG our_error_no_more_items = win32::ERROR_NO_MORE_ITEMS;
constexpr win32::LONG our_error_insufficient_buffer = win32::ERROR_INSUFFICIENT_BUFFER;
constexpr win32::DWORD our_digcf_present = win32::DIGCF_PRESENT;
constexpr win32::DWORD our_digcf_allclasses = win32::DIGCF_ALLCLASSES;
constexpr win32::DWORD our_spdrp_devicedesc = win32::SPDRP_DEVICEDESC;
constexpr win32::DWORD our_spdrp_hardwareid = win32::SPDRP_HARDWAREID;
constexpr win32::DWORD our_spdrp_mfg = win32::SPDRP_MFG;
constexpr win32::DWORD our_spdrp_friendlyname = win32::SPDRP_FRIENDLYNAME;
constexpr win32::CONFIGRET our_cr_success = win32::CR_SUCCESS;
constexpr win32::CONFIGRET our_cr_invalid_pointer = win32::CR_INVALID_POINTER;
constexpr win32::CONFIGRET our_cr_invalid_flag = win32::CR_INVALID_FLAG;
constexpr win32::CONFIGRET our_cr_invalid_devnode = win32::CR_INVALID_DEVNODE;
constexpr win32::CONFIGRET our_cr_no_such_devnode = win32::CR_NO_SUCH_DEVNODE;
constexpr win32::ULONG our_dn_driver_loaded = win32::DN_DRIVER_LOADED;
constexpr win32::ULONG our_dn_started = win32::DN_STARTED;
constexpr win32::ULONG our_dn_has_problem = win32::DN_HAS_PROBLEM;
constexpr win32::ULONG our_cm_prob_disabled = win32::CM_PROB_DISABLED;
constexpr win32::UINT our_wm_devicechange = win32::WM_DEVICECHANGE;
constexpr win32::WPARAM our_dbt_devnodes_changed = win32::DBT_DEVNODES_CHANGED;
constexpr win32::WPARAM our_dbt_devicearrival = win32::DBT_DEVICEARRIVAL;
constexpr win32::WPARAM our_dbt_deviceremovecomplete = win32::DBT_DEVICEREMOVECOMPLETE;
constexpr win32::DWORD our_ctrl_c_event = win32::CTRL_C_EVENT;
constexpr win32::DWORD our_ctrl_break_event = win32::CTRL_BREAK_EVENT;
constexpr win32::DWORD our_ctrl_close_event = win32::CTRL_CLOSE_EVENT;
constexpr win32::DWORD our_ctrl_logoff_event = win32::CTRL_LOGOFF_EVENT;
constexpr win32::DWORD our_ctrl_shutdown_event = win32::CTRL_SHUTDOWN_EVENT;
constexpr int our_get_file_ex_info_standard = win32::GetFileExInfoStandard;
constexpr win32::DWORD our_file_attribute_directory = win32::FILE_ATTRIBUTE_DIRECTORY;
constexpr win32::UINT our_max_path = win32::MAX_PATH;
constexpr win32::DWORD our_vs_ffi_signature = win32::VS_FFI_SIGNATURE;
constexpr win32::DWORD our_sc_manager_connect = win32::SC_MANAGER_CONNECT;
constexpr win32::DWORD our_service_query_status = win32::SERVICE_QUERY_STATUS;
constexpr int our_sc_status_process_info = win32::SC_STATUS_PROCESS_INFO;
constexpr win32::DWORD our_service_kernel_driver = win32::SERVICE_KERNEL_DRIVER;
constexpr win32::DWORD our_service_stopped = win32::SERVICE_STOPPED;
constexpr win32::DWORD our_service_start_pending = win32::SERVICE_START_PENDING;
constexpr win32::DWORD our_service_stop_pending = win32::SERVICE_STOP_PENDING;
constexpr win32::DWORD our_service_running = win32::SERVICE_RUNNING;
constexpr win32::LONG our_error_service_does_not_exist = win32::ERROR_SERVICE_DOES_NOT_EXIST;
constexpr win32::LONG our_error_resource_data_not_found = win32::ERROR_RESOURCE_DATA_NOT_FOUND;
constexpr win32::LONG our_error_resource_type_not_found = win32::ERROR_RESOURCE_TYPE_NOT_FOUND;
constexpr win32::LONG our_exception_continue_search = win32::EXCEPTION_CONTINUE_SEARCH;
}  // namespace

#include <windows.h>
// After <windows.h>, which it needs.
#include <dbt.h>
#include <setupapi.h>
#include <cfgmgr32.h>
#include <winver.h>

static_assert(our_generic_read == GENERIC_READ && our_open_existing == OPEN_EXISTING);
static_assert(our_generic_write == GENERIC_WRITE && our_file_share_read == FILE_SHARE_READ &&
              our_file_share_write == FILE_SHARE_WRITE);
static_assert(our_infinite == INFINITE && our_wait_timeout == WAIT_TIMEOUT && our_wait_failed == WAIT_FAILED);
static_assert(our_maximum_wait_objects == MAXIMUM_WAIT_OBJECTS);
static_assert(our_error_file_not_found == ERROR_FILE_NOT_FOUND && our_error_access_denied == ERROR_ACCESS_DENIED &&
              our_error_more_data == ERROR_MORE_DATA);
static_assert(our_key_read == KEY_READ && our_reg_sz == REG_SZ && our_reg_expand_sz == REG_EXPAND_SZ &&
              our_reg_multi_sz == REG_MULTI_SZ);
static_assert(our_std_output_handle == STD_OUTPUT_HANDLE && our_std_error_handle == STD_ERROR_HANDLE);
static_assert(our_attach_parent_process == ATTACH_PARENT_PROCESS);
static_assert(our_file_type_unknown == FILE_TYPE_UNKNOWN && our_file_type_disk == FILE_TYPE_DISK &&
              our_file_type_char == FILE_TYPE_CHAR && our_file_type_pipe == FILE_TYPE_PIPE);
static_assert(our_error_gen_failure == ERROR_GEN_FAILURE);
static_assert(our_mb_ok == MB_OK && our_mb_iconerror == MB_ICONERROR);
static_assert(our_sm_cxscreen == SM_CXSCREEN && our_sm_cyscreen == SM_CYSCREEN);
static_assert(our_error_invalid_data == ERROR_INVALID_DATA && our_error_no_more_items == ERROR_NO_MORE_ITEMS &&
              our_error_insufficient_buffer == ERROR_INSUFFICIENT_BUFFER);
static_assert(our_digcf_present == DIGCF_PRESENT && our_digcf_allclasses == DIGCF_ALLCLASSES);
static_assert(our_spdrp_devicedesc == SPDRP_DEVICEDESC && our_spdrp_hardwareid == SPDRP_HARDWAREID &&
              our_spdrp_mfg == SPDRP_MFG && our_spdrp_friendlyname == SPDRP_FRIENDLYNAME);
static_assert(sizeof(win32::GUID) == sizeof(::GUID) && sizeof(win32::SP_DEVINFO_DATA) == sizeof(::SP_DEVINFO_DATA) &&
              offsetof(win32::SP_DEVINFO_DATA, DevInst) == offsetof(::SP_DEVINFO_DATA, DevInst) &&
              offsetof(win32::SP_DEVINFO_DATA, Reserved) == offsetof(::SP_DEVINFO_DATA, Reserved));
static_assert(our_cr_success == CR_SUCCESS && our_cr_invalid_pointer == CR_INVALID_POINTER &&
              our_cr_invalid_flag == CR_INVALID_FLAG && our_cr_invalid_devnode == CR_INVALID_DEVNODE &&
              our_cr_no_such_devnode == CR_NO_SUCH_DEVNODE);
static_assert(our_dn_driver_loaded == DN_DRIVER_LOADED && our_dn_started == DN_STARTED &&
              our_dn_has_problem == DN_HAS_PROBLEM && our_cm_prob_disabled == CM_PROB_DISABLED);
static_assert(sizeof(win32::ULONG) == sizeof(::ULONG) && sizeof(win32::DEVINST) == sizeof(::DEVINST) &&
              sizeof(win32::CONFIGRET) == sizeof(::CONFIGRET));
static_assert(our_wm_devicechange == WM_DEVICECHANGE && our_dbt_devnodes_changed == DBT_DEVNODES_CHANGED &&
              our_dbt_devicearrival == DBT_DEVICEARRIVAL && our_dbt_deviceremovecomplete == DBT_DEVICEREMOVECOMPLETE);
static_assert(our_ctrl_c_event == CTRL_C_EVENT && our_ctrl_break_event == CTRL_BREAK_EVENT &&
              our_ctrl_close_event == CTRL_CLOSE_EVENT && our_ctrl_logoff_event == CTRL_LOGOFF_EVENT &&
              our_ctrl_shutdown_event == CTRL_SHUTDOWN_EVENT);
static_assert(our_exception_continue_search == EXCEPTION_CONTINUE_SEARCH);
static_assert(sizeof(win32::WNDCLASSEXW) == sizeof(::WNDCLASSEXW) &&
              offsetof(win32::WNDCLASSEXW, lpfnWndProc) == offsetof(::WNDCLASSEXW, lpfnWndProc) &&
              offsetof(win32::WNDCLASSEXW, lpszClassName) == offsetof(::WNDCLASSEXW, lpszClassName) &&
              offsetof(win32::WNDCLASSEXW, hIconSm) == offsetof(::WNDCLASSEXW, hIconSm));
static_assert(sizeof(win32::WPARAM) == sizeof(::WPARAM) && sizeof(win32::LPARAM) == sizeof(::LPARAM) &&
              sizeof(win32::LRESULT) == sizeof(::LRESULT) && sizeof(win32::UINT) == sizeof(::UINT) &&
              sizeof(win32::ATOM) == sizeof(::ATOM));
static_assert(our_get_file_ex_info_standard == GetFileExInfoStandard &&
              our_file_attribute_directory == FILE_ATTRIBUTE_DIRECTORY && our_max_path == MAX_PATH &&
              our_vs_ffi_signature == VS_FFI_SIGNATURE);
static_assert(sizeof(win32::WIN32_FILE_ATTRIBUTE_DATA) == sizeof(::WIN32_FILE_ATTRIBUTE_DATA) &&
              offsetof(win32::WIN32_FILE_ATTRIBUTE_DATA, nFileSizeHigh) ==
                  offsetof(::WIN32_FILE_ATTRIBUTE_DATA, nFileSizeHigh) &&
              offsetof(win32::WIN32_FILE_ATTRIBUTE_DATA, nFileSizeLow) ==
                  offsetof(::WIN32_FILE_ATTRIBUTE_DATA, nFileSizeLow));
static_assert(sizeof(win32::VS_FIXEDFILEINFO) == sizeof(::VS_FIXEDFILEINFO) &&
              offsetof(win32::VS_FIXEDFILEINFO, dwFileVersionMS) == offsetof(::VS_FIXEDFILEINFO, dwFileVersionMS) &&
              offsetof(win32::VS_FIXEDFILEINFO, dwFileVersionLS) == offsetof(::VS_FIXEDFILEINFO, dwFileVersionLS));
static_assert(our_sc_manager_connect == SC_MANAGER_CONNECT && our_service_query_status == SERVICE_QUERY_STATUS &&
              our_sc_status_process_info == SC_STATUS_PROCESS_INFO &&
              our_service_kernel_driver == SERVICE_KERNEL_DRIVER);
static_assert(our_service_stopped == SERVICE_STOPPED && our_service_start_pending == SERVICE_START_PENDING &&
              our_service_stop_pending == SERVICE_STOP_PENDING && our_service_running == SERVICE_RUNNING);
static_assert(sizeof(win32::SERVICE_STATUS_PROCESS) == sizeof(::SERVICE_STATUS_PROCESS) &&
              offsetof(win32::SERVICE_STATUS_PROCESS, dwCurrentState) ==
                  offsetof(::SERVICE_STATUS_PROCESS, dwCurrentState));
static_assert(our_error_service_does_not_exist == ERROR_SERVICE_DOES_NOT_EXIST &&
              our_error_resource_data_not_found == ERROR_RESOURCE_DATA_NOT_FOUND &&
              our_error_resource_type_not_found == ERROR_RESOURCE_TYPE_NOT_FOUND);
static_assert(sizeof(win32::WCHAR) == sizeof(::WCHAR) && sizeof(win32::DWORD) == sizeof(::DWORD) &&
              sizeof(win32::LONG) == sizeof(::LONG) && sizeof(win32::BOOL) == sizeof(::BOOL));

namespace win32 {

HANDLE CreateFileA(const char* file_name, DWORD desired_access, DWORD share_mode, void* security_attributes,
                   DWORD creation_disposition, DWORD flags_and_attributes, HANDLE template_file) {
    return ::CreateFileA(file_name, desired_access, share_mode, static_cast<LPSECURITY_ATTRIBUTES>(security_attributes),
                         creation_disposition, flags_and_attributes, template_file);
}

HANDLE CreateEventA(void* event_attributes, BOOL manual_reset, BOOL initial_state, const char* name) {
    return ::CreateEventA(static_cast<LPSECURITY_ATTRIBUTES>(event_attributes), manual_reset, initial_state, name);
}

BOOL SetEvent(HANDLE event) { return ::SetEvent(event); }

BOOL ResetEvent(HANDLE event) { return ::ResetEvent(event); }

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds) {
    return ::WaitForMultipleObjects(count, handles, wait_all, milliseconds);
}

BOOL DeviceIoControl(HANDLE device, DWORD io_control_code, void* in_buffer, DWORD in_buffer_size, void* out_buffer,
                     DWORD out_buffer_size, DWORD* bytes_returned, void* overlapped) {
    return ::DeviceIoControl(device, io_control_code, in_buffer, in_buffer_size, out_buffer, out_buffer_size,
                             reinterpret_cast<LPDWORD>(bytes_returned), static_cast<LPOVERLAPPED>(overlapped));
}

BOOL CloseHandle(HANDLE object) { return ::CloseHandle(object); }

DWORD GetLastError() { return ::GetLastError(); }

HANDLE GetStdHandle(DWORD std_handle) { return ::GetStdHandle(std_handle); }

BOOL SetStdHandle(DWORD std_handle, HANDLE handle) { return ::SetStdHandle(std_handle, handle); }

DWORD GetFileType(HANDLE file) { return ::GetFileType(file); }

BOOL AttachConsole(DWORD process_id) { return ::AttachConsole(process_id); }

BOOL GetConsoleMode(HANDLE console, DWORD* mode) { return ::GetConsoleMode(console, reinterpret_cast<LPDWORD>(mode)); }

BOOL WriteConsoleW(HANDLE console, const WCHAR* text, DWORD length, DWORD* written, void* reserved) {
    return ::WriteConsoleW(console, text, length, reinterpret_cast<LPDWORD>(written), reserved);
}

// Our routine's DWORD is not Windows' type to the compiler: one routine of
// Windows' own type stands in for ours, in the order Windows keeps them.
namespace {

std::mutex console_handlers_lock;
std::vector<PHANDLER_ROUTINE> console_handlers;  // newest last

::BOOL WINAPI call_console_handlers(::DWORD ctrl_type) {
    std::vector<PHANDLER_ROUTINE> handlers;
    {
        const std::lock_guard<std::mutex> guard(console_handlers_lock);
        handlers = console_handlers;
    }
    for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler) {
        if ((*handler)(ctrl_type) != FALSE) return TRUE;
    }
    return FALSE;
}

}  // namespace

BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add) {
    if (handler == nullptr) return ::SetConsoleCtrlHandler(nullptr, add);
    const std::lock_guard<std::mutex> guard(console_handlers_lock);
    if (add == FALSE) {
        const auto found = std::find(console_handlers.rbegin(), console_handlers.rend(), handler);
        if (found == console_handlers.rend()) {
            ::SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        console_handlers.erase(std::next(found).base());
        if (console_handlers.empty()) ::SetConsoleCtrlHandler(call_console_handlers, FALSE);
        return TRUE;
    }
    if (console_handlers.empty() && ::SetConsoleCtrlHandler(call_console_handlers, TRUE) == FALSE) return FALSE;
    console_handlers.push_back(handler);
    return TRUE;
}

HANDLE GetModuleHandleW(const WCHAR* module_name) {
    return ::GetModuleHandleW(reinterpret_cast<LPCWSTR>(module_name));
}

DWORD GetModuleFileNameW(HANDLE module, WCHAR* buffer, DWORD size) {
    return ::GetModuleFileNameW(static_cast<HMODULE>(module), reinterpret_cast<LPWSTR>(buffer), size);
}

BOOL GetFileAttributesExW(const WCHAR* file_name, int info_level, WIN32_FILE_ATTRIBUTE_DATA* information) {
    return ::GetFileAttributesExW(reinterpret_cast<LPCWSTR>(file_name), static_cast<::GET_FILEEX_INFO_LEVELS>(info_level),
                                  information);
}

UINT GetSystemWindowsDirectoryW(WCHAR* buffer, UINT size) {
    return ::GetSystemWindowsDirectoryW(reinterpret_cast<LPWSTR>(buffer), size);
}

HANDLE GetCurrentProcess() { return ::GetCurrentProcess(); }

BOOL TerminateProcess(HANDLE process, UINT exit_code) { return ::TerminateProcess(process, exit_code); }

// The same routine to the processor: only the name of its argument's type differs.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
    using any_function = void (*)();
    const ::LPTOP_LEVEL_EXCEPTION_FILTER before = ::SetUnhandledExceptionFilter(
        reinterpret_cast<::LPTOP_LEVEL_EXCEPTION_FILTER>(reinterpret_cast<any_function>(filter)));
    return reinterpret_cast<LPTOP_LEVEL_EXCEPTION_FILTER>(reinterpret_cast<any_function>(before));
}

int GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

// The same layout and, on x64, the same calling convention: only the types' names differ.
ATOM RegisterClassExW(const WNDCLASSEXW* window_class) {
    return ::RegisterClassExW(reinterpret_cast<const ::WNDCLASSEXW*>(window_class));
}

BOOL UnregisterClassW(const WCHAR* class_name, HANDLE instance) {
    return ::UnregisterClassW(reinterpret_cast<LPCWSTR>(class_name), static_cast<HINSTANCE>(instance));
}

HWND CreateWindowExW(DWORD ex_style, const WCHAR* class_name, const WCHAR* window_name, DWORD style, int x, int y,
                     int width, int height, HWND parent, HANDLE menu, HANDLE instance, void* param) {
    return ::CreateWindowExW(ex_style, reinterpret_cast<LPCWSTR>(class_name), reinterpret_cast<LPCWSTR>(window_name),
                             style, x, y, width, height, static_cast<::HWND>(parent), static_cast<HMENU>(menu),
                             static_cast<HINSTANCE>(instance), param);
}

BOOL DestroyWindow(HWND window) { return ::DestroyWindow(static_cast<::HWND>(window)); }

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return ::DefWindowProcW(static_cast<::HWND>(window), message, wparam, lparam);
}

int MessageBoxW(HANDLE owner_window, const WCHAR* text, const WCHAR* caption, unsigned type) {
    return ::MessageBoxW(static_cast<::HWND>(owner_window), reinterpret_cast<LPCWSTR>(text),
                         reinterpret_cast<LPCWSTR>(caption), type);
}

int GetKeyNameTextW(LONG lparam, WCHAR* buffer, int size) {
    return ::GetKeyNameTextW(lparam, reinterpret_cast<LPWSTR>(buffer), size);
}

LONG RegOpenKeyExW(HKEY key, const WCHAR* sub_key, DWORD options, REGSAM desired, HKEY* result) {
    return ::RegOpenKeyExW(reinterpret_cast<::HKEY>(key), reinterpret_cast<LPCWSTR>(sub_key), options, desired,
                           reinterpret_cast<::PHKEY>(result));
}

LONG RegQueryValueExW(HKEY key, const WCHAR* value_name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* data_size) {
    return ::RegQueryValueExW(reinterpret_cast<::HKEY>(key), reinterpret_cast<LPCWSTR>(value_name),
                              reinterpret_cast<LPDWORD>(reserved), reinterpret_cast<LPDWORD>(type), data,
                              reinterpret_cast<LPDWORD>(data_size));
}

LONG RegCloseKey(HKEY key) { return ::RegCloseKey(reinterpret_cast<::HKEY>(key)); }

SC_HANDLE OpenSCManagerW(const WCHAR* machine_name, const WCHAR* database_name, DWORD desired_access) {
    return reinterpret_cast<SC_HANDLE>(::OpenSCManagerW(reinterpret_cast<LPCWSTR>(machine_name),
                                                        reinterpret_cast<LPCWSTR>(database_name), desired_access));
}

SC_HANDLE OpenServiceW(SC_HANDLE manager, const WCHAR* service_name, DWORD desired_access) {
    return reinterpret_cast<SC_HANDLE>(::OpenServiceW(reinterpret_cast<::SC_HANDLE>(manager),
                                                      reinterpret_cast<LPCWSTR>(service_name), desired_access));
}

BOOL QueryServiceStatusEx(SC_HANDLE service, int info_level, BYTE* buffer, DWORD buffer_size, DWORD* bytes_needed) {
    return ::QueryServiceStatusEx(reinterpret_cast<::SC_HANDLE>(service), static_cast<::SC_STATUS_TYPE>(info_level),
                                  buffer, buffer_size, reinterpret_cast<LPDWORD>(bytes_needed));
}

BOOL CloseServiceHandle(SC_HANDLE handle) { return ::CloseServiceHandle(reinterpret_cast<::SC_HANDLE>(handle)); }

DWORD GetFileVersionInfoSizeW(const WCHAR* file_name, DWORD* handle) {
    return ::GetFileVersionInfoSizeW(reinterpret_cast<LPCWSTR>(file_name), reinterpret_cast<LPDWORD>(handle));
}

BOOL GetFileVersionInfoW(const WCHAR* file_name, DWORD handle, DWORD size, void* data) {
    return ::GetFileVersionInfoW(reinterpret_cast<LPCWSTR>(file_name), handle, size, data);
}

BOOL VerQueryValueW(const void* block, const WCHAR* sub_block, void** buffer, UINT* size) {
    return ::VerQueryValueW(block, reinterpret_cast<LPCWSTR>(sub_block), buffer, size);
}

HDEVINFO SetupDiGetClassDevsW(const GUID* class_guid, const WCHAR* enumerator, HANDLE parent_window, DWORD flags) {
    return ::SetupDiGetClassDevsW(reinterpret_cast<const ::GUID*>(class_guid), reinterpret_cast<PCWSTR>(enumerator),
                                  static_cast<::HWND>(parent_window), flags);
}

BOOL SetupDiEnumDeviceInfo(HDEVINFO set, DWORD index, SP_DEVINFO_DATA* device) {
    return ::SetupDiEnumDeviceInfo(set, index, reinterpret_cast<::PSP_DEVINFO_DATA>(device));
}

BOOL SetupDiGetDeviceRegistryPropertyW(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, DWORD* type,
                                       BYTE* buffer, DWORD buffer_size, DWORD* required_size) {
    return ::SetupDiGetDeviceRegistryPropertyW(set, reinterpret_cast<::PSP_DEVINFO_DATA>(device), property,
                                               reinterpret_cast<PDWORD>(type), buffer, buffer_size,
                                               reinterpret_cast<PDWORD>(required_size));
}

BOOL SetupDiGetDeviceInstanceIdW(HDEVINFO set, SP_DEVINFO_DATA* device, WCHAR* instance_id, DWORD size_in_chars,
                                 DWORD* required_size) {
    return ::SetupDiGetDeviceInstanceIdW(set, reinterpret_cast<::PSP_DEVINFO_DATA>(device),
                                         reinterpret_cast<PWSTR>(instance_id), size_in_chars,
                                         reinterpret_cast<PDWORD>(required_size));
}

BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set) { return ::SetupDiDestroyDeviceInfoList(set); }

CONFIGRET CM_Get_DevNode_Status(ULONG* status, ULONG* problem_number, DEVINST device, ULONG flags) {
    return ::CM_Get_DevNode_Status(reinterpret_cast<PULONG>(status), reinterpret_cast<PULONG>(problem_number), device,
                                   flags);
}

}  // namespace win32
