/* Who opened a slot's file, so that its close can tell a client that closed
 * its handle from one whose handles the system closed as it ended. */
#ifndef FILE_OWNER_H
#define FILE_OWNER_H

#include <ntifs.h>

/* Must run in the dispatch routine of the open. */
void file_owner_remember(PFILE_OBJECT file);
/* Whether the process that opened the file has ended, or is ending. */
BOOLEAN file_owner_has_ended(PFILE_OBJECT file);

#endif
