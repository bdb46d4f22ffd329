/* The state behind the twenty slots and the machine around them: filters,
 * precedences, the clients' events, held strokes, hardware-ID replies, faults
 * and what reached the system. One lock guards all of it. */
#ifndef MACHINE_H
#define MACHINE_H

#include <ntifs.h>

#include "vorn_control.h"

void machine_init(void);
/* Drops every event reference. */
void machine_reset(const struct vorn_reset *setup);
BOOLEAN machine_handshake_fails(int slot);
/* Takes over the reference; the event is signalled at once if a stroke is held. */
void machine_bind_event(int slot, PKEVENT event);
NTSTATUS machine_set_filter(int slot, uint16_t filter);
uint16_t machine_filter(int slot);
void machine_set_precedence(int slot, int32_t precedence);
int32_t machine_precedence(int slot);
/* Writes the oldest held stroke, or nothing (a size of 0) when none is held. */
ULONG machine_take_held(int slot, UCHAR *stroke);
NTSTATUS machine_send(int slot, const UCHAR *stroke);
/* STATUS_BUFFER_TOO_SMALL, writing nothing, for a reply longer than room. */
NTSTATUS machine_hardware_id(int slot, UCHAR *out, ULONG room, ULONG *size);

void machine_file_opened(int slot);
void machine_file_closed(int slot, BOOLEAN opener_ended);

NTSTATUS machine_set_hardware_id(int slot, const UCHAR *reply, ULONG size);
/* A stroke the user makes: held back if the filter matches, else on to the system. */
NTSTATUS machine_arrive(int slot, const UCHAR *stroke);
ULONG machine_system_input(struct vorn_system_stroke *out, ULONG room);
void machine_state(struct vorn_state *out);

static inline BOOLEAN slot_is_keyboard(int slot) { return slot < VORN_KEYBOARD_SLOTS; }
static inline ULONG slot_stroke_size(int slot)
{
    return slot_is_keyboard(slot) ? VORN_KEY_STROKE_SIZE : VORN_MOUSE_STROKE_SIZE;
}

#endif
