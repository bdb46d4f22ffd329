/* Whether a slot holds a stroke back for the program. One C source for both of
 * our drivers, the emulated one and the kernel-mode test driver under Wine, so
 * that both machines answer alike. */
#ifndef VORN_FILTER_MATCH_H
#define VORN_FILTER_MATCH_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* stroke is in the slot's raw layout: KEYBOARD_INPUT_DATA or MOUSE_INPUT_DATA. */
int filter_holds(uint16_t filter, int is_keyboard, const uint8_t *stroke);

#ifdef __cplusplus
}
#endif

#endif
