// vorn-control: what an end-to-end test does to the machine around the
// program, and what it reads back, through our test driver's control device.
//
//   vorn-control reset [--absent] [--hardware-id SLOT TEXT...] [--registry KEY NAME TEXT]...
//                      [--registry-multi KEY NAME TEXT...]...
//       A fresh machine. --absent: no slot's name exists, as without the
//       driver. A hardware ID of one text is answered as UTF-16 with one NUL,
//       several as a multi-string. Registry values are under HKLM: REG_SZ,
//       or REG_MULTI_SZ of the texts up to the next option.
//   vorn-control arrive SLOT key CODE STATE [TIMES] | arrive SLOT mouse STATE [TIMES]
//       A stroke the user makes on the slot, TIMES times over (1).
//   vorn-control plug SLOT [TEXT...]
//       A device comes to the slot with these hardware IDs, or leaves it
//       without any; nothing else of the machine changes.
//   vorn-control device-change [TIMES]
//       What Windows tells every top-level window when devices change:
//       WM_DEVICECHANGE with DBT_DEVNODES_CHANGED, posted TIMES times (1).
//   vorn-control resume
//       What Windows tells every top-level window when the computer wakes
//       from sleep or hibernation: WM_POWERBROADCAST with PBT_APMRESUMEAUTOMATIC.
//   vorn-control record
//       The driver's record as one JSON line.
//   vorn-control launch PROGRAM
//       Starts the program with no console and no standard handles, as
//       Explorer does, waits for it and prints its exit status.
//   vorn-control launch-in-console PROGRAM
//       The same from a console of our own, as a terminal does; prints the exit
//       status, then what the console shows, line by line.
//   vorn-control open-slots [--leave-open]
//       Opens the twenty slots' files and closes them, waiting until the
//       driver has seen the closes, or ends with them open: what the record
//       shows for a client that does either.
//   vorn-control console [--unread-output] PROGRAM [ARGUMENT...]
//       Starts the program in a console of our own, as a terminal does. With
//       --unread-output its standard output is a pipe that nobody reads and
//       its errors go to the console; without, it has no standard handles, as
//       a GUI program started from a terminal, and takes the console as its
//       parent's. Prints "started", then
//       takes one line at a time from standard input: "full" waits until the
//       unread pipe no longer fills and prints what it holds; "ctrl-c" or
//       "ctrl-break" sends that event to the console's processes, waits for
//       the program (20 s at most) and prints "exit STATUS after MS ms", or
//       "still running" and ends it.
//   vorn-control end-session TITLE
//       What Windows sends a window when the session ends: WM_QUERYENDSESSION,
//       then WM_ENDSESSION, to the top-level window of that title, for a
//       log-off. Prints the window's answer, "ended" or "refused".
//   vorn-control fault-a-thread PROGRAM
//       Makes a thread in the running process of that file name (say
//       vorn-device-finder.exe) that starts at an address where nothing is
//       mapped: it faults at once, and nothing in the program handles it.
#include <windows.h>
// After <windows.h>, which they need.
#include <dbt.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "control_device.h"
#include "raw_strokes.h"
#include "registry_setup.h"
#include "vorn_control.h"

