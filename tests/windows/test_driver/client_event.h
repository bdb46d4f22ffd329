/* The event a client hands over in the set-event handshake. */
#ifndef CLIENT_EVENT_H
#define CLIENT_EVENT_H

#include <ntifs.h>

/* Must run in the dispatch routine of the client's request. On success the
 * caller owns one reference, released with ObDereferenceObject. */
NTSTATUS client_event_reference(ULONG64 handle_value, PKEVENT *event);

#endif
