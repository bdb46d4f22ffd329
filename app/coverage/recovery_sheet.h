#pragma once
// What the steps in Windows' recovery environment must undo when a filter is
// named without its file: for each such class, its UpperFilters without that
// filter. Only facts: the program edits nothing itself.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver_health.h"

struct filter_fix {
    filter_kind kind = filter_kind::keyboard;
    // The class's present UpperFilters without the missing filter, every other entry in its place.
    std::vector<std::u16string> kept;
    // Whether every kept entry can stand on reg's command line as it is: no
    // quote, backslash, percent sign or control character, and not empty.
    bool writable = true;
};

struct recovery_sheet {
    std::u16string windows_directory;          // as the machine names it now
    std::optional<std::uint32_t> control_set;  // N of ControlSet00N, 1..999; none when Select\Current says none
    std::vector<filter_fix> fixes;             // keyboard first
};

// The sheet when a filter's verdict is danger_missing_file; none otherwise.
std::optional<recovery_sheet> recovery_sheet_of(const driver_health& health);

// One step of the sheet, in the recovery environment's command prompt.
struct recovery_step {
    enum class kind {
        open_command_prompt,  // how to reach it
        command,              // `command`, to type as it is
        read_control_set,     // `command` reads Select\Current, which the machine did not tell
        edit_by_hand,         // in regedit: `filter`'s entry out of `key`'s UpperFilters
    };
    kind what = kind::command;
    std::string command;
    std::string key;
    std::string filter;
};

// The steps in order: open the prompt, load the hive, read the control set
// where it is not known, each class's fix, unload the hive.
std::vector<recovery_step> recovery_steps(const recovery_sheet& sheet);

// "D:\Windows" for "C:\Windows": the recovery environment may show the system
// drive under the next letter. As it is when its drive has no next letter.
std::u16string on_next_drive(const std::u16string& folder);