namespace {

using bytes = std::vector<std::uint8_t>;

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

void append_utf16(bytes& out, const std::wstring& text) {
    for (wchar_t unit : text + L'\0') {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

std::uint32_t number(const wchar_t* text) {
    wchar_t* end = nullptr;
    const unsigned long value = std::wcstoul(text, &end, 10);
    if (end == text || *end != L'\0') throw std::runtime_error("not a number: " + utf8(text));
    return static_cast<std::uint32_t>(value);
}

// The arguments after the command, one at a time.
class arguments {
public:
    arguments(int count, wchar_t** values) : values_(values + 2, values + count) {}
    bool done() const { return at_ == values_.size(); }
    bool next_is_option() const { return !done() && values_[at_].rfind(L"--", 0) == 0; }
    std::wstring take() {
        if (done()) throw std::runtime_error("an argument is missing");
        return values_[at_++];
    }

private:
    std::vector<std::wstring> values_;
    std::size_t at_ = 0;
};

// The texts up to the next option, each ended by a NUL, and one more NUL after the last.
bytes multi_string(arguments& args) {
    bytes texts;
    while (!args.done() && !args.next_is_option()) append_utf16(texts, args.take());
    append_utf16(texts, L"");
    return texts;
}

// The texts as a driver's reply: one with its NUL, several as a multi-string, none as no reply.
bytes hardware_id_reply(arguments& args) {
    bytes reply;
    int texts = 0;
    while (!args.done() && !args.next_is_option()) {
        append_utf16(reply, args.take());
        ++texts;
    }
    if (texts > 1) append_utf16(reply, L"");
    return reply;
}

void plug(arguments& args) {
    const std::uint32_t slot = number(args.take().c_str());
    control_slot(VORN_CONTROL_SET_HARDWARE_ID, slot, hardware_id_reply(args));
}

void broadcast(UINT message, WPARAM wparam) {
    if (!PostMessageW(HWND_BROADCAST, message, wparam, 0)) {
        throw std::runtime_error("PostMessageW failed: error " + std::to_string(GetLastError()));
    }
}

void device_change(arguments& args) {
    const std::uint32_t times = args.done() ? 1 : number(args.take().c_str());
    for (std::uint32_t i = 0; i < times; ++i) broadcast(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED);
}

void reset(arguments& args) {
    vorn_reset fresh{1, 0, 0, 0, 0};
    std::vector<std::pair<std::uint32_t, bytes>> hardware_ids;
    std::vector<outside::registry_value> registry;
    while (!args.done()) {
        const std::wstring option = args.take();
        if (option == L"--absent") {
            fresh.driver_installed = 0;
        } else if (option == L"--hardware-id") {
            const std::uint32_t slot = number(args.take().c_str());
            hardware_ids.emplace_back(slot, hardware_id_reply(args));
        } else if (option == L"--registry") {
            const std::string key = utf8(args.take());
            const std::string name = utf8(args.take());
            bytes data;
            append_utf16(data, args.take());
            registry.push_back({key, name, REG_SZ, data});
        } else if (option == L"--registry-multi") {
            const std::string key = utf8(args.take());
            const std::string name = utf8(args.take());
            registry.push_back({key, name, REG_MULTI_SZ, multi_string(args)});
        } else {
            throw std::runtime_error("unknown option " + utf8(option));
        }
    }
    control(VORN_CONTROL_RESET, &fresh, sizeof fresh);
    for (const auto& [slot, reply] : hardware_ids) control_slot(VORN_CONTROL_SET_HARDWARE_ID, slot, reply);
    windows_test::replace_test_registry(registry);
}

std::uint32_t held_on(std::uint32_t slot) {
    vorn_state state{};
    control(VORN_CONTROL_STATE, nullptr, 0, &state, sizeof state);
    return slot < VORN_SLOTS ? state.held[slot] : 0;
}

void arrive(arguments& args) {
    const std::uint32_t slot = number(args.take().c_str());
    const std::wstring kind = args.take();
    bytes raw;
    if (kind == L"key") {
        const auto code = static_cast<std::uint16_t>(number(args.take().c_str()));
        raw = raw::key(code, static_cast<std::uint16_t>(number(args.take().c_str())));
    } else if (kind == L"mouse") {
        raw = raw::mouse(static_cast<std::uint16_t>(number(args.take().c_str())));
    } else {
        throw std::runtime_error("a stroke is key or mouse");
    }
    const std::uint32_t times = args.done() ? 1 : number(args.take().c_str());
    for (std::uint32_t i = 0; i < times; ++i) {
        // The driver holds a few dozen a slot: one that is full is given time to be read.
        for (int tries = 0; i > 0 && tries < 1000 && held_on(slot) >= VORN_SLOT_HELD_ROOM / 2; ++tries) Sleep(1);
        control_slot(VORN_CONTROL_ARRIVE, slot, raw);
    }
}

template <typename Number>
std::string json_list(const Number (&values)[VORN_SLOTS]) {
    std::string out = "[";
    for (int slot = 0; slot < VORN_SLOTS; ++slot) out += (slot ? "," : "") + std::to_string(values[slot]);
    return out + "]";
}

void record() {
    vorn_state state{};
    control(VORN_CONTROL_STATE, nullptr, 0, &state, sizeof state);
    std::vector<vorn_system_stroke> reached(VORN_SYSTEM_INPUT_ROOM);
    const DWORD size =
        control(VORN_CONTROL_SYSTEM_INPUT, nullptr, 0, reached.data(), reached.size() * sizeof(vorn_system_stroke));
    reached.resize(size / sizeof(vorn_system_stroke));
    std::string system = "[";
    for (const vorn_system_stroke& stroke : reached) {
        std::string hex;
        char digits[3];
        for (std::uint32_t i = 0; i < stroke.size; ++i) {
            std::snprintf(digits, sizeof digits, "%02x", stroke.bytes[i]);
            hex += digits;
        }
        system += (system.size() > 1 ? "," : "") + std::string("{\"slot\":") + std::to_string(stroke.slot) +
                  ",\"bytes\":\"" + hex + "\"}";
    }
    std::printf("{\"filters\":%s,\"held\":%s,\"open_files\":%s,\"closed_by_client\":%s,\"closed_at_exit\":%s,"
                "\"hardware_id_queries\":%s,\"system\":%s]}\n",
                json_list(state.filters).c_str(), json_list(state.held).c_str(), json_list(state.open_files).c_str(),
                json_list(state.closed_by_client).c_str(), json_list(state.closed_at_exit).c_str(),
                json_list(state.hardware_id_queries).c_str(), system.c_str());
}

// Starts the program with no standard handles and waits for its exit status.
DWORD run_without_handles(const std::wstring& program) {
    std::wstring command_line = L"\"" + program + L"\"";
    const std::wstring folder = program.substr(0, program.find_last_of(L"\\/") + 1);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;  // all three null: the standard handles lead nowhere
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        throw std::runtime_error("cannot start " + utf8(program) + ": error " + std::to_string(GetLastError()));
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return status;
}

void launch(arguments& args) {
    std::printf("%lu\n", static_cast<unsigned long>(run_without_handles(args.take())));
}

// The console's text, its lines without their trailing blanks, up to the cursor's line.
std::vector<std::wstring> console_lines() {
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info)) {
        throw std::runtime_error("the console cannot be read");
    }
    std::vector<std::wstring> lines;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), {0, row}, &read);
        line.resize(line.find_last_not_of(L' ') + 1);
        lines.push_back(line);
    }
    CloseHandle(screen);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void launch_in_console(arguments& args) {
    const std::wstring program = args.take();
    if (!AllocConsole()) throw std::runtime_error("no console: error " + std::to_string(GetLastError()));
    const DWORD status = run_without_handles(program);
    const std::vector<std::wstring> lines = console_lines();
    FreeConsole();
    std::printf("%lu\n", static_cast<unsigned long>(status));
    for (const std::wstring& line : lines) std::printf("%s\n", utf8(line).c_str());
}

