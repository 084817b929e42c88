/*
 * Talks to the X window manager over Qt's own xcb connection, so its messages stay in order with
 * what the program asked before. The constructor creates a tiny window that is never shown and
 * listens for property changes on it; ask() sends a request naming it, and nativeEventFilter()
 * sets answered_ when the reply property is written. roundTrip() pumps events until that flag is
 * set or time runs out. Without a connection no window is created and no message is sent.
 */
#include "WindowManagerSync.h"

#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace velkari::test {
namespace {

std::uint32_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const std::uint32_t atom = reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// A message of 32-bit words about the window, sent to the destination for the given listeners.
void sendMessage(xcb_connection_t* connection, std::uint32_t destination, std::uint32_t eventMask,
                 std::uint32_t window, std::uint32_t type, std::uint32_t word = 0)
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = word;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, destination, eventMask, reinterpret_cast<const char*>(&message));
    // xcb buffers requests; without the flush the message could stay in the program while it waits
    // for the answer.
    xcb_flush(connection);
}

} // namespace

WindowManagerSync::WindowManagerSync()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    connection_ = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    root_ = screen->root;
    window_ = xcb_generate_id(connection_);
    // Without this mask the server would not report the property the window manager writes, and
    // round trips would time out.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_EVENT_MASK, &events);
    request_ = atomNamed(connection_, "_NET_REQUEST_FRAME_EXTENTS");
    extents_ = atomNamed(connection_, "_NET_FRAME_EXTENTS");
    check_ = atomNamed(connection_, "_NET_SUPPORTING_WM_CHECK");
    protocols_ = atomNamed(connection_, "WM_PROTOCOLS");
    deleteWindow_ = atomNamed(connection_, "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowManagerSync::~WindowManagerSync()
{
    if (!connection_)
        return;
    // This object has to go before the application, whose instance is used here.
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
}

void WindowManagerSync::ask()
{
    // Cleared before sending, so the flag left by an earlier trip cannot end this one.
    answered_ = false;
    sendMessage(connection_, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, window_,
                request_);
}

bool WindowManagerSync::roundTrip(int timeoutMs)
{
    if (!connection_)
        return false;
    ask();
    const QDeadlineTimer deadline(timeoutMs);
    while (!answered_ && !deadline.hasExpired())
        EventPump::pass(static_cast<double>(std::max<qint64>(1, deadline.remainingTime())));
    // What arrived before the answer reaches the windows too.
    EventPump::drain();
    return answered_;
}

bool WindowManagerSync::announced() const
{
    if (check_ == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, root_, check_, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool present = reply && xcb_get_property_value_length(reply) > 0;
    std::free(reply);
    return present;
}

bool WindowManagerSync::running(int timeoutMs)
{
    if (!connection_ || !announced())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    // A dropped request is never answered, so it is sent again in slices of at most 250 ms: 600 ms
    // allows about three, of 250, 250 and 100.
    while (!deadline.hasExpired())
        if (roundTrip(static_cast<int>(std::min<qint64>(250, std::max<qint64>(1, deadline.remainingTime())))))
            return true;
    return false;
}

void WindowManagerSync::closeBoxClicked(std::uint32_t window)
{
    // Sent to the window itself with an empty mask, which X delivers to the client that created
    // it; the close request is handled later, when that client processes its events.
    if (connection_)
        sendMessage(connection_, window, XCB_EVENT_MASK_NO_EVENT, window, protocols_, deleteWindow_);
}

bool WindowManagerSync::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events that a client sent, so it is masked off before comparing.
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == window_ && change->atom == extents_)
            answered_ = true;
    }
    // The event is never consumed, so Qt still handles it.
    return false;
}

} // namespace velkari::test
