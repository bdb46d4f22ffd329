#include "control_channel.h"

#include "device_names.h"
#include "machine.h"

static NTSTATUS reset(const struct request *request)
{
    struct vorn_reset setup;
    if (request->in_size != sizeof setup) return STATUS_INVALID_PARAMETER;
    RtlCopyMemory(&setup, request->buffer, sizeof setup);
    machine_reset(&setup);
    return set_slot_links(setup.driver_installed ? ALL_SLOTS & ~setup.failing_opens : 0);
}

/* The slot number that leads the input, if it names a slot and the rest fits. */
static NTSTATUS slot_of(const struct request *request, int *slot)
{
    uint32_t number;
    if (request->in_size < sizeof number) return STATUS_INVALID_PARAMETER;
    RtlCopyMemory(&number, request->buffer, sizeof number);
    if (number >= VORN_SLOTS) return STATUS_INVALID_PARAMETER;
    *slot = (int)number;
    return STATUS_SUCCESS;
}

static NTSTATUS set_hardware_id(const struct request *request)
{
    int slot;
    const NTSTATUS status = slot_of(request, &slot);
    if (!NT_SUCCESS(status)) return status;
    return machine_set_hardware_id(slot, request->buffer + sizeof(uint32_t), request->in_size - sizeof(uint32_t));
}

static NTSTATUS arrive(const struct request *request)
{
    int slot;
    const NTSTATUS status = slot_of(request, &slot);
    if (!NT_SUCCESS(status)) return status;
    if (request->in_size - sizeof(uint32_t) != slot_stroke_size(slot)) return STATUS_INVALID_PARAMETER;
    return machine_arrive(slot, request->buffer + sizeof(uint32_t));
}

static NTSTATUS system_input(const struct request *request, ULONG_PTR *returned)
{
    const ULONG room = request->out_size / sizeof(struct vorn_system_stroke);
    *returned = machine_system_input((struct vorn_system_stroke *)request->buffer, room) *
                sizeof(struct vorn_system_stroke);
    return STATUS_SUCCESS;
}

static NTSTATUS state(const struct request *request, ULONG_PTR *returned)
{
    if (request->out_size < sizeof(struct vorn_state)) return STATUS_BUFFER_TOO_SMALL;
    machine_state((struct vorn_state *)request->buffer);
    *returned = sizeof(struct vorn_state);
    return STATUS_SUCCESS;
}

NTSTATUS control_request(const struct request *request, ULONG_PTR *returned)
{
    switch (request->code) {
    case VORN_CONTROL_RESET:
        return reset(request);
    case VORN_CONTROL_SET_HARDWARE_ID:
        return set_hardware_id(request);
    case VORN_CONTROL_ARRIVE:
        return arrive(request);
    case VORN_CONTROL_SYSTEM_INPUT:
        return system_input(request, returned);
    case VORN_CONTROL_STATE:
        return state(request, returned);
    default:
        return STATUS_INVALID_DEVICE_REQUEST;
    }
}
