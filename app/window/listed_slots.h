#pragma once
// The window's own record of the slots: what the last refresh found of each,
// and the forms for remappers made of it. The lists only show it, and the row
// menu reads it.

#include <optional>
#include <utility>
#include <vector>

#include "inventory/inventory.h"
#include "remapper_forms/remapper_forms.h"

class listed_slots {
public:
    // A refresh's result, as enumerate_devices gives it: the keyboards, then the mice, each in slot order.
    void take(std::pair<std::vector<device_entry>, std::vector<device_entry>> found);

    const std::vector<device_entry>& keyboards() const { return keyboards_.entries; }
    const std::vector<device_entry>& mice() const { return mice_.entries; }

    // None for a number that no refresh listed.
    const device_entry* entry(int slot) const;
    // The slot's forms among the slots of its kind, made when first asked
    // after a refresh: a refresh does not pay for a menu nobody opens.
    const remapper_forms* forms(int slot) const;

private:
    struct of_a_kind {
        std::vector<device_entry> entries;
        mutable std::optional<std::vector<remapper_forms>> forms;  // one for each entry, in their order
    };
    of_a_kind keyboards_;
    of_a_kind mice_;

    const of_a_kind& kind_of(int slot) const;
    static std::optional<std::size_t> index_of(const of_a_kind& kind, int slot);
};
