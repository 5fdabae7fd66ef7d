#!/usr/bin/env python3
"""Prints the name of the pointer's cursor as the display server shows it (XFixes), or nothing
for a cursor without a name:

    python3 imlec.py

A drag's cursor says what the window under it answered: "dnd-none" or "dnd-no-drop" while no
window takes the drop, "dnd-copy", "dnd-move", "dnd-link" or "dnd-ask" once one does. Names come
from the cursor theme (adwaita-icon-theme).
"""
import ctypes
import sys


class XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p), ("atom", ctypes.c_ulong),
                ("name", ctypes.c_char_p)]


def main():
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    ekran = x11.XOpenDisplay(None)
    if not ekran:
        sys.exit("imlec: no display")
    resim = xfixes.XFixesGetCursorImage(ekran)
    if not resim:
        sys.exit("imlec: the display server gives no cursor")
    print((resim.contents.name or b"").decode())
    x11.XFree(resim)
    x11.XCloseDisplay(ekran)


if __name__ == "__main__":
    main()
