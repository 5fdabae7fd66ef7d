#!/usr/bin/env python3
"""Requests to the window manager, as a taskbar or a user's drag makes them, each returning
once the window manager has acted on it:

    python3 pencere-yoneticisi.py kapat WINDOW_ID
        _NET_CLOSE_WINDOW, as a taskbar's "Close" does: the manager turns it into the window's
        own close request (WM_DELETE_WINDOW), so the program closes the window itself (a
        minimised window too, which no key reaches). Returns once the message is sent; the
        caller waits for what closing does.
    python3 pencere-yoneticisi.py boyutla WINDOW_ID WIDTH HEIGHT
        A resize request, as dragging the frame makes; returns once the manager has answered
        it (granted, clamped to the window's size hints or refused), so that the window's
        geometry can be read at once.
    python3 pencere-yoneticisi.py bekle WINDOW_ID
        Returns once the manager has dealt with everything the display server had for it
        before (a change of the window's size hints, say).

That the manager has answered: requests of one client reach it in order, so after the resize
request this asks it to set a state on the window that changes nothing here
(_NET_WM_STATE_SKIP_PAGER: there is no pager), waits until the window's _NET_WM_STATE shows it,
then takes it away again.
"""
import ctypes
import sys
import time

CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY = 1 << 19
SUBSTRUCTURE_REDIRECT = 1 << 20
KAYNAK_GOREV_CUBUGU = 2  # the source indication of pagers and taskbars
EKLE, KALDIR = 1, 0
ATOM_TURU = 4


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]


def mesaj(ekran, pencere, tur, *veri):
    olay = XEvent()
    olay.xclient.type = CLIENT_MESSAGE
    olay.xclient.send_event = 1
    olay.xclient.window = pencere
    olay.xclient.message_type = x11.XInternAtom(ekran, tur, 0)
    olay.xclient.format = 32
    for i, v in enumerate(veri):
        olay.xclient.data[i] = v
    if not x11.XSendEvent(ekran, x11.XDefaultRootWindow(ekran), 0, SUBSTRUCTURE_NOTIFY | SUBSTRUCTURE_REDIRECT,
                          ctypes.byref(olay)):
        sys.exit("pencere-yoneticisi: the message could not be sent")


def durumlar(ekran, pencere):
    tur, bicim = ctypes.c_ulong(), ctypes.c_int()
    adet, kalan, veri = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    x11.XGetWindowProperty(ekran, pencere, x11.XInternAtom(ekran, b"_NET_WM_STATE", 0), 0, 64, 0, ATOM_TURU,
                           ctypes.byref(tur), ctypes.byref(bicim), ctypes.byref(adet), ctypes.byref(kalan),
                           ctypes.byref(veri))
    if not veri.value:
        return set()
    atomlar = set(ctypes.cast(veri, ctypes.POINTER(ctypes.c_ulong))[i] for i in range(adet.value))
    x11.XFree(veri)
    return atomlar


def durumBekle(ekran, pencere, atom, var):
    # Asked until the manager answers; the test's own time limit ends a manager that never does.
    while (atom in durumlar(ekran, pencere)) != var:
        time.sleep(0.01)


def main():
    komut, pencere = sys.argv[1], int(sys.argv[2], 0)
    ekran = x11.XOpenDisplay(None)
    if not ekran:
        sys.exit("pencere-yoneticisi: no display")
    if komut == "kapat":
        mesaj(ekran, pencere, b"_NET_CLOSE_WINDOW", 0, KAYNAK_GOREV_CUBUGU)
    elif komut in ("boyutla", "bekle"):
        if komut == "boyutla":
            x11.XResizeWindow(ekran, pencere, int(sys.argv[3]), int(sys.argv[4]))
        isaret = x11.XInternAtom(ekran, b"_NET_WM_STATE_SKIP_PAGER", 0)
        for islem, var in ((EKLE, True), (KALDIR, False)):
            mesaj(ekran, pencere, b"_NET_WM_STATE", islem, isaret, 0, KAYNAK_GOREV_CUBUGU)
            x11.XSync(ekran, 0)
            durumBekle(ekran, pencere, isaret, var)
    else:
        sys.exit("pencere-yoneticisi: unknown request " + komut)
    x11.XSync(ekran, 0)
    x11.XCloseDisplay(ekran)


if __name__ == "__main__":
    main()
