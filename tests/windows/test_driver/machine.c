#include "machine.h"

#include "filter_match.h"

struct slot {
    uint16_t filter;
    int32_t precedence;
    PKEVENT event;
    UCHAR held[VORN_SLOT_HELD_ROOM][VORN_MOUSE_STROKE_SIZE];
    ULONG held_first;
    ULONG held_count;
    UCHAR hardware_id[VORN_HARDWARE_ID_ROOM];
    ULONG hardware_id_size;
    uint32_t closed_by_client;
    uint32_t closed_at_exit;
    uint32_t hardware_id_queries;
};

static struct {
    KSPIN_LOCK lock;
    struct vorn_reset setup;
    struct slot slots[VORN_SLOTS];
    struct vorn_system_stroke system_input[VORN_SYSTEM_INPUT_ROOM];
    ULONG system_input_count;
    uint32_t open_files[VORN_SLOTS];
} machine;

static KIRQL lock_machine(void)
{
    KIRQL before;
    KeAcquireSpinLock(&machine.lock, &before);
    return before;
}

static void unlock_machine(KIRQL before) { KeReleaseSpinLock(&machine.lock, before); }

static BOOLEAN in_set(uint32_t slots, int slot) { return (slots >> slot & 1u) != 0; }

static void release(PKEVENT event)
{
    if (event != NULL) ObDereferenceObject(event);
}

/* The event is signalled exactly while the slot holds a stroke. */
static void update_event(struct slot *slot)
{
    if (slot->event == NULL) return;
    if (slot->held_count != 0) {
        KeSetEvent(slot->event, IO_NO_INCREMENT, FALSE);
    } else {
        KeResetEvent(slot->event);
    }
}

static NTSTATUS reach_system(int slot, const UCHAR *stroke)
{
    struct vorn_system_stroke *entry;
    if (machine.system_input_count == VORN_SYSTEM_INPUT_ROOM) return STATUS_INSUFFICIENT_RESOURCES;
    entry = &machine.system_input[machine.system_input_count++];
    RtlZeroMemory(entry, sizeof *entry);
    entry->slot = (uint32_t)slot;
    entry->size = slot_stroke_size(slot);
    RtlCopyMemory(entry->bytes, stroke, entry->size);
    return STATUS_SUCCESS;
}

void machine_init(void)
{
    KeInitializeSpinLock(&machine.lock);
}

void machine_reset(const struct vorn_reset *setup)
{
    PKEVENT released[VORN_SLOTS];
    int i;
    KIRQL before = lock_machine();
    for (i = 0; i < VORN_SLOTS; ++i) released[i] = machine.slots[i].event;
    RtlZeroMemory(machine.slots, sizeof machine.slots);
    machine.system_input_count = 0;
    machine.setup = *setup;
    unlock_machine(before);
    for (i = 0; i < VORN_SLOTS; ++i) release(released[i]);
}

BOOLEAN machine_handshake_fails(int slot)
{
    KIRQL before = lock_machine();
    const BOOLEAN fails = in_set(machine.setup.failing_handshakes, slot);
    unlock_machine(before);
    return fails;
}

void machine_bind_event(int slot, PKEVENT event)
{
    KIRQL before = lock_machine();
    PKEVENT replaced = machine.slots[slot].event;
    machine.slots[slot].event = event;
    update_event(&machine.slots[slot]);
    unlock_machine(before);
    release(replaced);
}

NTSTATUS machine_set_filter(int slot, uint16_t filter)
{
    NTSTATUS status = STATUS_UNSUCCESSFUL;
    KIRQL before = lock_machine();
    if (!in_set(machine.setup.failing_filters, slot)) {
        machine.slots[slot].filter = filter;
        status = STATUS_SUCCESS;
    }
    unlock_machine(before);
    return status;
}

uint16_t machine_filter(int slot)
{
    KIRQL before = lock_machine();
    const uint16_t filter = machine.slots[slot].filter;
    unlock_machine(before);
    return filter;
}

void machine_set_precedence(int slot, int32_t precedence)
{
    KIRQL before = lock_machine();
    machine.slots[slot].precedence = precedence;
    unlock_machine(before);
}

