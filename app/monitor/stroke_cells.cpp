#include "stroke_cells.h"

#include <cstdio>

#include "consts.h"
#include "key_name.h"
#include "utf.h"

const std::array<const char*, CELL_COUNT> CELL_TITLES{
    {"ms", "Cihaz", "Tür", "Kod / tuşlar", "Ad / tekerlek", "Durum / hareket", "Bitler", "information"}};

namespace {

// Ten button transitions and the two wheels.
constexpr unsigned KNOWN_MOUSE_STATE = 0x0FFF;

std::string printed(const char* format, long long value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string hex_word(const char* label, unsigned word) {
    char text[32];
    std::snprintf(text, sizeof text, "%s 0x%04X", label, word);
    return text;
}

void add_word(std::string& text, const std::string& word) {
    if (word.empty()) return;
    if (!text.empty()) text += ' ';
    text += word;
}

void key_cells(const key_fields& key, stroke_cells& cells) {
    cells[kind_cell] = "keyboard";
    cells[code_cell] = scan_code_notation(key.code, key.e0) + printed(" (%lld)", key.code);
    cells[name_cell] = utf::utf8_from_utf16(key_name(key.code, key.e0));
    cells[state_cell] = key.up ? "up" : "down";
    std::string bits;
    if (key.e0) add_word(bits, "E0");
    if (key.e1) add_word(bits, "E1");
    if (key.other_state != 0) add_word(bits, hex_word("other", key.other_state));
    cells[bits_cell] = bits;
    cells[information_cell] = printed("%lld", key.information);
}

void mouse_cells(const mouse_fields& mouse, int moves, stroke_cells& cells) {
    cells[kind_cell] = "mouse";
    std::string buttons;
    for (const button_transition& transition : BUTTON_TRANSITIONS) {
        if ((mouse.raw_state & transition.bit) != 0) add_word(buttons, std::string(transition.name));
    }
    cells[code_cell] = buttons;
    std::string wheels;
    if (mouse.raw_state & INTERCEPTION_MOUSE_WHEEL) add_word(wheels, printed("wheel %+lld", mouse.wheel));
    if (mouse.raw_state & INTERCEPTION_MOUSE_HWHEEL) add_word(wheels, printed("hwheel %+lld", mouse.hwheel));
    cells[name_cell] = wheels;
    std::string movement;
    if (mouse.absolute || mouse.x != 0 || mouse.y != 0 || mouse.only_moves()) {
        movement = (mouse.absolute ? printed("absolute x %lld", mouse.x) : printed("x %+lld", mouse.x)) +
                   (mouse.absolute ? printed(" y %lld", mouse.y) : printed(" y %+lld", mouse.y));
    }
    if (moves > 1) movement += printed(" \u00D7%lld", moves);
    cells[state_cell] = movement;
    std::string bits;
    if (mouse.raw_state & ~KNOWN_MOUSE_STATE) add_word(bits, hex_word("other", mouse.raw_state & ~KNOWN_MOUSE_STATE));
    if (mouse.other_flags != 0) add_word(bits, hex_word("flags", mouse.other_flags));
    cells[bits_cell] = bits;
    cells[information_cell] = printed("%lld", mouse.information);
}

}  // namespace

stroke_cells cells_of(const decoded_stroke& stroke, int moves) {
    stroke_cells cells;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", stroke.t_ms);
    cells[time_cell] = time;
    cells[slot_cell] = printed("Device %lld", stroke.slot);
    if (const auto* key = std::get_if<key_fields>(&stroke.fields)) {
        key_cells(*key, cells);
    } else {
        mouse_cells(std::get<mouse_fields>(stroke.fields), moves, cells);
    }
    return cells;
}

std::string line_of(const stroke_cells& cells) {
    std::string line;
    for (const std::string& cell : cells) {
        if (cell.empty()) continue;
        if (!line.empty()) line += "  ";
        line += cell;
    }
    return line;
}
