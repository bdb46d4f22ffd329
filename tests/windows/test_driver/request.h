/* One METHOD_BUFFERED control request: input and output share the system buffer. */
#ifndef REQUEST_H
#define REQUEST_H

#include <ntifs.h>

struct request {
    ULONG code;
    UCHAR *buffer;
    ULONG in_size;
    ULONG out_size;
};

#endif
