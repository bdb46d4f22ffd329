#include "listed_slots.h"

#include "interception.h"

void listed_slots::take(std::pair<std::vector<device_entry>, std::vector<device_entry>> found) {
    keyboards_ = {std::move(found.first), std::nullopt};
    mice_ = {std::move(found.second), std::nullopt};
}

const listed_slots::of_a_kind& listed_slots::kind_of(int slot) const {
    return interception::is_keyboard(slot) ? keyboards_ : mice_;
}

std::optional<std::size_t> listed_slots::index_of(const of_a_kind& kind, int slot) {
    for (std::size_t i = 0; i < kind.entries.size(); ++i) {
        if (kind.entries[i].dev_id == slot) return i;
    }
    return std::nullopt;
}

const device_entry* listed_slots::entry(int slot) const {
    const of_a_kind& kind = kind_of(slot);
    const std::optional<std::size_t> index = index_of(kind, slot);
    return index ? &kind.entries[*index] : nullptr;
}

const remapper_forms* listed_slots::forms(int slot) const {
    const of_a_kind& kind = kind_of(slot);
    const std::optional<std::size_t> index = index_of(kind, slot);
    if (!index) return nullptr;
    if (!kind.forms) kind.forms = remapper_forms_of(kind.entries);
    return &(*kind.forms)[*index];
}