int32_t machine_precedence(int slot)
{
    KIRQL before = lock_machine();
    const int32_t precedence = machine.slots[slot].precedence;
    unlock_machine(before);
    return precedence;
}

ULONG machine_take_held(int slot, UCHAR *stroke)
{
    ULONG size = 0;
    KIRQL before = lock_machine();
    struct slot *state = &machine.slots[slot];
    if (state->held_count != 0) {
        size = slot_stroke_size(slot);
        RtlCopyMemory(stroke, state->held[state->held_first], size);
        state->held_first = (state->held_first + 1) % VORN_SLOT_HELD_ROOM;
        --state->held_count;
        update_event(state);
    }
    unlock_machine(before);
    return size;
}

NTSTATUS machine_send(int slot, const UCHAR *stroke)
{
    KIRQL before = lock_machine();
    const NTSTATUS status = reach_system(slot, stroke);
    unlock_machine(before);
    return status;
}

NTSTATUS machine_hardware_id(int slot, UCHAR *out, ULONG room, ULONG *size)
{
    NTSTATUS status = STATUS_BUFFER_TOO_SMALL;
    KIRQL before = lock_machine();
    struct slot *state = &machine.slots[slot];
    ++state->hardware_id_queries;
    *size = 0;
    if (in_set(machine.setup.failing_hardware_ids, slot)) {
        status = STATUS_UNSUCCESSFUL;
    } else if (state->hardware_id_size <= room) {
        RtlCopyMemory(out, state->hardware_id, state->hardware_id_size);
        *size = state->hardware_id_size;
        status = STATUS_SUCCESS;
    }
    unlock_machine(before);
    return status;
}

void machine_file_opened(int slot)
{
    KIRQL before = lock_machine();
    ++machine.open_files[slot];
    unlock_machine(before);
}

void machine_file_closed(int slot, BOOLEAN opener_ended)
{
    KIRQL before = lock_machine();
    --machine.open_files[slot];
    if (opener_ended) {
        ++machine.slots[slot].closed_at_exit;
    } else {
        ++machine.slots[slot].closed_by_client;
    }
    unlock_machine(before);
}

NTSTATUS machine_set_hardware_id(int slot, const UCHAR *reply, ULONG size)
{
    KIRQL before;
    if (size > VORN_HARDWARE_ID_ROOM) return STATUS_INVALID_PARAMETER;
    before = lock_machine();
    RtlCopyMemory(machine.slots[slot].hardware_id, reply, size);
    machine.slots[slot].hardware_id_size = size;
    unlock_machine(before);
    return STATUS_SUCCESS;
}

NTSTATUS machine_arrive(int slot, const UCHAR *stroke)
{
    NTSTATUS status = STATUS_SUCCESS;
    KIRQL before = lock_machine();
    struct slot *state = &machine.slots[slot];
    if (!filter_holds(state->filter, slot_is_keyboard(slot), stroke)) {
        status = reach_system(slot, stroke);
    } else if (state->held_count == VORN_SLOT_HELD_ROOM) {
        status = STATUS_INSUFFICIENT_RESOURCES;
    } else {
        RtlCopyMemory(state->held[(state->held_first + state->held_count) % VORN_SLOT_HELD_ROOM], stroke,
                      slot_stroke_size(slot));
        ++state->held_count;
        update_event(state);
    }
    unlock_machine(before);
    return status;
}

ULONG machine_system_input(struct vorn_system_stroke *out, ULONG room)
{
    KIRQL before = lock_machine();
    const ULONG count = machine.system_input_count < room ? machine.system_input_count : room;
    RtlCopyMemory(out, machine.system_input, count * sizeof *out);
    unlock_machine(before);
    return count;
}

void machine_state(struct vorn_state *out)
{
    int i;
    KIRQL before = lock_machine();
    for (i = 0; i < VORN_SLOTS; ++i) {
        out->filters[i] = machine.slots[i].filter;
        out->held[i] = machine.slots[i].held_count;
        out->open_files[i] = machine.open_files[i];
        out->closed_by_client[i] = machine.slots[i].closed_by_client;
        out->closed_at_exit[i] = machine.slots[i].closed_at_exit;
        out->hardware_id_queries[i] = machine.slots[i].hardware_id_queries;
    }
    unlock_machine(before);
}
