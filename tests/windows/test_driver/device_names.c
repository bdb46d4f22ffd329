#include "device_names.h"

#include "vorn_control.h"

static void compose(const WCHAR *directory, int slot, WCHAR name[32], UNICODE_STRING *out)
{
    const WCHAR *base = slot == CONTROL_DEVICE ? L"vorncontrol" : L"interception";
    size_t length = 0;
    while (*directory) name[length++] = *directory++;
    while (*base) name[length++] = *base++;
    if (slot != CONTROL_DEVICE) {
        name[length++] = (WCHAR)(L'0' + slot / 10);
        name[length++] = (WCHAR)(L'0' + slot % 10);
    }
    name[length] = 0;
    RtlInitUnicodeString(out, name);
}

void device_name(int slot, WCHAR name[32], UNICODE_STRING *out) { compose(L"\\Device\\", slot, name, out); }

void link_name(int slot, WCHAR name[32], UNICODE_STRING *out) { compose(L"\\DosDevices\\", slot, name, out); }

/* Bit n: slot n's link exists. */
static uint32_t present_links;

static NTSTATUS make_link(int slot)
{
    WCHAR device_text[32], link_text[32];
    UNICODE_STRING device, link;
    device_name(slot, device_text, &device);
    link_name(slot, link_text, &link);
    return IoCreateSymbolicLink(&link, &device);
}

static void remove_link(int slot)
{
    WCHAR link_text[32];
    UNICODE_STRING link;
    link_name(slot, link_text, &link);
    IoDeleteSymbolicLink(&link);
}

NTSTATUS set_slot_links(uint32_t wanted)
{
    int slot;
    for (slot = 0; slot < VORN_SLOTS; ++slot) {
        const uint32_t bit = 1u << slot;
        if ((wanted & bit) == (present_links & bit)) continue;
        if (wanted & bit) {
            const NTSTATUS status = make_link(slot);
            if (!NT_SUCCESS(status)) return status;
        } else {
            remove_link(slot);
        }
        present_links ^= bit;
    }
    return STATUS_SUCCESS;
}
