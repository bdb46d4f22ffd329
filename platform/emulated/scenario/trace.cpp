#include "trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "machine/emulated_driver.h"
#include "scenario.h"
#include "utf.h"

namespace emulated {

namespace {

using json = nlohmann::json;

// As the scenario writes a stroke: code/state/information for a key,
// state/flags/rolling/x/y/information for the mouse; the fields the program
// never sees (unit, reserved, raw_buttons) only when they are not zero.
json stroke_json(const input_record& record) {
    json out;
    if (const auto* key = std::get_if<keyboard_input>(&record)) {
        out = {{"code", key->make_code}, {"state", key->flags}, {"information", key->extra_information}};
        if (key->unit_id != 0) out["unit"] = key->unit_id;
        if (key->reserved != 0) out["reserved"] = key->reserved;
        return out;
    }
    const auto& mouse = std::get<mouse_input>(record);
    out = {{"state", mouse.button_flags}, {"flags", mouse.flags},     {"rolling", mouse.button_data},
           {"x", mouse.last_x},           {"y", mouse.last_y},        {"information", mouse.extra_information}};
    if (mouse.unit_id != 0) out["unit"] = mouse.unit_id;
    if (mouse.raw_buttons != 0) out["raw_buttons"] = mouse.raw_buttons;
    return out;
}

const char* step_name(stroke_step step) {
    switch (step) {
        case stroke_step::held:
            return "held";
        case stroke_step::received:
            return "receive";
        case stroke_step::sent:
            return "send";
        case stroke_step::reached_system:
            break;
    }
    return "system";
}

const char* kind_name(handle_kind kind) {
    switch (kind) {
        case handle_kind::device:
            return "device";
        case handle_kind::event:
            return "event";
        case handle_kind::key:
            return "key";
        case handle_kind::device_set:
            return "devices";
        case handle_kind::service:
            return "service";
        case handle_kind::window:
            break;
    }
    return "window";
}

// Above the standard streams' numbers: a process started without standard
// error must still find it closed, not the trace in its place.
int open_trace(const std::string& path) {
    const int first = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (first < 0 || first > STDERR_FILENO) return first;
    const int descriptor = ::fcntl(first, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(first);
    return descriptor;
}

}  // namespace

trace::trace(const std::string& path) : descriptor_(open_trace(path)) {
    if (descriptor_ < 0) throw scenario_error("trace " + path + ": cannot be opened: " + std::strerror(errno));
}

trace::~trace() { ::close(descriptor_); }

// Several threads write (the program's, the machine's timers, an end at exit
// or quick_exit): each line goes out whole, its newline with it, in one
// appending write. No stdio buffer: exit flushes those without their locks,
// which let a line written meanwhile go out in halves.
void trace::write(const std::string& line) {
    const std::string whole = line + '\n';
    std::size_t done = 0;
    while (done < whole.size()) {
        const ssize_t written = ::write(descriptor_, whole.data() + done, whole.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // a full disk: the test reading the trace will say what is missing
        done += static_cast<std::size_t>(written);
    }
}

void trace::write_end(int open_handles, const std::array<std::uint16_t, 20>& filters,
                      const std::array<std::size_t, 20>& held) {
    write(json{{"op", "end"}, {"open_handles", open_handles}, {"filters", filters}, {"held", held}}.dump());
}

void trace::file_opened(const file_open& open) {
    write((open.slot >= 0 ? json{{"op", "open"}, {"slot", open.slot}, {"ok", open.ok}}
                          : json{{"op", "open"}, {"name", open.name}, {"ok", false}})
              .dump());
}

void trace::event_made(int slot, bool ok) { write(json{{"op", "event"}, {"slot", slot}, {"ok", ok}}.dump()); }

void trace::exchanged(const exchange& call) {
    if (call.code == emulated_driver::IOCTL_SET_EVENT) {
        write(json{{"op", "set_event"}, {"slot", call.slot}, {"ok", call.ok}}.dump());
    } else if (call.code == emulated_driver::IOCTL_SET_FILTER && call.input.size() >= 2) {
        const int value = call.input[0] | call.input[1] << 8;
        write(json{{"op", "filter"}, {"slot", call.slot}, {"value", value}, {"ok", call.ok}}.dump());
    }
}

void trace::stroke_moved(stroke_step step, int slot, const input_record& stroke) {
    write(json{{"op", step_name(step)}, {"slot", slot}, {"stroke", stroke_json(stroke)}}.dump());
}

void trace::key_opened(const key_open& open) {
    write(json{{"op", "open_key"}, {"path", open.path}, {"ok", open.status == 0}}.dump());
}

void trace::handle_closed(const closed_handle& closed) {
    json line{{"op", "close"}, {"handle", kind_name(closed.kind)}};
    if (closed.kind == handle_kind::key) {
        line["path"] = closed.path;
    } else if (closed.kind == handle_kind::device || closed.kind == handle_kind::event) {
        line["slot"] = closed.slot;
    }
    write(line.dump());
}

void trace::device_plugged(int slot, bool present) {
    write(json{{"op", "plug"}, {"slot", slot}, {"present", present}}.dump());
}

void trace::resumed() { write(json{{"op", "resume"}}.dump()); }

void trace::invalid_handle_used(const invalid_handle_use& use) {
    write(json{{"op", "invalid_handle"}, {"call", use.call}, {"handle", use.handle}}.dump());
}

void trace::devices_listed(bool present_only, std::size_t count) {
    write(json{{"op", "list_devices"}, {"present_only", present_only}, {"count", count}}.dump());
}

void trace::message_box_shown(const std::u16string& caption, const std::u16string& text) {
    write(json{{"op", "message_box"}, {"caption", utf::utf8_from_utf16(caption)}, {"text", utf::utf8_from_utf16(text)}}
              .dump());
}

}  // namespace emulated
