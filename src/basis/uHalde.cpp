#include "uHalde.h"

#include <malloc.h>

void HaldeEinrichten() {
#ifdef __GLIBC__
    constexpr int MB = 1024 * 1024;
    // The heap grows in steps of 64 MB rather than a few pages at a time: loading a
    // school's file spent a fifth of its time growing it.
    mallopt(M_TOP_PAD, 64 * MB);
    // The PDF engine's buffers come from the heap and stay there for the next page instead
    // of being mapped anew each time (a fifth of the time of a long report).
    mallopt(M_MMAP_THRESHOLD, 32 * MB);
    mallopt(M_TRIM_THRESHOLD, 128 * MB);
#endif
}
