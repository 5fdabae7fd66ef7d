#!/usr/bin/env python3
"""A stand-in barcode scanner: types each line of its input into the focused window at a fixed
pace, followed by Return, and answers once the display server has sent the keys: "ok" and the
gaps between the keys as the server stamped them (ms, comma-separated), on one line.

    python3 tarayici-tuslari.py MS

The keys of a line are handed to the display server in one go, each press asking the server
(XTEST's own delay) to wait MS milliseconds after the key before it. The server paces and
stamps the keys itself, as a keyboard-wedge scanner's keys are stamped on arrival: a busy
machine that holds this process up cannot stretch the gaps between the keys of one scan.
Started once and kept, so that a scan leaves when it is asked for, not after a program's
start. The stamps are read back from the server's raw key events, so that a test can tell a
stand-in held up from a page that split a scan. Only characters on a key of their own (digits, lower-case letters, a few signs) can be
sent.
"""
import ctypes
import select
import sys
import time

XI_RAW_KEY_PRESS = 13
XI_ALL_MASTER_DEVICES = 1
GENERIC_EVENT = 35


class XGenericEventCookie(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("extension", ctypes.c_int), ("evtype", ctypes.c_int),
                ("cookie", ctypes.c_uint), ("data", ctypes.c_void_p)]


class XIRawEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("extension", ctypes.c_int), ("evtype", ctypes.c_int),
                ("time", ctypes.c_ulong), ("deviceid", ctypes.c_int), ("sourceid", ctypes.c_int),
                ("detail", ctypes.c_int), ("flags", ctypes.c_int)]


class XIEventMask(ctypes.Structure):
    _fields_ = [("deviceid", ctypes.c_int), ("mask_len", ctypes.c_int), ("mask", ctypes.POINTER(ctypes.c_ubyte))]


def ham_tuslar_izle(x11, xi, ekran):
    """Asks the server for every key press as a raw event; the XInput opcode, or None."""
    opkod, olay, hata = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    if not x11.XQueryExtension(ekran, b"XInputExtension", ctypes.byref(opkod), ctypes.byref(olay), ctypes.byref(hata)):
        return None
    ana, ara = ctypes.c_int(2), ctypes.c_int(2)
    if xi.XIQueryVersion(ekran, ctypes.byref(ana), ctypes.byref(ara)) != 0:
        return None
    bitler = (ctypes.c_ubyte * 4)()
    bitler[XI_RAW_KEY_PRESS >> 3] |= 1 << (XI_RAW_KEY_PRESS & 7)
    maske = XIEventMask(XI_ALL_MASTER_DEVICES, 4, bitler)
    xi.XISelectEvents(ekran, x11.XDefaultRootWindow(ekran), ctypes.byref(maske), 1)
    x11.XSync(ekran, 0)
    return opkod.value


def ham_zamanlar(x11, ekran, opkod, adet, sure=10.0):
    """The server's times of the next `adet` raw key presses (fewer when they do not come)."""
    zamanlar = []
    olay = (ctypes.c_long * 24)()
    son = time.monotonic() + sure
    fd = x11.XConnectionNumber(ekran)
    while len(zamanlar) < adet:
        if not x11.XPending(ekran):
            kalan = son - time.monotonic()
            if kalan <= 0:
                break
            select.select([fd], [], [], kalan)
            continue
        x11.XNextEvent(ekran, olay)
        cerez = ctypes.cast(olay, ctypes.POINTER(XGenericEventCookie)).contents
        if cerez.type != GENERIC_EVENT or cerez.extension != opkod:
            continue
        if x11.XGetEventData(ekran, ctypes.byref(cerez)):
            ham = ctypes.cast(cerez.data, ctypes.POINTER(XIRawEvent)).contents
            if ham.evtype == XI_RAW_KEY_PRESS:
                zamanlar.append(ham.time)
            x11.XFreeEventData(ekran, ctypes.byref(cerez))
    return zamanlar


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: tarayici-tuslari.py MS")
    aralik = int(sys.argv[1])

    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    xi = ctypes.CDLL("libXi.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XKeycodeToKeysym.restype = ctypes.c_ulong
    x11.XKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XQueryExtension.argtypes = [ctypes.c_void_p, ctypes.c_char_p] + [ctypes.c_void_p] * 3
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XGetEventData.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XFreeEventData.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    xi.XIQueryVersion.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
    xi.XISelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p, ctypes.c_int]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

    ekran = x11.XOpenDisplay(None)
    if not ekran:
        sys.exit("tarayici-tuslari: no display")

    ADLAR = {"\n": "Return", " ": "space", "-": "minus", ".": "period", "/": "slash", ",": "comma", "=": "equal",
             ";": "semicolon"}

    def tus(c):
        ad = ADLAR.get(c, c)
        sembol = x11.XStringToKeysym(ad.encode())
        kod = x11.XKeysymToKeycode(ekran, sembol) if sembol else 0
        # A character that needs Shift or another level would come out as a different one.
        if not kod or x11.XKeycodeToKeysym(ekran, kod, 0) != sembol:
            sys.exit("tarayici-tuslari: no plain key for %r" % c)
        return kod

    opkod = ham_tuslar_izle(x11, xi, ekran)

    for satir in sys.stdin:
        tuslar = [tus(c) for c in satir.rstrip("\n") + "\n"]
        for i, kod in enumerate(tuslar):
            xtst.XTestFakeKeyEvent(ekran, kod, 1, aralik if i else 0)
            xtst.XTestFakeKeyEvent(ekran, kod, 0, 0)
        # Returns once the server has sent the last key: it held this client back for the delays.
        x11.XSync(ekran, 0)
        zamanlar = ham_zamanlar(x11, ekran, opkod, len(tuslar)) if opkod is not None else []
        araliklar = [b - a for a, b in zip(zamanlar, zamanlar[1:])]
        print("ok " + ",".join(str(a) for a in araliklar), flush=True)
    x11.XCloseDisplay(ekran)


if __name__ == "__main__":
    main()
