#pragma once
// The companion library's C interface, as the program loads it by name.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Milliseconds of a monotonic clock as a 64-bit float.
double vn_timeGetTime(void);
// Writes the NUL-padded version text into a buffer of 16 single-byte characters; the result is unused.
double vq_Version(char* buffer16);
// Integrates acceleration and distance on an Odd_Met_Param record; returns the acceleration.
double Odd_Get_D(void* record);

#ifdef __cplusplus
}
#endif
