#pragma once
// A watch for scripts told to stop from outside: Ctrl+C or Ctrl+Break, its
// console closed, or (in the emulation) SIGINT, SIGTERM or SIGHUP. The
// console's handler wakes the watch's listener at once, so the filters are
// cleared even while the output waits for a slow reader.

// While it lives, console events stop the watch instead of ending the
// process. Only one at a time, made after the driver context.
class console_stop {
public:
    console_stop();
    // Before the driver context goes: no event reaches it afterwards.
    ~console_stop();
    console_stop(const console_stop&) = delete;
    console_stop& operator=(const console_stop&) = delete;

    // A console event has come since.
    static bool requested();
};
