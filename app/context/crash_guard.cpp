#include "crash_guard.h"

#include <atomic>

#include "context.h"
#include "win32.h"

namespace {

std::atomic_flag released = ATOMIC_FLAG_INIT;
win32::LPTOP_LEVEL_EXCEPTION_FILTER filter_before = nullptr;

// A second fault, in the guard or in another thread, goes straight on.
win32::LONG on_unhandled_fault(win32::EXCEPTION_POINTERS* fault) {
    if (!released.test_and_set()) {
        if (interception* const open = context.get()) open->release_input();
    }
    return filter_before != nullptr ? filter_before(fault) : win32::EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void guard_input_against_crashes() {
    [[maybe_unused]] static const bool installed = [] {
        filter_before = win32::SetUnhandledExceptionFilter(on_unhandled_fault);
        return true;
    }();
}
