#include "file_owner.h"

/* winnt.h's access right; the DDK headers leave it out. */
#define PROCESS_QUERY_INFORMATION 0x0400

/* The file object's second context word is the driver's own: it keeps the opener's id. */
void file_owner_remember(PFILE_OBJECT file) { file->FsContext2 = PsGetCurrentProcessId(); }

/* Asked of the process itself: Wine has no PsGetProcessExitStatus. */
BOOLEAN file_owner_has_ended(PFILE_OBJECT file)
{
    CLIENT_ID client = {file->FsContext2, NULL};
    OBJECT_ATTRIBUTES attributes;
    PROCESS_BASIC_INFORMATION basics;
    HANDLE process;
    NTSTATUS status;

    InitializeObjectAttributes(&attributes, NULL, OBJ_KERNEL_HANDLE, NULL, NULL);
    if (!NT_SUCCESS(ZwOpenProcess(&process, PROCESS_QUERY_INFORMATION, &attributes, &client))) return TRUE;
    status = ZwQueryInformationProcess(process, ProcessBasicInformation, &basics, sizeof basics, NULL);
    ZwClose(process);
    return !NT_SUCCESS(status) || basics.ExitStatus != STATUS_PENDING;
}
