/*
 * Gives two C-linkage functions fixed results: zero and a version text.
 */
#include <cstring>
extern "C" double vn_timeGetTime(void) { return 0.0; }
extern "C" double vq_Version(char* buffer16)
{
    // Clearing all 16 bytes first also ends the 8-character text.
    std::memset(buffer16, 0, 16);
    std::memcpy(buffer16, " Ver1.23", 8);
    return 0.0;
}
