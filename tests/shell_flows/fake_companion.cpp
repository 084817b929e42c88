// A companion library whose version text is chosen at build time.
#include <chrono>
#include <cstring>

extern "C" double vn_timeGetTime(void)
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

extern "C" double Odd_Get_D(void*)
{
    return 0.0;
}

#if !defined(VELKARI_FAKE_VERSION_missing)
// The missing variant leaves this function out, so that library exports no version at all.
extern "C" double vq_Version(char* buffer16)
{
#if defined(VELKARI_FAKE_VERSION_padded)
    static const char text[] = "  Ver1.24   ";
#elif defined(VELKARI_FAKE_VERSION_case)
    static const char text[] = "ver1.24";
#else
    static const char text[] = "Ver1.24x";
#endif
    // The whole buffer is zeroed first because the copy leaves out the terminator: "Ver1.24x"
    // fills 8 of the 16 bytes and the zeros end it.
    std::memset(buffer16, 0, 16);
    std::memcpy(buffer16, text, sizeof text - 1);
    return 0.0;
}
#endif
