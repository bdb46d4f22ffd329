#pragma once
// A decoded stroke as people read it: the same cells in the monitor window's
// columns, in its copied text and in the text lines of a watch for scripts.

#include <array>
#include <string>

#include "stroke_fields.h"

enum stroke_cell { time_cell, slot_cell, kind_cell, code_cell, name_cell, state_cell, bits_cell, information_cell,
                   CELL_COUNT };

using stroke_cells = std::array<std::string, CELL_COUNT>;  // UTF-8

// The column titles, in the cells' order.
extern const std::array<const char*, CELL_COUNT> CELL_TITLES;

// `moves` > 1: that many consecutive movements summed into this one stroke,
// shown as "×N" after the movement.
stroke_cells cells_of(const decoded_stroke& stroke, int moves = 1);

// The cells that say something, two blanks apart: one line of text.
std::string line_of(const stroke_cells& cells);
