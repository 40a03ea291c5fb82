/*
 * Finds another program's window by process id, then queries, captures or messages it through
 * Xlib. Errors reach a handler that does no more than set errorSeen, possibly well after the
 * request that caused them. synced() waits for the server, then reports and clears that flag, so
 * methods hand back what they read only after it returns true. Helpers in the unnamed namespace
 * free Xlib's memory and unpack properties and pixels.
 */
#include "XClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>
#include <stdexcept>

namespace {

// One flag for the whole process, as Xlib keeps one error handler for all connections.
bool errorSeen = false;

int rememberError(Display*, XErrorEvent*) {
    errorSeen = true;
    return 0;
}

struct XFreer {
    void operator()(void* data) const {
        if (data)
            XFree(data);
    }
};
template <typename T> using XPtr = std::unique_ptr<T, XFreer>;

// XDestroyImage frees the pixel data along with the structure; XFree would release the structure
// alone.
struct DestroyImage {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// items counts units of `format` bits, not bytes.
struct Property {
    XPtr<unsigned char> data;
    unsigned long items = 0;
    int format = 0;
};

// The length of 1024 is in 32-bit units, so at most 4096 bytes of a value are read.
Property readProperty(Display* display, Window window, const char* name, Atom type) {
    Property property;
    Atom actualType = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                           &actualType, &property.format, &property.items, &remaining,
                           &data) == Success)
        property.data.reset(data);
    // A missing property or one of another type counts as empty, so callers can test items before
    // touching data.
    if (actualType != type)
        property.items = 0;
    return property;
}

// One colour channel of a pixel, scaled to 8 bits whatever the visual's depth.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    // Without any mask bits __builtin_ctzl is undefined and the division below would be by zero.
    if (!mask)
        return 0;
    // For a mask of 0x07e0 the shift is 5 and the maximum 63, so a channel value of 63 becomes 255
    // and 32 becomes 32 * 255 / 63 = 129.
    const int shift = __builtin_ctzl(mask);
    const unsigned long maximum = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
}

} // namespace

XClient::XClient(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
    if (!display_)
        throw std::runtime_error("cannot connect to the X display " + displayName);
    XSetErrorHandler(rememberError);
}

XClient::~XClient() {
    XCloseDisplay(display_);
}

// XSync returns once the server has handled the requests sent so far and their errors have been
// through the handler; before that the flag proves nothing.
bool XClient::synced() {
    XSync(display_, False);
    const bool clean = !errorSeen;
    errorSeen = false;
    return clean;
}

// Looks below `parent` too: a window manager puts each window in a frame of its own.
std::optional<WindowId> XClient::findWindowOf(pid_t pid) {
    // An error anywhere in the walk, such as a window closing meanwhile, discards a find as well.
    const std::optional<WindowId> found = findBelow(DefaultRootWindow(display_), pid);
    return synced() ? found : std::nullopt;
}

// Searches depth first and stops at the first match.
std::optional<WindowId> XClient::findBelow(WindowId parent, pid_t pid) {
    Window root = 0;
    Window itsParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, parent, &root, &itsParent, &children, &count))
        return std::nullopt;
    // Frees the list on each way out, including after the recursion below.
    const XPtr<Window> owned(children);
    std::optional<WindowId> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        const Property owner = readProperty(display_, children[i], "_NET_WM_PID", XA_CARDINAL);
        XWindowAttributes attributes{};
        // Xlib returns 32-bit items as an array of long, even where long has 64 bits, hence the
        // cast. The items test comes first because data may be null. A window with the right pid
        // that is not viewable is not taken, but its children are still searched.
        if (owner.items == 1 && *reinterpret_cast<const long*>(owner.data.get()) == pid &&
            XGetWindowAttributes(display_, children[i], &attributes) &&
            attributes.map_state == IsViewable)
            found = children[i];
        else
            found = findBelow(children[i], pid);
    }
    return found;
}

// An unnamed window and a failed call both give an empty string.
std::string XClient::wmName(WindowId window) {
    char* name = nullptr;
    const bool named = XFetchName(display_, window, &name) && name;
    const XPtr<char> owned(name);
    return named && synced() ? std::string(name) : std::string();
}

std::string XClient::netWmName(WindowId window) {
    const Property name =
        readProperty(display_, window, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False));
    // Text has 8-bit items; a missing property has format 0 and perhaps no data to build a string
    // from.
    if (!synced() || name.format != 8)
        return {};
    return {reinterpret_cast<const char*>(name.data.get()), name.items};
}

std::optional<WindowSize> XClient::size(WindowId window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes) || !synced())
        return std::nullopt;
    return WindowSize{attributes.width, attributes.height};
}

SizeLimits XClient::sizeLimits(WindowId window) {
    XSizeHints hints{};
    long supplied = 0;
    SizeLimits limits;
    if (!XGetWMNormalHints(display_, window, &hints, &supplied) || !synced())
        return limits;
    // A limit means something only if its flag is set; otherwise it stays empty rather than 0 x 0.
    if (hints.flags & PMinSize)
        limits.min = WindowSize{hints.min_width, hints.min_height};
    if (hints.flags & PMaxSize)
        limits.max = WindowSize{hints.max_width, hints.max_height};
    return limits;
}

bool XClient::focus(WindowId window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    Window focused = 0;
    int revert = 0;
    // Setting the focus has no reply of its own, so the server is asked who holds it now.
    XGetInputFocus(display_, &focused, &revert);
    return synced() && focused == window;
}

std::optional<Screenshot> XClient::capture(WindowId window) {
    const auto windowSize = size(window);
    if (!windowSize)
        return std::nullopt;
    const int width = windowSize->width;
    const int height = windowSize->height;
    // The server refuses a rectangle that reaches outside the window, so one that shrinks after
    // size() was read gives nullopt, not a partial picture.
    const std::unique_ptr<XImage, DestroyImage> image(
        XGetImage(display_, window, 0, 0, width, height, AllPlanes, ZPixmap));
    if (!image || !synced())
        return std::nullopt;
    std::vector<Colour> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    // Row by row from the top, the order in which Screenshot::at() indexes its pixels.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            pixels.push_back({channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                              channel(pixel, image->blue_mask)});
        }
    }
    return Screenshot(width, height, std::move(pixels));
}

bool XClient::requestClose(WindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs: the protocol's atom first, then a timestamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. Success means
    // the request went through without an error, not that the window has closed.
    XSendEvent(display_, window, False, NoEventMask, &event);
    return synced();
}
