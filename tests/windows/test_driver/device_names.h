/* The names of the driver's devices: "\Device\interceptionNN" with its
 * "\DosDevices\interceptionNN" link for each slot, and the same for the
 * control device, "vorncontrol". */
#ifndef DEVICE_NAMES_H
#define DEVICE_NAMES_H

#include <ntifs.h>

#include "vorn_control.h"

#define CONTROL_DEVICE -1

/* name holds room for the longest name; slot is 0..19 or CONTROL_DEVICE. */
void device_name(int slot, WCHAR name[32], UNICODE_STRING *out);
void link_name(int slot, WCHAR name[32], UNICODE_STRING *out);

#define ALL_SLOTS ((1u << VORN_SLOTS) - 1)

/* Makes the "\DosDevices" links of the slots in the mask (bit n: slot n) and
 * removes the others. A slot without its link does not open, as when the
 * driver is not installed; Wine takes no refusal from IRP_MJ_CREATE. */
NTSTATUS set_slot_links(uint32_t wanted);

#endif
