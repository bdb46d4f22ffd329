#pragma once
// The one seam between this program and the outside world: exactly the Windows
// calls the program makes, with the types and constants they need. On Windows
// windows/win32.cpp forwards each call to kernel32, advapi32, user32, setupapi,
// cfgmgr32 or version; on every other system emulated/program/win32.cpp
// answers them from the emulated machine.
//
// The names are Windows' own so that the calling code reads like Windows code,
// but they live in namespace win32 and never collide with <windows.h>.

#include <cstdint>

namespace win32 {

using BOOL = int;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BYTE = std::uint8_t;
using WCHAR = char16_t;  // UTF-16 code unit, as Windows' wchar_t
using HANDLE = void*;
using HKEY = struct registry_key*;
using REGSAM = DWORD;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Handles
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// CreateFileA
constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD OPEN_EXISTING = 3;

// WaitForMultipleObjects
constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// Standard handles, the console and the screen
constexpr DWORD STD_OUTPUT_HANDLE = static_cast<DWORD>(-11);
constexpr DWORD STD_ERROR_HANDLE = static_cast<DWORD>(-12);
constexpr DWORD ATTACH_PARENT_PROCESS = static_cast<DWORD>(-1);
constexpr DWORD FILE_TYPE_UNKNOWN = 0;
constexpr DWORD FILE_TYPE_DISK = 1;
constexpr DWORD FILE_TYPE_CHAR = 2;
constexpr DWORD FILE_TYPE_PIPE = 3;
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// What the console tells a handler of SetConsoleCtrlHandler, on a thread of
// its own. After a handler returns from a close, log-off or shut-down event,
// the process ends.
constexpr DWORD CTRL_C_EVENT = 0;
constexpr DWORD CTRL_BREAK_EVENT = 1;
constexpr DWORD CTRL_CLOSE_EVENT = 2;
constexpr DWORD CTRL_LOGOFF_EVENT = 5;
constexpr DWORD CTRL_SHUTDOWN_EVENT = 6;
using PHANDLER_ROUTINE = BOOL (*)(DWORD ctrl_type);

// What a fault tells the unhandled-exception filter; the program never reads it.
struct EXCEPTION_POINTERS;
// The filter's answer that lets the system go on as without it.
constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS* exception);

// Error codes, as the registry calls and GetLastError report them
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_DATA = 13;
constexpr LONG ERROR_GEN_FAILURE = 31;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_INVALID_USER_BUFFER = 1784;
constexpr LONG ERROR_SERVICE_DOES_NOT_EXIST = 1060;
constexpr LONG ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr LONG ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;

// MessageBoxW
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_ICONERROR = 0x10;

// Registry
inline HKEY const HKEY_LOCAL_MACHINE =
    reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000002u)));
