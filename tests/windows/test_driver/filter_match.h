/* Whether a slot holds a stroke back for the program: the same rules as the
 * emulated driver's, so that both machines answer alike. */
#ifndef FILTER_MATCH_H
#define FILTER_MATCH_H

#include <stdint.h>

/* stroke is in the slot's raw layout: KEYBOARD_INPUT_DATA or MOUSE_INPUT_DATA. */
int filter_holds(uint16_t filter, int is_keyboard, const uint8_t *stroke);

#endif
