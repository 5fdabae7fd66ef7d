#!/usr/bin/env python3
"""Asks the window manager to close a window, as a taskbar's "Close" does: a _NET_CLOSE_WINDOW
message to the root window, which the manager turns into the window's own close request
(WM_DELETE_WINDOW). The program closes the window itself, so it goes the way a user closes it;
a minimised window, which no key reaches, is closed the same way.

    python3 pencere-kapat.py WINDOW_ID
"""
import ctypes
import sys

CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY = 1 << 19
SUBSTRUCTURE_REDIRECT = 1 << 20
KAYNAK_GOREV_CUBUGU = 2  # the source indication of pagers and taskbars


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def main():
    pencere = int(sys.argv[1], 0)
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    ekran = x11.XOpenDisplay(None)
    if not ekran:
        sys.exit("pencere-kapat: no display")
    kok = x11.XDefaultRootWindow(ekran)
    olay = XEvent()
    olay.xclient.type = CLIENT_MESSAGE
    olay.xclient.send_event = 1
    olay.xclient.window = pencere
    olay.xclient.message_type = x11.XInternAtom(ekran, b"_NET_CLOSE_WINDOW", 0)
    olay.xclient.format = 32
    olay.xclient.data[0] = 0  # CurrentTime
    olay.xclient.data[1] = KAYNAK_GOREV_CUBUGU
    if not x11.XSendEvent(ekran, kok, 0, SUBSTRUCTURE_NOTIFY | SUBSTRUCTURE_REDIRECT, ctypes.byref(olay)):
        sys.exit("pencere-kapat: the message could not be sent")
    x11.XSync(ekran, 0)
    x11.XCloseDisplay(ekran)


if __name__ == "__main__":
    main()
