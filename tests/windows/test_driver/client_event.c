#include "client_event.h"

/* Under Wine the driver runs in a process of its own, where the client's
 * handle value means nothing: the handle is first copied over from the client,
 * whose id the dispatch routine still sees. On Windows this takes the same road. */
static NTSTATUS duplicate_from_client(HANDLE client_handle, HANDLE *local)
{
    CLIENT_ID client = {PsGetCurrentProcessId(), NULL};
    OBJECT_ATTRIBUTES attributes;
    HANDLE process;
    NTSTATUS status;

    InitializeObjectAttributes(&attributes, NULL, OBJ_KERNEL_HANDLE, NULL, NULL);
    status = ZwOpenProcess(&process, PROCESS_DUP_HANDLE, &attributes, &client);
    if (!NT_SUCCESS(status)) return status;
    status = ZwDuplicateObject(process, client_handle, ZwCurrentProcess(), local, EVENT_MODIFY_STATE, OBJ_KERNEL_HANDLE,
                               0);
    ZwClose(process);
    return status;
}

NTSTATUS client_event_reference(ULONG64 handle_value, PKEVENT *event)
{
    HANDLE local;
    NTSTATUS status = duplicate_from_client((HANDLE)(ULONG_PTR)handle_value, &local);
    if (!NT_SUCCESS(status)) return status;
    /* mingw declares the import as a pointer to the type, but as dllimport data it already is the type. */
    status = ObReferenceObjectByHandle(local, EVENT_MODIFY_STATE, (POBJECT_TYPE)ExEventObjectType, KernelMode,
                                       (PVOID *)event, NULL);
    ZwClose(local);
    return status;
}
