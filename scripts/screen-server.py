#!/usr/bin/env python3
"""Reads the X display from outside the programs under test, and moves the real pointer.

The tests run under Wine; what a Wine program draws reaches the X screen only at certain
points, so a test that wants to know what the user sees asks this server, which reads the
root window of the X display with XGetImage and moves the pointer through XTEST, as a
user's hand would. It listens on loopback; the port is written to the file given.

    screen-server.py PORT_FILE            (DISPLAY names the display)

One request a line, one answer a line; an answer that carries pixels gives their byte count
and the bytes follow (three a pixel, red, green, blue, row by row):
    size                          -> "ok W H"
    grab X Y W H                  -> "ok N" + N bytes
    move X Y                      -> "ok"            (the pointer is there when it answers)
    button B 1|0                  -> "ok"            (press or release button B)
    record X Y W H MS             -> "ok"            (samples the rectangle every MS ms)
    stop                          -> "ok COUNT N" + COUNT frames: "T" (ms since record, as a
                                     decimal line) then W*H*3 bytes each
    windows                       -> "ok COUNT" + COUNT lines "ID X Y W H NAME" (the root's
                                     mapped children)
    quit                          -> the server ends
A request the server cannot answer gets "error TEXT"; when the display cannot be opened, the
client gets "error screen-server: cannot open display ..." and the connection is closed.

All clients and their recordings share one X connection, opened when the first client comes
and kept until the server ends, so the X server's count of clients does not grow with theirs.
"""
import ctypes
import ctypes.util
import os
import socket
import sys
import threading
import time

xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")

ZPixmap = 2
AllPlanes = ctypes.c_ulong(0xFFFFFFFF)
IsViewable = 2


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormaps", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                            ctypes.POINTER(ctypes.c_uint)]
xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
xlib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
xlib.XSetErrorHandler.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

# A window that goes away between listing and asking is no reason to end the server.
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ErrorHandler(lambda display, event: 0)


class DisplayError(Exception):
    pass


class Display:
    """The server's one connection to the X server, shared by every client and recording.

    Xlib is not made thread-safe here (no XInitThreads), so no two threads are ever inside it
    at once: every call goes under the lock. One connection for the server's whole life keeps
    the X server's client count where it was, however many clients come and go (Xvfb takes
    at most 256 at once, Wine's included)."""

    def __init__(self):
        self.lock = threading.Lock()
        self.d = None
        self.root = 0

    def open(self):
        """Opens the connection if it is not open yet; DisplayError when the display refuses.
        Each client's thread calls it before its first request, so every other call finds it."""
        with self.lock:
            if self.d:
                return
            d = xlib.XOpenDisplay(None)
            if not d:
                raise DisplayError("cannot open display %r" % os.environ.get("DISPLAY"))
            self.d, self.root = d, xlib.XDefaultRootWindow(d)

    def size(self):
        with self.lock:
            return self._size()

    def _size(self):
        return xlib.XDisplayWidth(self.d, 0), xlib.XDisplayHeight(self.d, 0)

    def grab(self, x, y, w, h):
        """RGB bytes of the rectangle; what lies outside the screen reads as black."""
        out = bytearray(w * h * 3)
        with self.lock:
            sw, sh = self._size()
            x0, y0, x1, y1 = max(x, 0), max(y, 0), min(x + w, sw), min(y + h, sh)
            if x0 >= x1 or y0 >= y1:
                return bytes(out)
            image = xlib.XGetImage(self.d, self.root, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap)
            if not image:
                return bytes(out)
            im = image.contents
            stride, step = im.bytes_per_line, im.bits_per_pixel // 8
            raw = ctypes.string_at(im.data, stride * im.height)
            xlib.XFree(im.data)
            xlib.XFree(image)
        for row in range(y1 - y0):
            line = raw[row * stride: row * stride + (x1 - x0) * step]
            # 32 bits a pixel, blue, green, red, pad (little-endian TrueColor, as Xvfb's 24-bit screen)
            rgb = bytearray((x1 - x0) * 3)
            rgb[0::3] = line[2::step]
            rgb[1::3] = line[1::step]
            rgb[2::3] = line[0::step]
            start = ((y0 - y + row) * w + (x0 - x)) * 3
            out[start: start + len(rgb)] = rgb
        return bytes(out)

    def move(self, x, y):
        with self.lock:
            xtst.XTestFakeMotionEvent(self.d, -1, x, y, 0)
            xlib.XSync(self.d, 0)

    def button(self, number, down):
        with self.lock:
            xtst.XTestFakeButtonEvent(self.d, number, 1 if down else 0, 0)
            xlib.XSync(self.d, 0)

    def windows(self):
        with self.lock:
            return self._windows()

    def _windows(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not xlib.XQueryTree(self.d, self.root, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count)):
            return []
        found = []
        for i in range(count.value):
            wid = children[i]
            attributes = XWindowAttributes()
            if not xlib.XGetWindowAttributes(self.d, wid, ctypes.byref(attributes)):
                continue
            if attributes.map_state != IsViewable:
                continue
            name = ctypes.c_char_p()
            title = ""
            if xlib.XFetchName(self.d, wid, ctypes.byref(name)) and name.value is not None:
                title = name.value.decode("utf-8", "replace")
                xlib.XFree(name)
            found.append((wid, attributes.x, attributes.y, attributes.width, attributes.height, title))
        if children:
            xlib.XFree(children)
        return found


