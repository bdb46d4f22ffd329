#pragma once
// The twenty slots opened and bound with bare win32 calls, as the context does
// it, for the baselines: no driver layer between them and the platform.

#include <array>
#include <cstdint>

#include "win32.h"

class raw_slots {
public:
    static constexpr int COUNT = 20;
    static constexpr win32::DWORD SET_FILTER = 0x222010;
    static constexpr win32::DWORD SET_EVENT = 0x222040;
    static constexpr win32::DWORD WRITE = 0x222080;
    static constexpr win32::DWORD READ = 0x222100;
    static constexpr win32::DWORD GET_HARDWARE_ID = 0x222200;

    raw_slots();
    ~raw_slots();
    raw_slots(const raw_slots&) = delete;
    raw_slots& operator=(const raw_slots&) = delete;

    win32::BOOL control(int slot, win32::DWORD code, void* in, win32::DWORD in_size, void* out, win32::DWORD out_size);
    void set_filter(int slot, std::uint16_t word);

    // The slots' events, then a wake event of our own, as the context waits on them.
    static constexpr win32::DWORD WAIT_COUNT = COUNT + 1;
    const win32::HANDLE* wait_handles() const { return events_.data(); }
    void wake() { win32::SetEvent(events_[COUNT]); }

    static win32::DWORD stroke_size(int slot) { return slot < 10 ? 12 : 24; }

    // Wait, receive, send, with nothing between: the floor the platform sets.
    // Returns once woken.
    void pass_through_until_woken();

private:
    std::array<win32::HANDLE, COUNT> devices_{};
    std::array<win32::HANDLE, WAIT_COUNT> events_{};
    win32::DWORD returned_ = 0;
};