void open_slots(arguments& args) {
    const bool leave_open = !args.done() && args.take() == L"--leave-open";
    for (int slot = 0; slot < VORN_SLOTS; ++slot) {
        char name[32];
        std::snprintf(name, sizeof name, "\\\\.\\interception%02d", slot);
        const HANDLE file = CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) throw std::runtime_error(std::string("cannot open ") + name);
        if (!leave_open) CloseHandle(file);
    }
    // Closes reach the driver after CloseHandle returns: stay until it has seen them all.
    for (int tries = 0; !leave_open && tries < 1000; ++tries) {
        vorn_state state{};
        control(VORN_CONTROL_STATE, nullptr, 0, &state, sizeof state);
        const auto closed = [](std::uint32_t open_files) { return open_files == 0; };
        if (std::all_of(std::begin(state.open_files), std::end(state.open_files), closed)) return;
        Sleep(10);
    }
    if (!leave_open) throw std::runtime_error("the driver never saw the files closed");
}

std::wstring quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

// Ctrl+C and Ctrl+Break reach every process of the console, ours too: we go on.
BOOL WINAPI stay(DWORD) { return TRUE; }

DWORD unread_bytes(HANDLE pipe) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr)) throw std::runtime_error("the pipe cannot be read");
    return waiting;
}

