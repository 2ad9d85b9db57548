/*
 * Through mallopt, free heap tops under 256 MiB stay mapped, and blocks under 32 MiB come from the
 * heap.
 */
#include "common/memory_tuning.h"

#include <malloc.h>

void keep_freed_memory() {
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}
