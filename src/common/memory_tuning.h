// Heap settings for a process that imposes large PDFs.
#pragma once

// glibc gives freed heap back to the system as soon as the top of the heap is
// free and serves large blocks with mmap; a job that builds and drops many
// large buffers then pays for page faults over and over (once four times the
// run). This keeps freed memory for reuse instead. Call once at start.
void keep_freed_memory();
