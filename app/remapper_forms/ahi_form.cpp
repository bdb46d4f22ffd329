#include "ahi_form.h"

#include "hex_digits.h"

namespace {

bool is_control(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool can_be_typed(const std::u16string& handle) {
    if (handle.empty() || handle.front() == 0xFEFF || handle.front() == 0xFFFE) return false;
    for (std::size_t i = 0; i < handle.size(); ++i) {
        const char16_t c = handle[i];
        if (is_control(c) || is_low_surrogate(c)) return false;
        if (is_high_surrogate(c)) {
            if (i + 1 == handle.size() || !is_low_surrogate(handle[i + 1])) return false;
            ++i;
        }
    }
    return true;
}

std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

void append_hex(std::u16string& text, std::uint16_t value) {
    text += u"0x";
    hex::append_four_digits(text, value);
}

void append_instance(std::u16string& call, int instance) {
    if (instance > 1) call += u", " + ascii(std::to_string(instance));
    call += u')';
}

}  // namespace

std::optional<std::u16string> ahi_handle_call(bool keyboard, const std::u16string& handle, int instance) {
    if (!can_be_typed(handle)) return std::nullopt;
    std::u16string call = keyboard ? u"AHI.GetKeyboardIdFromHandle(\"" : u"AHI.GetMouseIdFromHandle(\"";
    for (const char16_t c : handle) {
        // `; is a semicolon anywhere in v2; a bare one after a blank starts a comment.
        if (c == u'"' || c == u'`' || c == u';') call += u'`';
        call += c;
    }
    call += u'"';
    append_instance(call, instance);
    return call;
}

std::u16string ahi_vid_pid_call(bool keyboard, std::uint16_t vid, std::uint16_t pid, int instance) {
    std::u16string call = keyboard ? u"AHI.GetKeyboardId(" : u"AHI.GetMouseId(";
    append_hex(call, vid);
    call += u", ";
    append_hex(call, pid);
    append_instance(call, instance);
    return call;
}
