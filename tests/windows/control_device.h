#pragma once
// Our test driver's control device, for the tests and tools that drive the
// machine from outside the program under test.

#include <windows.h>

#include <cstdint>
#include <vector>

// Open for the life of the process, so that it is part of every handle baseline.
// Throws when the test driver is not installed.
HANDLE control_device();

// One control exchange; throws when the driver refuses it. Returns the bytes written.
DWORD control(DWORD code, const void* in, std::size_t in_size, void* out = nullptr, std::size_t out_size = 0);

// A control input that starts with a slot number.
void control_slot(DWORD code, std::uint32_t slot, const std::vector<std::uint8_t>& rest);
