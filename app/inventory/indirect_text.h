#pragma once
// Device names as Windows often stores them: "@keyboard.inf,%hid.keyboarddevice%;HID Keyboard Device"
// or "@%SystemRoot%\system32\drivers\x.sys,-100;Text", an INF or a resource
// to look the text up in, then the text to show where that is not done.

#include <string>

// The text after the semicolon of "@source,%key%;Text" or "@source,-N;Text",
// trimmed; any other value unchanged.
std::u16string resolved_indirect_text(std::u16string value);
