#!/usr/bin/python3
"""A stand-in file manager for drops: one small window whose whole face can be dragged, carrying
the given files as a file manager does (text/uri-list of file: addresses). It says "hazir" once
its window is on screen, "basladi" when a drag has begun, and when a drag ended "bitti birakildi" if the target took the drop or
"bitti reddedildi" if it did not.

    /usr/bin/python3 surukle-kaynak.py FILE...
"""
import sys

import gi

gi.require_version('Gdk', '3.0')
gi.require_version('Gtk', '3.0')
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def yaz(satir):
    print(satir, flush=True)


def main():
    dosyalar = [a if '://' in a else GLib.filename_to_uri(GLib.canonicalize_filename(a, None), None) for a in sys.argv[1:]]
    pencere = Gtk.Window(title='Sürüklenecek dosya')
    pencere.set_wmclass('zk-surukle', 'ZK.Surukle')
    pencere.set_default_size(300, 200)
    kutu = Gtk.EventBox()
    kutu.add(Gtk.Label(label='\n'.join(a.rsplit('/', 1)[-1] for a in sys.argv[1:])))
    pencere.add(kutu)
    kutu.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [Gtk.TargetEntry.new('text/uri-list', 0, 0)],
                         Gdk.DragAction.COPY)
    kutu.connect('drag-data-get', lambda _w, _b, veri, _t, _z: veri.set_uris(dosyalar))
    # A drop the target refused ends as a failed drag (reported first); one it took does not.
    sonuc = {'basarisiz': False}

    def basarisiz(*_):
        sonuc['basarisiz'] = True
        return False

    def bitti(*_):
        yaz('bitti reddedildi' if sonuc['basarisiz'] else 'bitti birakildi')
        sonuc['basarisiz'] = False

    kutu.connect('drag-begin', lambda *_: yaz('basladi'))
    kutu.connect('drag-failed', basarisiz)
    kutu.connect('drag-end', bitti)
    pencere.connect('map-event', lambda *_: yaz('hazir') or False)
    pencere.connect('destroy', Gtk.main_quit)
    pencere.show_all()
    Gtk.main()


if __name__ == '__main__':
    main()
