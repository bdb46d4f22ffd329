#include "process_handles.h"

#include <windows.h>
#include <setupapi.h>
#include <winternl.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace windows_test {

namespace {

// SystemExtendedHandleInformation and its entries, which no mingw header declares.
constexpr auto SYSTEM_EXTENDED_HANDLE_INFORMATION = static_cast<SYSTEM_INFORMATION_CLASS>(64);
constexpr NTSTATUS STATUS_INFO_LENGTH_MISMATCH_CODE = static_cast<NTSTATUS>(0xC0000004);

struct handle_entry {
    void* object;
    ULONG_PTR process_id;
    ULONG_PTR handle_value;
    ULONG granted_access;
    USHORT creator_back_trace_index;
    USHORT object_type_index;
    ULONG handle_attributes;
    ULONG reserved;
};

struct handle_table {
    ULONG_PTR count;
    ULONG_PTR reserved;
    handle_entry entries[1];
};

// Files, events and registry keys; the runtime's and the test framework's own
// threads and semaphores come and go as they please.
bool is_of_a_kind_we_open(HANDLE handle) {
    alignas(PUBLIC_OBJECT_TYPE_INFORMATION) unsigned char buffer[512];
    ULONG size = 0;
    if (NtQueryObject(handle, ObjectTypeInformation, buffer, sizeof buffer, &size) != 0) return false;
    const UNICODE_STRING& name = reinterpret_cast<const PUBLIC_OBJECT_TYPE_INFORMATION*>(buffer)->TypeName;
    const std::wstring type(name.Buffer, name.Length / sizeof(wchar_t));
    return type == L"File" || type == L"Event" || type == L"Key";
}

}  // namespace

int process_handle_count() {
    std::vector<unsigned char> buffer(1 << 16);
    NTSTATUS status;
    ULONG needed = 0;
    while ((status = NtQuerySystemInformation(SYSTEM_EXTENDED_HANDLE_INFORMATION, buffer.data(),
                                              static_cast<ULONG>(buffer.size()), &needed)) ==
           STATUS_INFO_LENGTH_MISMATCH_CODE) {
        buffer.resize(buffer.size() * 2);
    }
    if (status != 0) throw std::runtime_error("the system's handle table cannot be read");
    const auto* table = reinterpret_cast<const handle_table*>(buffer.data());
    const ULONG_PTR self = GetCurrentProcessId();
    int count = 0;
    for (ULONG_PTR i = 0; i < table->count; ++i) {
        const handle_entry& entry = table->entries[i];
        if (entry.process_id == self && is_of_a_kind_we_open(reinterpret_cast<HANDLE>(entry.handle_value))) ++count;
    }
    return count;
}

int handle_baseline() {
    static const bool runtime_settled = [] {
        try {
            throw std::runtime_error("settles the runtime's own handles");
        } catch (const std::runtime_error&) {
        }
        // setupapi keeps registry keys of its own open once it has listed devices.
        SetupDiDestroyDeviceInfoList(SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_ALLCLASSES));
        // So does the service manager's client, for its connection.
        CloseServiceHandle(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
        return true;
    }();
    (void)runtime_settled;
    return process_handle_count();
}

}  // namespace windows_test
