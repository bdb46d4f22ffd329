/* The test driver's control device: how a test plays the user and the
 * machine around the driver's twenty slots. Shared by the driver (C) and the
 * tests' outside-world facade (C++). Every command is METHOD_BUFFERED, and
 * none has both an input and an output. */
#ifndef VORN_CONTROL_H
#define VORN_CONTROL_H

#include <stdint.h>

#define VORN_CONTROL_FILE "\\\\.\\vorncontrol"

#define VORN_SLOTS 20
#define VORN_KEYBOARD_SLOTS 10
#define VORN_KEY_STROKE_SIZE 12
#define VORN_MOUSE_STROKE_SIZE 24
/* Room for a reply longer than either of the client's buffers, 500 and 1,024 bytes. */
#define VORN_HARDWARE_ID_ROOM 16384
#define VORN_SYSTEM_INPUT_ROOM 256
/* The strokes a slot holds at most; one more is refused. */
#define VORN_SLOT_HELD_ROOM 64

/* CTL_CODE(FILE_DEVICE_UNKNOWN, function, METHOD_BUFFERED, FILE_ANY_ACCESS) */
#define VORN_CONTROL_CODE(function) (0x220000u | ((uint32_t)(function) << 2))

/* in: struct vorn_reset. A fresh machine: nothing held, no filters,
 * precedences, events, hardware IDs or system input. */
#define VORN_CONTROL_RESET VORN_CONTROL_CODE(0x901)
/* in: uint32_t slot, then the raw reply (at most VORN_HARDWARE_ID_ROOM bytes). */
#define VORN_CONTROL_SET_HARDWARE_ID VORN_CONTROL_CODE(0x902)
/* in: uint32_t slot, then one stroke in the slot's raw layout. */
#define VORN_CONTROL_ARRIVE VORN_CONTROL_CODE(0x903)
/* out: struct vorn_system_stroke for each stroke that reached the system, in order. */
#define VORN_CONTROL_SYSTEM_INPUT VORN_CONTROL_CODE(0x904)
/* out: struct vorn_state. */
#define VORN_CONTROL_STATE VORN_CONTROL_CODE(0x905)

/* Slot sets are bit masks: bit n is slot n. */
struct vorn_reset {
    uint32_t driver_installed; /* 0: no "\\.\interceptionNN" name exists */
    uint32_t failing_opens;
    uint32_t failing_handshakes;
    uint32_t failing_filters;
    uint32_t failing_hardware_ids; /* the query fails whatever the buffer */
};

struct vorn_system_stroke {
    uint32_t slot;
    uint32_t size;
    uint8_t bytes[VORN_MOUSE_STROKE_SIZE];
};

struct vorn_state {
    uint16_t filters[VORN_SLOTS];
    uint32_t held[VORN_SLOTS];
    /* Files of the slot open now; a reset leaves them as they are. */
    uint32_t open_files[VORN_SLOTS];
    /* Since the reset: closes that the client made itself, and those the
     * system made for a client that had ended without closing its file. */
    uint32_t closed_by_client[VORN_SLOTS];
    uint32_t closed_at_exit[VORN_SLOTS];
    /* Since the reset: the client's hardware-ID queries, two a slot in each
     * refresh of its lists, and one more each for a reply over 1,024 bytes. */
    uint32_t hardware_id_queries[VORN_SLOTS];
};

#endif
