/* The driver contract of one slot, "\\.\interceptionNN". */
#ifndef SLOT_CHANNEL_H
#define SLOT_CHANNEL_H

#include "request.h"

NTSTATUS slot_request(int slot, const struct request *request, ULONG_PTR *returned);

#endif
