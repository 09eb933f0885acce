// When each new top-level window first shows content, for bench/startup.sh.
// For every window mapped on the X server's root, one line "MAPPED SHOWN" in
// seconds since the epoch, SHOWN being when its pixels are first other than
// black, the blank of a server started with a black root (Xvfb -br) where
// the program has not yet painted. Prints "ready" once it listens.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <xcb/xcb.h>

namespace {

double Now()
{
    timespec T{};
    clock_gettime(CLOCK_REALTIME, &T);
    return T.tv_sec + T.tv_nsec / 1e9;
}

// Whether any of the window's pixels is other than black; not while it
// cannot be read (not yet viewable, or gone).
bool Painted(xcb_connection_t* X, xcb_window_t Window, bool& Gone)
{
    xcb_get_geometry_reply_t* Geometry = xcb_get_geometry_reply(X, xcb_get_geometry(X, Window), nullptr);
    if (!Geometry) {
        Gone = true;
        return false;
    }
    xcb_get_image_reply_t* Image = xcb_get_image_reply(
        X, xcb_get_image(X, XCB_IMAGE_FORMAT_Z_PIXMAP, Window, 0, 0, Geometry->width, Geometry->height, ~0u), nullptr);
    free(Geometry);
    if (!Image)
        return false;
    const auto* Pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(Image));
    const int Count = xcb_get_image_data_length(Image) / 4;
    bool Shown = false;
    for (int I = 0; I < Count && !Shown; ++I)
        Shown = (Pixels[I] & 0xffffff) != 0;
    free(Image);
    return Shown;
}

} // namespace

int main()
{
    xcb_connection_t* X = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(X)) {
        fprintf(stderr, "first_content: no X server\n");
        return 2;
    }
    const xcb_window_t Root = xcb_setup_roots_iterator(xcb_get_setup(X)).data->root;
    const uint32_t Mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(X, Root, XCB_CW_EVENT_MASK, &Mask);
    xcb_flush(X);
    printf("ready\n");
    fflush(stdout);
    xcb_generic_event_t* Event;
    while ((Event = xcb_wait_for_event(X))) {
        if ((Event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const xcb_window_t Window = reinterpret_cast<xcb_map_notify_event_t*>(Event)->window;
            const double Mapped = Now();
            bool Gone = false;
            const timespec Pause{0, 500000};
            while (!Painted(X, Window, Gone) && !Gone)
                nanosleep(&Pause, nullptr);
            if (!Gone)
                printf("%.6f %.6f\n", Mapped, Now());
            fflush(stdout);
        }
        free(Event);
    }
    return 0;
}
