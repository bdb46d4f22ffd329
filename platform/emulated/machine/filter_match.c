#include "filter_match.h"

#define FILTER_ALL 0xFFFFu
#define KEY_UP 0x01u
#define FILTER_KEY_DOWN 0x01u
#define FILTER_KEY_UP 0x02u
#define FILTER_MOUSE_MOVE 0x1000u
#define MOUSE_MOVE_ABSOLUTE 0x01u

static uint32_t read_u16(const uint8_t *bytes) { return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8; }

static uint32_t read_u32(const uint8_t *bytes) { return read_u16(bytes) | read_u16(bytes + 2) << 16; }

static int holds_key(uint32_t filter, const uint8_t *stroke)
{
    const uint32_t flags = read_u16(stroke + 4);
    /* Up or down is the lowest state bit; every other state bit has its filter bit one place higher. */
    const uint32_t direction = (flags & KEY_UP) ? FILTER_KEY_UP : FILTER_KEY_DOWN;
    const uint32_t other_bits = ((flags & ~KEY_UP) << 1) & 0xFFFFu;
    return (filter & direction) != 0 || (filter & other_bits) != 0;
}

static int holds_mouse(uint32_t filter, const uint8_t *stroke)
{
    const uint32_t flags = read_u16(stroke + 2);
    const uint32_t button_flags = read_u16(stroke + 4);
    const int moves = read_u32(stroke + 12) != 0 || read_u32(stroke + 16) != 0 || (flags & MOUSE_MOVE_ABSOLUTE) != 0;
    return (filter & button_flags) != 0 || ((filter & FILTER_MOUSE_MOVE) != 0 && moves);
}

int filter_holds(uint16_t filter, int is_keyboard, const uint8_t *stroke)
{
    if (filter == FILTER_ALL) return 1;
    return is_keyboard ? holds_key(filter, stroke) : holds_mouse(filter, stroke);
}
