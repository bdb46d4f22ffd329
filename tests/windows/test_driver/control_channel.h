/* The tests' road into the machine: "\\.\vorncontrol". */
#ifndef CONTROL_CHANNEL_H
#define CONTROL_CHANNEL_H

#include "request.h"

NTSTATUS control_request(const struct request *request, ULONG_PTR *returned);

#endif
