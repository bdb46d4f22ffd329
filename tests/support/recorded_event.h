#pragma once
// A slot's event handle as the context handed it to the emulated driver, read
// back from the recorded set-event handshake: a test closes it to make the
// context's next wait fail.

#include <cstdint>
#include <cstring>

#include "testing/recorder.h"
#include "win32.h"

inline win32::HANDLE recorded_event_of(const emulated::recorder& recorded, int slot) {
    constexpr std::uint32_t IOCTL_SET_EVENT = 0x222040;
    for (const emulated::exchange& call : recorded.exchanges()) {
        if (call.slot != slot || call.code != IOCTL_SET_EVENT || call.input.size() != sizeof(std::uint64_t)) continue;
        std::uint64_t value = 0;
        std::memcpy(&value, call.input.data(), sizeof value);
        return reinterpret_cast<win32::HANDLE>(static_cast<std::uintptr_t>(value));
    }
    return nullptr;
}
