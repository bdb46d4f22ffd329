#include "handle_table.h"

namespace emulated {

void* handle_table::add(handle_object object) {
    const std::uintptr_t value = next_;
    next_ += 4;
    objects_.emplace(value, std::move(object));
    return reinterpret_cast<void*>(value);
}

handle_object* handle_table::find(const void* handle) {
    const auto found = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    return found == objects_.end() ? nullptr : &found->second;
}

std::optional<handle_object> handle_table::remove(const void* handle) {
    const auto found = objects_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (found == objects_.end()) return std::nullopt;
    handle_object object = std::move(found->second);
    objects_.erase(found);
    return object;
}

}  // namespace emulated
