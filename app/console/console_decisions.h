#pragma once
// What start-up does with the standard streams and whether a failure needs a
// message box, decided from plain facts so that one table tests it on every
// platform. standard_streams.cpp and startup_failure.cpp make the win32 calls.

#include "win32.h"

// What a standard handle leads to.
enum class stream_target {
    nothing,  // no handle, or one of no known type: started from Explorer, say
    console,  // a character device: a console, or NUL
    file,
    pipe,
};

struct standard_targets {
    stream_target output;
    stream_target error;
};

// What AttachConsole(ATTACH_PARENT_PROCESS) came to.
enum class attach_result {
    attached,
    refused_console_exists,
    no_parent_console,
};

// What becomes of one stream once the process has a console.
enum class stream_step {
    leave,                    // attaching gave it the console
    restore_previous_handle,  // it led somewhere before attaching: a redirection stays as it is
    open_console_screen,      // it still leads nowhere: the console's screen, CONOUT$
};

struct console_steps {
    stream_step output;
    stream_step error;
};

// For a valid handle, from GetFileType.
stream_target target_of_file_type(win32::DWORD file_type);

// Only a stream that leads nowhere needs the parent's console.
bool needs_parent_console(standard_targets before);

// last_error: GetLastError after a failed attach.
attach_result attach_result_of(bool attached, win32::DWORD last_error);
bool has_console(attach_result result);

// after: the streams as attaching left them; whether it gives them the
// console depends on the Windows version.
console_steps steps_after_attach(standard_targets before, standard_targets after);

// Only when standard error leads nowhere would nothing show the error text.
bool needs_message_box(stream_target error);
