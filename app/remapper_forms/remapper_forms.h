#pragma once
// A found slot in the forms that the user's remapper takes: kanata's byte
// list, AutoHotInterception's calls, and the driver's own 1–20. Each is made
// from the whole reply (device_entry::reply), or not at all: a form is whole
// or missing, never cut short.

#include <optional>
#include <string>
#include <vector>

#include "inventory/inventory.h"

struct remapper_forms {
    int interception_id = 0;  // the slot number plus one: keyboards 1–10, mice 11–20
    bool has_reply = false;   // false on an empty slot, which has nothing to give; true for one too long to read
    std::optional<std::string> reply_bytes;    // kanata's byte list, kanata_form.h
    std::optional<std::string> kanata_option;  // the kind's option holding that one list
    std::optional<int> ahi_handle_instance;
    std::optional<std::u16string> ahi_handle_call;
    std::optional<int> ahi_vid_pid_instance;
    std::optional<std::u16string> ahi_vid_pid_call;
};

// The forms of each entry, in their order. An instance counts the entries of
// lower-numbered slots of the same kind that give the same handle, or the
// same VID and PID, so the entries are every slot. An instance that a lower
// slot's reply leaves in doubt (ahi_reading.h) is not given, nor its call: a
// lower reply too long to read leaves every one of its kind in doubt. kanata's
// form keeps kanata's 1,024-byte limit; an entry whose number is no slot's
// gets no form.
std::vector<remapper_forms> remapper_forms_of(const std::vector<device_entry>& entries);