constexpr REGSAM KEY_READ = 0x20019;
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// SetupAPI: the machine's device instances
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using ULONG_PTR = std::uintptr_t;
using HDEVINFO = void*;
struct SP_DEVINFO_DATA {
    DWORD cbSize;  // sizeof(SP_DEVINFO_DATA), set by the caller
    GUID ClassGuid;
    DWORD DevInst;
    ULONG_PTR Reserved;
};
constexpr DWORD DIGCF_PRESENT = 0x2;
constexpr DWORD DIGCF_ALLCLASSES = 0x4;
constexpr DWORD SPDRP_DEVICEDESC = 0x0;
constexpr DWORD SPDRP_HARDWAREID = 0x1;
constexpr DWORD SPDRP_MFG = 0xB;
constexpr DWORD SPDRP_FRIENDLYNAME = 0xC;
// The two classes of devices the driver sits on.
constexpr GUID GUID_DEVCLASS_KEYBOARD = {0x4d36e96b, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};
constexpr GUID GUID_DEVCLASS_MOUSE = {0x4d36e96f, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

// cfgmgr32: a device's state in Windows' device tree
using ULONG = std::uint32_t;
using CONFIGRET = DWORD;
using DEVINST = DWORD;
constexpr CONFIGRET CR_SUCCESS = 0x0;
constexpr CONFIGRET CR_INVALID_POINTER = 0x3;
constexpr CONFIGRET CR_INVALID_FLAG = 0x4;
constexpr CONFIGRET CR_INVALID_DEVNODE = 0x5;
constexpr CONFIGRET CR_NO_SUCH_DEVNODE = 0xD;
constexpr ULONG DN_DRIVER_LOADED = 0x2;
constexpr ULONG DN_STARTED = 0x8;
constexpr ULONG DN_HAS_PROBLEM = 0x400;
constexpr ULONG CM_PROB_DISABLED = 22;

// A window of the program's own, hidden, that Windows tells of device changes and wakes.
// The program is 64-bit only, where a window procedure's calling convention is
// the ordinary one.
using UINT = unsigned;
using ATOM = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HWND = HANDLE;
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HANDLE hInstance;
    HANDLE hIcon;
    HANDLE hCursor;
    HANDLE hbrBackground;
    const WCHAR* lpszMenuName;
    const WCHAR* lpszClassName;
    HANDLE hIconSm;
};
constexpr UINT WM_DEVICECHANGE = 0x0219;
constexpr WPARAM DBT_DEVNODES_CHANGED = 0x0007;
constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;
// Told to every top-level window when the computer wakes from sleep or hibernation.
constexpr UINT WM_POWERBROADCAST = 0x0218;
constexpr WPARAM PBT_APMRESUMEAUTOMATIC = 0x0012;

// A file's attributes and size (GetFileAttributesExW), and the fixed part of
// an image's version resource (version.dll).
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
constexpr int GetFileExInfoStandard = 0;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr UINT MAX_PATH = 260;
struct VS_FIXEDFILEINFO {
    DWORD dwSignature;  // VS_FFI_SIGNATURE
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;  // the version's first two parts, the first in the high word
    DWORD dwFileVersionLS;  // its last two
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BDu;

// The service manager: a service's state. Its handles are no kernel objects:
// CloseServiceHandle closes them, CloseHandle does not.
using SC_HANDLE = struct service_handle*;
struct SERVICE_STATUS_PROCESS {
    DWORD dwServiceType;
    DWORD dwCurrentState;
    DWORD dwControlsAccepted;
    DWORD dwWin32ExitCode;
    DWORD dwServiceSpecificExitCode;
    DWORD dwCheckPoint;
    DWORD dwWaitHint;
    DWORD dwProcessId;
    DWORD dwServiceFlags;
};
constexpr DWORD SC_MANAGER_CONNECT = 0x1;
constexpr DWORD SERVICE_QUERY_STATUS = 0x4;
constexpr int SC_STATUS_PROCESS_INFO = 0;
constexpr DWORD SERVICE_KERNEL_DRIVER = 0x1;
constexpr DWORD SERVICE_STOPPED = 1;
constexpr DWORD SERVICE_START_PENDING = 2;
constexpr DWORD SERVICE_STOP_PENDING = 3;
constexpr DWORD SERVICE_RUNNING = 4;

// kernel32
HANDLE CreateFileA(const char* file_name, DWORD desired_access, DWORD share_mode, void* security_attributes,
                   DWORD creation_disposition, DWORD flags_and_attributes, HANDLE template_file);
HANDLE CreateEventA(void* event_attributes, BOOL manual_reset, BOOL initial_state, const char* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds);
BOOL DeviceIoControl(HANDLE device, DWORD io_control_code, void* in_buffer, DWORD in_buffer_size, void* out_buffer,
                     DWORD out_buffer_size, DWORD* bytes_returned, void* overlapped);
BOOL CloseHandle(HANDLE object);
DWORD GetLastError();
HANDLE GetStdHandle(DWORD std_handle);
BOOL SetStdHandle(DWORD std_handle, HANDLE handle);
DWORD GetFileType(HANDLE file);
BOOL AttachConsole(DWORD process_id);
BOOL GetConsoleMode(HANDLE console, DWORD* mode);
BOOL WriteConsoleW(HANDLE console, const WCHAR* text, DWORD length, DWORD* written, void* reserved);
// Handlers are called newest first; one that returns TRUE ends the search.
BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add);

