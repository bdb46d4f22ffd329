#pragma once
// The monitor module's words: a decoded stroke as people read it, in the
// language in use, the same cells in the monitor window's columns, in its
// copied text and in the text lines of a watch for scripts. --watch --json
// keeps the stroke's codes instead.

#include <QString>
#include <array>
#include <cstdint>

#include "monitor/stroke_fields.h"

enum stroke_cell { time_cell, slot_cell, kind_cell, code_cell, name_cell, state_cell, bits_cell, information_cell,
                   CELL_COUNT };

using stroke_cells = std::array<QString, CELL_COUNT>;

// The column title of a cell.
QString cell_title(int cell);

// A button's transition as a word and an arrow: "sol ↓", "X1 ↑".
QString transition_word(const button_transition& transition);

// `moves` > 1: that many consecutive movements summed into this one stroke,
// shown as "×N" after the movement.
stroke_cells cells_of(const decoded_stroke& stroke, int moves = 1);

// The cells that say something, two blanks apart: one line of text.
QString line_of(const stroke_cells& cells);

// "… N satır atlandı": lines a reader that fell behind did not get.
QString dropped_text(std::uint64_t dropped);
