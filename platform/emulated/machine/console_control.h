#pragma once
// The console's control events, made of the process's signals: Ctrl+C is
// SIGINT, Ctrl+Break SIGQUIT, and a console that closes SIGHUP (its terminal
// went away) or SIGTERM (it was told to end). As on Windows, the handlers are
// called newest first on a thread of their own, never in the signal's context.

#include <mutex>
#include <vector>

#include "win32.h"

namespace emulated {

class console_control {
public:
    // The process's one; its thread lives as long as the process.
    static console_control& instance();

    // Both fail, with the thread's last error set, as SetConsoleCtrlHandler does.
    bool add(win32::PHANDLER_ROUTINE handler);
    bool remove(win32::PHANDLER_ROUTINE handler);

private:
    console_control() = default;
    void start_listening();
    void listen(int read_end);
    bool handled(win32::DWORD ctrl_type);

    std::mutex lock_;
    std::vector<win32::PHANDLER_ROUTINE> handlers_;  // newest last
    bool listening_ = false;
};

}  // namespace emulated
