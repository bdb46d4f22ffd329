#include "control_device.h"

#include <stdexcept>
#include <string>

#include "vorn_control.h"

HANDLE control_device() {
    static const HANDLE device = [] {
        const HANDLE opened = CreateFileA(VORN_CONTROL_FILE, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          0, nullptr);
        if (opened == INVALID_HANDLE_VALUE) throw std::runtime_error("the test driver is not installed");
        return opened;
    }();
    return device;
}

DWORD control(DWORD code, const void* in, std::size_t in_size, void* out, std::size_t out_size) {
    DWORD returned = 0;
    if (!DeviceIoControl(control_device(), code, const_cast<void*>(in), static_cast<DWORD>(in_size), out,
                         static_cast<DWORD>(out_size), &returned, nullptr)) {
        throw std::runtime_error("the test driver refused control code " + std::to_string(code) + ": error " +
                                 std::to_string(GetLastError()));
    }
    return returned;
}

void control_slot(DWORD code, std::uint32_t slot, const std::vector<std::uint8_t>& rest) {
    std::vector<std::uint8_t> in(reinterpret_cast<const std::uint8_t*>(&slot),
                                 reinterpret_cast<const std::uint8_t*>(&slot) + sizeof slot);
    in.insert(in.end(), rest.begin(), rest.end());
    control(code, in.data(), in.size());
}
