#include "X11AutoRepeat.h"

#include <QGuiApplication>

#ifdef SCORVANE_HAVE_XCB_XKB
// The C header names a field "explicit": rename it for C++ while it is read (clang warns about
// any macro named like a keyword; this one is meant).
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#ifdef __clang__
#pragma clang diagnostic pop
#endif
#include <cstdlib>
#endif

namespace scoring {

bool EnableDetectableAutoRepeat()
{
#ifdef SCORVANE_HAVE_XCB_XKB
    auto* app = qGuiApp;
    if (!app)
        return false;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* c = x11->connection();
    constexpr uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // The toolkit has already opened the XKB extension on this connection.
    const xcb_xkb_per_client_flags_cookie_t cookie
        = xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
    xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(c, cookie, nullptr);
    const bool on = reply && (reply->value & flag);
    std::free(reply);
    return on;
#else
    return false;
#endif
}

std::optional<std::bitset<256>> X11KeysDown()
{
#ifdef SCORVANE_HAVE_XCB_XKB
    auto* app = qGuiApp;
    if (!app)
        return std::nullopt;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t* c = x11->connection();
    xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!reply)
        return std::nullopt;
    std::bitset<256> down;
    for (std::size_t i = 0; i < 256; ++i)
        down[i] = (reply->keys[i / 8] >> (i % 8)) & 1;
    std::free(reply);
    return down;
#else
    return std::nullopt;
#endif
}

} // namespace scoring