class Recorder(threading.Thread):
    def __init__(self, display, rect, interval_ms):
        super().__init__(daemon=True)
        self.display, self.rect, self.interval = display, rect, interval_ms / 1000.0
        self.frames, self.stopping = [], threading.Event()

    def run(self):
        start = time.monotonic()
        next_at = start
        while not self.stopping.is_set():
            now = time.monotonic()
            self.frames.append(((now - start) * 1000.0, self.display.grab(*self.rect)))
            next_at += self.interval
            delay = next_at - time.monotonic()
            if delay > 0:
                self.stopping.wait(delay)
            else:
                next_at = time.monotonic()

    def finish(self):
        self.stopping.set()
        self.join()
        return self.frames


def answer(connection, display, words, state):
    """Answers one request; state["recorder"] is the client's recording, if any."""
    verb, args = words[0], [int(w) for w in words[1:] if w.lstrip("-").isdigit()]
    if verb == "size":
        connection.sendall(b"ok %d %d\n" % display.size())
    elif verb == "grab" and len(args) == 4 and args[2] > 0 and args[3] > 0:
        data = display.grab(*args)
        connection.sendall(b"ok %d\n" % len(data) + data)
    elif verb == "move" and len(args) == 2:
        display.move(*args)
        connection.sendall(b"ok\n")
    elif verb == "button" and len(args) == 2:
        display.button(args[0], args[1] != 0)
        connection.sendall(b"ok\n")
    elif verb == "record" and len(args) == 5 and args[2] > 0 and args[3] > 0 and args[4] > 0:
        if state["recorder"]:
            state["recorder"].finish()
        state["recorder"] = Recorder(display, tuple(args[:4]), args[4])
        state["recorder"].start()
        connection.sendall(b"ok\n")
    elif verb == "stop" and state["recorder"]:
        frames, state["recorder"] = state["recorder"].finish(), None
        size = len(frames[0][1]) if frames else 0
        connection.sendall(b"ok %d %d\n" % (len(frames), size))
        for at, data in frames:
            connection.sendall(b"%.3f\n" % at + data)
    elif verb == "windows":
        found = display.windows()
        text = "".join("%d %d %d %d %d %s\n" % w for w in found)
        connection.sendall(b"ok %d\n" % len(found) + text.encode("utf-8"))
    elif verb == "quit":
        connection.sendall(b"ok\n")
        os._exit(0)
    else:
        connection.sendall(b"error %s\n" % " ".join(words).encode("ascii", "replace"))


def serve(connection, display):
    """One client, until it closes its end. Whatever way it ends, its recording stops and the
    connection is closed; a display that cannot be opened is answered with an error line."""
    state = {"recorder": None}
    try:
        display.open()
        reader = connection.makefile("rb")
        for line in reader:
            words = line.decode("ascii", "replace").split()
            if words:
                answer(connection, display, words, state)
    except DisplayError as e:
        try:
            connection.sendall(b"error screen-server: %s\n" % str(e).encode("utf-8", "replace"))
            # Closed with the client's request still unread, the connection would be reset,
            # and a reset can reach the client before the error line does.
            connection.shutdown(socket.SHUT_WR)
            connection.settimeout(2)
            while connection.recv(4096):
                pass
        except OSError:
            pass
    except OSError:
        pass  # the client went away mid-answer
    finally:
        if state["recorder"]:
            state["recorder"].finish()
        connection.close()


def main():
    xlib.XSetErrorHandler(ctypes.cast(ignore_errors, ctypes.c_void_p))
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    port_file = sys.argv[1]
    with open(port_file + ".tmp", "w") as f:
        f.write("%d\n" % listener.getsockname()[1])
    os.replace(port_file + ".tmp", port_file)
    display = Display()
    while True:
        connection, _ = listener.accept()
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        threading.Thread(target=serve, args=(connection, display), daemon=True).start()


if __name__ == "__main__":
    main()
