#pragma once
// The two kinds of device the driver sits on, and so of its slots: keyboards
// on slots 0-9, mice on 10-19 (interception::is_keyboard, is_mouse).

enum class device_kind { keyboard, mouse };
