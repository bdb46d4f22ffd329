#pragma once
// Text as code points: the inventory measures, cuts and trims by code point,
// never by UTF-16 unit.

#include <string>

// The white space that trimming removes: the Unicode space separators and the
// characters of the bidirectional classes white space, paragraph separator and
// segment separator. Not what std::isspace or QChar::isSpace think it is.
bool is_white_space(char32_t c);
std::u32string trimmed(std::u32string text);

std::u16string to_utf16(const std::u32string& text);
void append_utf16(std::u16string& units, const char32_t* text, std::size_t length);
// Registry text: a lone surrogate becomes U+FFFD rather than failing the value.
std::u32string from_utf16(const std::u16string& text);
std::string to_utf8(const std::u32string& text);
