#include "console_decisions.h"

namespace {

bool leads_somewhere(stream_target target) { return target != stream_target::nothing; }

stream_step step_for(stream_target before, stream_target after) {
    if (leads_somewhere(before)) return stream_step::restore_previous_handle;
    return leads_somewhere(after) ? stream_step::leave : stream_step::open_console_screen;
}

}  // namespace

stream_target target_of_file_type(win32::DWORD file_type) {
    switch (file_type) {
        case win32::FILE_TYPE_UNKNOWN:
            return stream_target::nothing;
        case win32::FILE_TYPE_CHAR:
            return stream_target::console;
        case win32::FILE_TYPE_PIPE:
            return stream_target::pipe;
        case win32::FILE_TYPE_DISK:
        default:  // FILE_TYPE_REMOTE, or whatever else a later Windows tells: it leads somewhere
            return stream_target::file;
    }
}

bool needs_parent_console(standard_targets before) {
    return !leads_somewhere(before.output) || !leads_somewhere(before.error);
}

attach_result attach_result_of(bool attached, win32::DWORD last_error) {
    if (attached) return attach_result::attached;
    // Windows refuses with access denied a process that has a console already.
    return last_error == static_cast<win32::DWORD>(win32::ERROR_ACCESS_DENIED) ? attach_result::refused_console_exists
                                                                               : attach_result::no_parent_console;
}

bool has_console(attach_result result) { return result != attach_result::no_parent_console; }

console_steps steps_after_attach(standard_targets before, standard_targets after) {
    return {step_for(before.output, after.output), step_for(before.error, after.error)};
}

bool needs_message_box(stream_target error) { return !leads_somewhere(error); }
