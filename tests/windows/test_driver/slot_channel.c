#include "slot_channel.h"

#include "client_event.h"
#include "machine.h"

#define IOCTL_SET_PRECEDENCE 0x222004u
#define IOCTL_GET_PRECEDENCE 0x222008u
#define IOCTL_SET_FILTER 0x222010u
#define IOCTL_GET_FILTER 0x222020u
#define IOCTL_SET_EVENT 0x222040u
#define IOCTL_WRITE 0x222080u
#define IOCTL_READ 0x222100u
#define IOCTL_GET_HARDWARE_ID 0x222200u

static NTSTATUS set_event(int slot, const struct request *request)
{
    ULONG64 handle_value;
    PKEVENT event;
    NTSTATUS status;
    if (machine_handshake_fails(slot)) return STATUS_UNSUCCESSFUL;
    if (request->in_size < sizeof handle_value) return STATUS_INVALID_PARAMETER;
    /* The client writes a 32-bit value and a zero: together the 64-bit handle value. */
    RtlCopyMemory(&handle_value, request->buffer, sizeof handle_value);
    status = client_event_reference(handle_value, &event);
    if (!NT_SUCCESS(status)) return status;
    machine_bind_event(slot, event);
    return STATUS_SUCCESS;
}

static NTSTATUS set_filter(int slot, const struct request *request)
{
    uint16_t filter;
    if (request->in_size < sizeof filter) return STATUS_INVALID_PARAMETER;
    RtlCopyMemory(&filter, request->buffer, sizeof filter);
    return machine_set_filter(slot, filter);
}

static NTSTATUS get_filter(int slot, const struct request *request, ULONG_PTR *returned)
{
    const uint16_t filter = machine_filter(slot);
    if (request->out_size < sizeof filter) return STATUS_BUFFER_TOO_SMALL;
    RtlCopyMemory(request->buffer, &filter, sizeof filter);
    *returned = sizeof filter;
    return STATUS_SUCCESS;
}

static NTSTATUS set_precedence(int slot, const struct request *request)
{
    int32_t precedence;
    if (request->in_size < sizeof precedence) return STATUS_INVALID_PARAMETER;
    RtlCopyMemory(&precedence, request->buffer, sizeof precedence);
    machine_set_precedence(slot, precedence);
    return STATUS_SUCCESS;
}

static NTSTATUS get_precedence(int slot, const struct request *request, ULONG_PTR *returned)
{
    const int32_t precedence = machine_precedence(slot);
    if (request->out_size < sizeof precedence) return STATUS_BUFFER_TOO_SMALL;
    RtlCopyMemory(request->buffer, &precedence, sizeof precedence);
    *returned = sizeof precedence;
    return STATUS_SUCCESS;
}

static NTSTATUS send_strokes(int slot, const struct request *request)
{
    const ULONG size = slot_stroke_size(slot);
    ULONG at;
    if (request->in_size == 0 || request->in_size % size != 0) return STATUS_INVALID_PARAMETER;
    for (at = 0; at < request->in_size; at += size) {
        const NTSTATUS status = machine_send(slot, request->buffer + at);
        if (!NT_SUCCESS(status)) return status;
    }
    return STATUS_SUCCESS;
}

static NTSTATUS receive_stroke(int slot, const struct request *request, ULONG_PTR *returned)
{
    if (request->out_size < slot_stroke_size(slot)) return STATUS_BUFFER_TOO_SMALL;
    *returned = machine_take_held(slot, request->buffer);
    return STATUS_SUCCESS;
}

static NTSTATUS hardware_id(int slot, const struct request *request, ULONG_PTR *returned)
{
    ULONG size;
    const NTSTATUS status = machine_hardware_id(slot, request->buffer, request->out_size, &size);
    *returned = size;
    return status;
}

NTSTATUS slot_request(int slot, const struct request *request, ULONG_PTR *returned)
{
    switch (request->code) {
    case IOCTL_SET_PRECEDENCE:
        return set_precedence(slot, request);
    case IOCTL_GET_PRECEDENCE:
        return get_precedence(slot, request, returned);
    case IOCTL_SET_FILTER:
        return set_filter(slot, request);
    case IOCTL_GET_FILTER:
        return get_filter(slot, request, returned);
    case IOCTL_SET_EVENT:
        return set_event(slot, request);
    case IOCTL_WRITE:
        return send_strokes(slot, request);
    case IOCTL_READ:
        return receive_stroke(slot, request, returned);
    case IOCTL_GET_HARDWARE_ID:
        return hardware_id(slot, request, returned);
    default:
        return STATUS_INVALID_DEVICE_REQUEST;
    }
}
