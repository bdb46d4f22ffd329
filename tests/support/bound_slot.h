#pragma once
// A slot opened and bound by hand, as the context does it.

#include <cstdio>

#include "interception.h"

struct bound_slot {
    win32::HANDLE handle;
    win32::HANDLE event;
    device slot;

    explicit bound_slot(int number)
        : handle(open(number)), event(win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr)),
          slot(handle, event, number < MAX_KEYBOARD) {}
    ~bound_slot() { slot.destroy(); }
    bound_slot(const bound_slot&) = delete;
    bound_slot& operator=(const bound_slot&) = delete;

    static win32::HANDLE open(int number) {
        char name[32];
        std::snprintf(name, sizeof name, "\\\\.\\interception%02d", number);
        return win32::CreateFileA(name, win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
    }

    bool signalled() const { return win32::WaitForMultipleObjects(1, &event, win32::FALSE, 0) == win32::WAIT_OBJECT_0; }
};