void console(arguments& args) {
    const bool unread_output = args.next_is_option() && args.take() == L"--unread-output";
    const std::wstring program = args.take();
    std::wstring command_line = quoted(program);
    while (!args.done()) command_line += L" " + quoted(args.take());
    if (!AllocConsole()) throw std::runtime_error("no console: error " + std::to_string(GetLastError()));
    SetConsoleCtrlHandler(stay, TRUE);
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;  // none given: a GUI program takes its parent's console
    if (unread_output) {
        // Small, so that a few lines fill it.
        if (!CreatePipe(&read_end, &write_end, &inherited, 4096)) throw std::runtime_error("no pipe");
        SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
        startup.hStdOutput = write_end;
        startup.hStdError = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        &inherited, OPEN_EXISTING, 0, nullptr);
    }
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, unread_output, 0, nullptr, nullptr,
                        &startup, &started)) {
        throw std::runtime_error("cannot start " + utf8(program) + ": error " + std::to_string(GetLastError()));
    }
    if (write_end != nullptr) CloseHandle(write_end);
    std::printf("started\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "full" && read_end != nullptr) {
            DWORD before = unread_bytes(read_end);
            for (;;) {
                Sleep(300);
                const DWORD now = unread_bytes(read_end);
                if (now == before && now != 0) break;
                before = now;
            }
            std::printf("full %lu\n", static_cast<unsigned long>(before));
        } else if (line == "ctrl-c" || line == "ctrl-break") {
            const auto sent = std::chrono::steady_clock::now();
            GenerateConsoleCtrlEvent(line == "ctrl-c" ? CTRL_C_EVENT : CTRL_BREAK_EVENT, 0);
            if (WaitForSingleObject(started.hProcess, 20000) == WAIT_OBJECT_0) {
                DWORD status = 0;
                GetExitCodeProcess(started.hProcess, &status);
                const auto took =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
                std::printf("exit %lu after %lld ms\n", static_cast<unsigned long>(status),
                            static_cast<long long>(took.count()));
            } else {
                std::printf("still running\n");
                TerminateProcess(started.hProcess, 1);
            }
            std::fflush(stdout);
            break;
        } else {
            throw std::runtime_error("console takes full, ctrl-c or ctrl-break, not " + line);
        }
        std::fflush(stdout);
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    if (read_end != nullptr) CloseHandle(read_end);
}

void end_session(arguments& args) {
    const std::wstring title = args.take();
    const HWND window = FindWindowW(nullptr, title.c_str());
    if (window == nullptr) throw std::runtime_error("no window named " + utf8(title));
    DWORD_PTR may_end = 0;
    if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 20000, &may_end)) {
        throw std::runtime_error("WM_QUERYENDSESSION went unanswered");
    }
    SendMessageTimeoutW(window, WM_ENDSESSION, may_end != 0 ? TRUE : FALSE, ENDSESSION_LOGOFF, SMTO_BLOCK, 20000,
                        nullptr);
    std::printf("%s\n", may_end != 0 ? "ended" : "refused");
}

DWORD process_named(const std::wstring& file_name) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && found == 0; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, file_name.c_str()) == 0) found = entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    if (found == 0) throw std::runtime_error("no process " + utf8(file_name));
    return found;
}

void fault_a_thread(arguments& args) {
    const HANDLE process = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                                           PROCESS_VM_READ | PROCESS_VM_WRITE,
                                       FALSE, process_named(args.take()));
    if (process == nullptr) throw std::runtime_error("cannot open the process: error " + std::to_string(GetLastError()));
    // The first page is never mapped.
    const auto nowhere = reinterpret_cast<LPTHREAD_START_ROUTINE>(static_cast<std::uintptr_t>(0x10));
    const HANDLE thread = CreateRemoteThread(process, nullptr, 0, nowhere, nullptr, 0, nullptr);
    const DWORD error = GetLastError();
    CloseHandle(process);
    if (thread == nullptr) throw std::runtime_error("no thread: error " + std::to_string(error));
    CloseHandle(thread);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        const std::wstring command = argc > 1 ? argv[1] : L"";
        arguments args(argc, argv);
        if (command == L"reset") {
            reset(args);
        } else if (command == L"arrive") {
            arrive(args);
        } else if (command == L"plug") {
            plug(args);
        } else if (command == L"device-change") {
            device_change(args);
        } else if (command == L"resume") {
            broadcast(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC);
        } else if (command == L"record") {
            record();
        } else if (command == L"launch") {
            launch(args);
        } else if (command == L"launch-in-console") {
            launch_in_console(args);
        } else if (command == L"open-slots") {
            open_slots(args);
        } else if (command == L"console") {
            console(args);
        } else if (command == L"end-session") {
            end_session(args);
        } else if (command == L"fault-a-thread") {
            fault_a_thread(args);
        } else {
            throw std::runtime_error(
                "commands: reset, arrive, plug, device-change, resume, record, launch, launch-in-console, open-slots, "
                "console, end-session, fault-a-thread");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vorn-control: %s\n", error.what());
        return 1;
    }
    std::fflush(stdout);
    return 0;
}
