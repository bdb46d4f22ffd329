#pragma once
// The white space the inventory trims from hardware IDs and descriptions.

#include <string>

// The Unicode space separators and the characters of the bidirectional classes
// white space, paragraph separator and segment separator: all in the basic
// plane, so a UTF-16 unit that is one of them is the whole character. Not what
// std::isspace or QChar::isSpace think it is.
bool is_white_space(char16_t c);
std::u16string trimmed(std::u16string text);
