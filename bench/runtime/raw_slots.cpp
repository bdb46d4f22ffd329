#include "raw_slots.h"

#include <cstdio>
#include <stdexcept>

raw_slots::raw_slots() {
    for (int slot = 0; slot < COUNT; ++slot) {
        char name[32];
        std::snprintf(name, sizeof name, "\\\\.\\interception%02d", slot);
        devices_[slot] = win32::CreateFileA(name, win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING, 0, nullptr);
        events_[slot] = win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr);
        std::int32_t handshake[2] = {static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(events_[slot])), 0};
        if (!control(slot, SET_EVENT, handshake, sizeof handshake, nullptr, 0)) {
            throw std::runtime_error("the machine refused a slot");
        }
    }
    events_[COUNT] = win32::CreateEventA(nullptr, win32::TRUE, win32::FALSE, nullptr);
}

raw_slots::~raw_slots() {
    for (win32::HANDLE device : devices_) win32::CloseHandle(device);
    for (win32::HANDLE event : events_) win32::CloseHandle(event);
}

win32::BOOL raw_slots::control(int slot, win32::DWORD code, void* in, win32::DWORD in_size, void* out,
                               win32::DWORD out_size) {
    return win32::DeviceIoControl(devices_[slot], code, in, in_size, out, out_size, &returned_, nullptr);
}

void raw_slots::set_filter(int slot, std::uint16_t word) { control(slot, SET_FILTER, &word, sizeof word, nullptr, 0); }

void raw_slots::pass_through_until_woken() {
    std::uint8_t stroke[24];
    for (;;) {
        const win32::DWORD index = win32::WaitForMultipleObjects(WAIT_COUNT, wait_handles(), win32::FALSE, win32::INFINITE);
        if (index >= COUNT) return;
        const int slot = static_cast<int>(index);
        control(slot, READ, nullptr, 0, stroke, stroke_size(slot));
        control(slot, WRITE, stroke, stroke_size(slot), nullptr, 0);
    }
}
