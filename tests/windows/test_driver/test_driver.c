/* Our own stand-in for the Interception driver, for tests under Wine: the
 * twenty slot devices keep the driver contract, and a control device lets a
 * test act as the user and arrange the machine. */
#include <ntifs.h>

#include "control_channel.h"
#include "device_names.h"
#include "file_owner.h"
#include "machine.h"
#include "slot_channel.h"

DRIVER_INITIALIZE DriverEntry;

struct device_extension {
    int slot; /* or CONTROL_DEVICE */
};

static int slot_of_device(PDEVICE_OBJECT device)
{
    return ((const struct device_extension *)device->DeviceExtension)->slot;
}

static NTSTATUS complete(PIRP irp, NTSTATUS status, ULONG_PTR returned)
{
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = returned;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

/* Under Wine the result of IRP_MJ_CREATE reaches no one, so opens are refused by names instead. */
static NTSTATUS dispatch_open(PDEVICE_OBJECT device, PIRP irp)
{
    const int slot = slot_of_device(device);
    if (slot != CONTROL_DEVICE) {
        file_owner_remember(IoGetCurrentIrpStackLocation(irp)->FileObject);
        machine_file_opened(slot);
    }
    return complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS dispatch_close(PDEVICE_OBJECT device, PIRP irp)
{
    const int slot = slot_of_device(device);
    if (slot != CONTROL_DEVICE) {
        machine_file_closed(slot, file_owner_has_ended(IoGetCurrentIrpStackLocation(irp)->FileObject));
    }
    return complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS dispatch_device_control(PDEVICE_OBJECT device, PIRP irp)
{
    const PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    const int slot = slot_of_device(device);
    const struct request request = {
        stack->Parameters.DeviceIoControl.IoControlCode,
        irp->AssociatedIrp.SystemBuffer,
        stack->Parameters.DeviceIoControl.InputBufferLength,
        stack->Parameters.DeviceIoControl.OutputBufferLength,
    };
    ULONG_PTR returned = 0;
    const NTSTATUS status =
        slot == CONTROL_DEVICE ? control_request(&request, &returned) : slot_request(slot, &request, &returned);
    return complete(irp, status, NT_SUCCESS(status) ? returned : 0);
}

static void delete_devices(PDRIVER_OBJECT driver)
{
    PDEVICE_OBJECT device = driver->DeviceObject;
    while (device != NULL) {
        const PDEVICE_OBJECT next = device->NextDevice;
        IoDeleteDevice(device);
        device = next;
    }
}

static void unload(PDRIVER_OBJECT driver)
{
    static const struct vorn_reset nothing;
    WCHAR link_text[32];
    UNICODE_STRING link;
    set_slot_links(0);
    link_name(CONTROL_DEVICE, link_text, &link);
    IoDeleteSymbolicLink(&link);
    machine_reset(&nothing);
    delete_devices(driver);
}

static NTSTATUS create_device(PDRIVER_OBJECT driver, int slot)
{
    WCHAR name_text[32];
    UNICODE_STRING name;
    PDEVICE_OBJECT device;
    NTSTATUS status;
    device_name(slot, name_text, &name);
    status = IoCreateDevice(driver, sizeof(struct device_extension), &name, FILE_DEVICE_UNKNOWN, 0, FALSE, &device);
    if (!NT_SUCCESS(status)) return status;
    ((struct device_extension *)device->DeviceExtension)->slot = slot;
    device->Flags &= ~(ULONG)DO_DEVICE_INITIALIZING;
    return STATUS_SUCCESS;
}

static NTSTATUS create_control_device(PDRIVER_OBJECT driver)
{
    WCHAR device_text[32], link_text[32];
    UNICODE_STRING device, link;
    const NTSTATUS status = create_device(driver, CONTROL_DEVICE);
    if (!NT_SUCCESS(status)) return status;
    device_name(CONTROL_DEVICE, device_text, &device);
    link_name(CONTROL_DEVICE, link_text, &link);
    return IoCreateSymbolicLink(&link, &device);
}

static NTSTATUS create_slot_devices(PDRIVER_OBJECT driver)
{
    int slot;
    for (slot = 0; slot < VORN_SLOTS; ++slot) {
        const NTSTATUS status = create_device(driver, slot);
        if (!NT_SUCCESS(status)) return status;
    }
    return set_slot_links(ALL_SLOTS);
}

NTSTATUS DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registry_path)
{
    NTSTATUS status;
    (void)registry_path;
    machine_init();
    driver->MajorFunction[IRP_MJ_CREATE] = dispatch_open;
    driver->MajorFunction[IRP_MJ_CLOSE] = dispatch_close;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = dispatch_device_control;
    driver->DriverUnload = unload;
    status = create_slot_devices(driver);
    if (NT_SUCCESS(status)) status = create_control_device(driver);
    if (!NT_SUCCESS(status)) {
        set_slot_links(0);
        delete_devices(driver);
    }
    return status;
}
