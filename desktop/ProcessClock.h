#pragma once
// Clocks and figures of this process for the frame statistics: the monotonic clock, the
// main thread's CPU time, when the process started on the monotonic clock, and its peak
// resident memory (its peak, and now).

// Milliseconds of the monotonic clock.
double monotonicMs();
// CPU milliseconds the calling thread has used.
double threadCpuMs();
// The process's start on the monotonic clock. The kernel keeps it in clock ticks (10 ms),
// cut down to a whole tick, so a time measured from it is at most one tick too long.
double processStartMs();
// Peak resident memory of the process in kilobytes.
long peakResidentKb();

// The process's resident memory now and its peak so far (VmRSS, VmHWM), kilobytes; 0 each
// when /proc cannot be read.
struct ResidentKb {
    long now = 0;
    long peak = 0;
};
ResidentKb residentKb();
