#pragma once
#include <QAbstractNativeEventFilter>

#include <cstdint>

struct xcb_connection_t;

namespace velkari::test {

// A round trip through the X window manager. It is asked for the frame of a window it does not
// manage (one never shown) and answers by writing that window's _NET_FRAME_EXTENTS; it handles
// its requests in order, so by its answer it has handled everything the program asked of it
// before (maps, moves, raises), and the program has received what it sent back.
class WindowManagerSync : public QAbstractNativeEventFilter {
public:
    // Without the xcb platform every round trip fails.
    WindowManagerSync();
    ~WindowManagerSync() override;
    WindowManagerSync(const WindowManagerSync&) = delete;
    WindowManagerSync& operator=(const WindowManagerSync&) = delete;

    // Blocks in the event loop until the window manager answers, at most timeoutMs; false when
    // it did not answer in that time.
    bool roundTrip(int timeoutMs);
    // A window manager has announced itself on the root window and answers, within timeoutMs.
    // It announces itself before it handles any request, and drops what it is asked before it
    // does (a window shown then is never framed), so the question is asked again until it answers.
    bool running(int timeoutMs);

    // Asks the window to close as the window manager does for a click on its close box.
    void closeBoxClicked(std::uint32_t window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void ask();
    bool announced() const;

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t window_ = 0;
    std::uint32_t request_ = 0; // _NET_REQUEST_FRAME_EXTENTS
    std::uint32_t extents_ = 0; // _NET_FRAME_EXTENTS
    std::uint32_t check_ = 0;   // _NET_SUPPORTING_WM_CHECK
    std::uint32_t protocols_ = 0; // WM_PROTOCOLS
    std::uint32_t deleteWindow_ = 0; // WM_DELETE_WINDOW
    bool answered_ = false;
};

} // namespace velkari::test