HANDLE GetModuleHandleW(const WCHAR* module_name);
// The file of a module, null for the process's own program. Returns the
// length without the NUL; a buffer too small gets as much of the name as
// fits (Windows ends it with a NUL, Wine does not), the return is size and
// the error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HANDLE module, WCHAR* buffer, DWORD size);
BOOL GetFileAttributesExW(const WCHAR* file_name, int info_level, WIN32_FILE_ATTRIBUTE_DATA* information);
// The shared Windows directory, as "C:\Windows"; returns its length without the
// NUL, or the size needed with the NUL when the buffer is too small.
UINT GetSystemWindowsDirectoryW(WCHAR* buffer, UINT size);

// The process itself. GetCurrentProcess gives its pseudo handle, which no
// table holds. TerminateProcess of it ends it at once with that status, as
// the system ends a process: no thread runs on, no static object is
// destroyed and no stream is flushed.
HANDLE GetCurrentProcess();
BOOL TerminateProcess(HANDLE process, UINT exit_code);
// The filter a fault in any thread reaches when nothing handled it; returns the one before.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// user32
int GetSystemMetrics(int index);
ATOM RegisterClassExW(const WNDCLASSEXW* window_class);
BOOL UnregisterClassW(const WCHAR* class_name, HANDLE instance);
HWND CreateWindowExW(DWORD ex_style, const WCHAR* class_name, const WCHAR* window_name, DWORD style, int x, int y,
                     int width, int height, HWND parent, HANDLE menu, HANDLE instance, void* param);
BOOL DestroyWindow(HWND window);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
int MessageBoxW(HANDLE owner_window, const WCHAR* text, const WCHAR* caption, unsigned type);
// The key's name in the user's layout. lparam: the scan code in bits 16-23,
// bit 24 for an extended (E0) key, bit 25 for "left or right does not matter".
// Returns the name's length, at most size - 1 with its NUL written; 0 for no name.
int GetKeyNameTextW(LONG lparam, WCHAR* buffer, int size);

// advapi32
LONG RegOpenKeyExW(HKEY key, const WCHAR* sub_key, DWORD options, REGSAM desired, HKEY* result);
LONG RegQueryValueExW(HKEY key, const WCHAR* value_name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* data_size);
LONG RegCloseKey(HKEY key);

// advapi32: the service manager
SC_HANDLE OpenSCManagerW(const WCHAR* machine_name, const WCHAR* database_name, DWORD desired_access);
SC_HANDLE OpenServiceW(SC_HANDLE manager, const WCHAR* service_name, DWORD desired_access);
BOOL QueryServiceStatusEx(SC_HANDLE service, int info_level, BYTE* buffer, DWORD buffer_size, DWORD* bytes_needed);
BOOL CloseServiceHandle(SC_HANDLE handle);

// version
DWORD GetFileVersionInfoSizeW(const WCHAR* file_name, DWORD* handle);
BOOL GetFileVersionInfoW(const WCHAR* file_name, DWORD handle, DWORD size, void* data);
// Points *buffer into block, at the part that sub_block names ("\" for VS_FIXEDFILEINFO).
BOOL VerQueryValueW(const void* block, const WCHAR* sub_block, void** buffer, UINT* size);

// setupapi
HDEVINFO SetupDiGetClassDevsW(const GUID* class_guid, const WCHAR* enumerator, HANDLE parent_window, DWORD flags);
BOOL SetupDiEnumDeviceInfo(HDEVINFO set, DWORD index, SP_DEVINFO_DATA* device);
BOOL SetupDiGetDeviceRegistryPropertyW(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, DWORD* type,
                                       BYTE* buffer, DWORD buffer_size, DWORD* required_size);
BOOL SetupDiGetDeviceInstanceIdW(HDEVINFO set, SP_DEVINFO_DATA* device, WCHAR* instance_id, DWORD size_in_chars,
                                 DWORD* required_size);
BOOL SetupDiDestroyDeviceInfoList(HDEVINFO set);

// cfgmgr32
CONFIGRET CM_Get_DevNode_Status(ULONG* status, ULONG* problem_number, DEVINST device, ULONG flags);

}  // namespace win32
