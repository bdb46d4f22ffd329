#pragma once
// The program's exit statuses, which scripts test: one list for every form.

enum class exit_status : int {
    done = 0,
    driver_unavailable = 1,  // the driver could not be opened or failed on the way
    output_lost = 1,         // the answer could not be written whole: the error named on standard error
    mistake = 2,             // on the command line, named on standard error
    not_found = 3,           // --find: no slot holds the ID
    finding = 4,             // --check: a device unreached or not working
};

constexpr int status_code(exit_status status) { return static_cast<int>(status); }
