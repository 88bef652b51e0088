#pragma once

// This process's peak resident memory in KiB (VmHWM: the high-water mark of its own memory
// since its exec; the usage a parent gets from wait would also count the parent's memory
// from before the exec), or -1 where the system does not tell.
long PeakMemoryKiB();
