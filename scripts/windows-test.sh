#!/usr/bin/env bash
# Checks of the Windows build, run by `make windows` (and so by `make test`):
#  1. every executable is a 64-bit GUI program carrying icon group 1 (seven sizes), the
#     application manifest and the version block, and needs no runtime library beside it;
#  2. under Wine with a private display: the window shell against a stand-in of the runtime's
#     loader library (tests/windows), the runtime message when no loader is found, a web
#     application window driven by scripted page messages, and removal of an installed edition.
# The Wine part is skipped, with a message saying so, only when Wine cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
# Wine takes its code page from the locale: under the C locale of a bare machine the
# programs' Turkish captions and file names would reach the desktop as question marks.
if ! locale 2>/dev/null | grep -qi 'utf-\?8'; then export LC_ALL=C.UTF-8; fi
KOK=$PWD
B=$(realpath -m "${ZK_WINDOWS_DERLEME:-build/windows}")
BIN=$B/bin
DEN=$B/deneme
hatalar=0

bilgi() { echo "windows-test: $*"; }
hata() { echo "windows-test: HATA $*"; hatalar=$((hatalar + 1)); }
tamam() { echo "windows-test: tamam $*"; }
denetle() { # name command...
  local ad=$1; shift
  if "$@"; then tamam "$ad"; else hata "$ad"; fi
}

# ---- 1. the executables --------------------------------------------------------------------

if [ -z "${ZK_WINE_ICINDE:-}" ]; then
  for ad in ZELKA DORVIK TARSEL VELTO; do
    exe=$BIN/$ad.exe
    if [ ! -f "$exe" ]; then hata "$ad.exe yok"; continue; fi
    baslik=$(x86_64-w64-mingw32-objdump -p "$exe")
    grep -q 'Magic.*020b.*PE32+' <<<"$baslik" && grep -q 'Subsystem.*00000002.*Windows GUI' <<<"$baslik" \
      && tamam "$ad.exe 64 bit GUI" || hata "$ad.exe 64 bit GUI programı değil"
    # A release without symbols or debug sections (those of the static runtime alone are MBs).
    bolumler=$(x86_64-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /^\./ {print $2}' | tr '\n' ' ')
    if grep -q '\.debug' <<<"$bolumler" || x86_64-w64-mingw32-objdump -f "$exe" | grep -q 'HAS_SYMS'; then
      hata "$ad.exe ayıklanmamış: $bolumler"
    else
      tamam "$ad.exe ayıklanmış: sembolsüz, hata ayıklama bölümü yok ($(stat -c %s "$exe") bayt)"
    fi
    dlls=$(grep 'DLL Name' <<<"$baslik" | awk '{print tolower($3)}' | tr '\n' ' ')
    if grep -qE 'libstdc|libgcc|libwinpthread|webview2loader' <<<"$dlls"; then
      hata "$ad.exe yanında kütüphane ister: $dlls"
    else
      tamam "$ad.exe yalnız sistem kütüphaneleri: $dlls"
    fi
    anahtar=$(tr 'A-Z' 'a-z' <<<"$ad"); [ "$ad" = ZELKA ] && anahtar=zelka
    python3 - "$exe" "$B/gen/simge/$anahtar.ico" "$ad" <<'PY' || hatalar=$((hatalar + 1))
import struct, subprocess, sys
exe, ico, ad = sys.argv[1:4]
def kaynak(*a):
    return subprocess.run(["wrestool", "--raw", "-x", *a, exe], capture_output=True, check=True).stdout
bad = []
# Icon group 1: seven images, 16 to 256 pixels, 32-bit, the same pictures as the icon file.
grup = kaynak("-t", "14", "-n", "1")
_, tur, n = struct.unpack_from("<HHH", grup)
boyutlar = sorted((grup[6 + 14 * i] or 256) for i in range(n))
bitler = {struct.unpack_from("<H", grup, 6 + 14 * i + 6)[0] for i in range(n)}
if boyutlar != [16, 24, 32, 48, 64, 128, 256] or bitler != {32}:
    bad.append(f"simge grubu 1: {boyutlar} {bitler}")
with open(ico, "rb") as f:
    d = f.read()
_, _, m = struct.unpack_from("<HHH", d)
dosyadakiler = sorted(d[o:o + l] for l, o in (struct.unpack_from("<II", d, 6 + 16 * i + 8) for i in range(m)))
icindekiler = sorted(kaynak("-t", "3", "-n", str(struct.unpack_from("<H", grup, 6 + 14 * i + 12)[0])) for i in range(n))
if dosyadakiler != icindekiler:
    bad.append("simge grubu " + ico.split("/")[-1] + " dosyasındaki resimler değil")
# Manifest.
man = kaynak("-t", "24", "-n", "1").decode("utf-8")
for parca in ['level="asInvoker"', 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"',
              '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}', '>PerMonitorV2<', '>true/pm<', '<activeCodePage', '>UTF-8<',
              '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>']:
    if parca not in man:
        bad.append("manifestte yok: " + parca)
# Version block: 1.1.0.0 in the fixed part, "1.1.0" and the vendor in the texts.
sur = kaynak("-t", "16", "-n", "1")
i = sur.find(struct.pack("<I", 0xFEEF04BD))
if i < 0 or struct.unpack_from("<4I", sur, i + 8) != (0x00010001, 0, 0x00010001, 0):
    bad.append("sürüm bloğu 1.1.0.0 değil")
metin = sur.decode("utf-16-le", "replace")
for anahtar, deger in [("FileVersion", "1.1.0"), ("ProductVersion", "1.1.0"), ("CompanyName", "ZELKA"),
                       ("OriginalFilename", ad + ".exe")]:
    j = metin.find(anahtar + "\0")
    if j < 0 or metin[j + len(anahtar):].lstrip("\0").split("\0")[0] != deger:
        bad.append(f"sürüm bloğunda {anahtar} {deger} değil")
# Every resource in Turkish (041F = 1055), like the version block's texts.
diller = [l for l in subprocess.run(["wrestool", "-l", exe], capture_output=True, text=True, check=True).stdout.splitlines() if l]
if not diller or any("--language=1055 " not in l + " " for l in diller):
    bad.append("kaynaklar Türkçe (041F) değil: " + "; ".join(diller))
for b in bad:
    print(f"windows-test: HATA {ad}.exe {b}")
if not bad:
    print(f"windows-test: tamam {ad}.exe simge grubu, manifest, sürüm bloğu")
sys.exit(1 if bad else 0)
PY
  done
  grep -a -q 'DORVIK Büro' <(wrestool --raw -x -t 16 "$BIN/DORVIK.exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null) \
    && tamam "DORVIK.exe sürüm bloğunda görünen adı" || hata "DORVIK.exe sürüm bloğunda görünen adı yok"

  # The distributable: the executables as built, the loader library exactly when the build
  # carries one, and the read-me; without the loader the package says so in its name and
  # its read-me says where the file comes from.
  yukleyici=$(grep -s '^ZELKA_WEBVIEW2_LOADER:' "$B/CMakeCache.txt" | cut -d= -f2-)
  paket=ZELKA-1.1.0-win64; [ -n "$yukleyici" ] || paket=$paket-yukleyicisiz
  python3 - "$B/$paket.zip" "$BIN" "$yukleyici" "$paket" <<'PY' || hatalar=$((hatalar + 1))
import os, sys, zipfile
zipyolu, bin_, yukleyici, paket = sys.argv[1:5]
bad = []
try:
    z = zipfile.ZipFile(zipyolu)
except Exception as e:
    print(f"windows-test: HATA dağıtım: {zipyolu}: {e}")
    sys.exit(1)
ad = paket + "/"
beklenen = {ad + f for f in ["ZELKA.exe", "DORVIK.exe", "TARSEL.exe", "VELTO.exe", "BENIOKU.txt"]}
if yukleyici:
    beklenen.add(ad + "WebView2Loader.dll")
dosyalar = {i.filename for i in z.infolist() if not i.is_dir()}
if dosyalar != beklenen:
    bad.append(f"içerik {sorted(dosyalar)}")
for exe in ["ZELKA.exe", "DORVIK.exe", "TARSEL.exe", "VELTO.exe"]:
    if ad + exe in dosyalar and z.read(ad + exe) != open(os.path.join(bin_, exe), "rb").read():
        bad.append(exe + " derlenenle aynı değil")
if yukleyici and ad + "WebView2Loader.dll" in dosyalar and z.read(ad + "WebView2Loader.dll") != open(yukleyici, "rb").read():
    bad.append("WebView2Loader.dll ayardaki dosya değil")
benioku = z.read(ad + "BENIOKU.txt").decode("utf-8") if ad + "BENIOKU.txt" in dosyalar else ""
parcalar = ["ZELKA.exe", "DORVIK.exe", "TARSEL.exe", "VELTO.exe", "yönetici izni", "\r\n", "WebView2Loader.dll"]
if not yukleyici:
    parcalar += ["BU PAKETTE YOK", "https://www.nuget.org/packages/Microsoft.Web.WebView2",
                 "build\\native\\x64\\WebView2Loader.dll", "programların yanına kopyalayın"]
for parca in parcalar:
    if parca not in benioku:
        bad.append("BENIOKU.txt içinde yok: " + repr(parca))
eski = os.path.join(os.path.dirname(zipyolu), "ZELKA-1.1.0-win64" + ("-yukleyicisiz" if yukleyici else "") + ".zip")
if os.path.exists(eski):
    bad.append("öteki türün paketi de duruyor: " + os.path.basename(eski))
for b in bad:
    print("windows-test: HATA dağıtım " + b)
if not bad:
    print(f"windows-test: tamam dağıtım {zipyolu.split('/')[-1]}: {len(dosyalar)} dosya")
sys.exit(1 if bad else 0)
PY
  # The package's last line names it for what it is.
  if [ -n "$yukleyici" ]; then
    denetle "make windows son satırı paketi adlandırır" grep -q "^Windows package: build/windows/$paket.zip (with WebView2Loader.dll" "$B/dagitim.txt"
  else
    denetle "make windows son satırı paketin yükleyicisiz olduğunu söyler" \
      grep -q "^Windows package: build/windows/$paket.zip WITHOUT WebView2Loader.dll: " "$B/dagitim.txt"
  fi

  # The loader file the build is given is checked before anything is built: a scratch
  # configure with the wrong kinds fails and says why, with the right one it goes on and
  # names the package without the suffix. Nothing is built or downloaded.
  gecici=$(mktemp -d /tmp/zk-yapilandirma.XXXXXX)
  for durum in "x86|$DEN/x86/WebView2Loader.dll|is not the x64 WebView2 loader: it is the 32-bit (x86) DLL" \
               "program|$DEN/powershell.exe|is not the x64 WebView2 loader: it is an executable program, not a DLL" \
               "metin|$KOK/README.md|is not the x64 WebView2 loader: it is not a Windows DLL" \
               "başka DLL|$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)|is not the x64 WebView2 loader: it does not export CreateCoreWebView2EnvironmentWithOptions" \
               "uygun|$DEN/WebView2Loader.dll|"; do
    IFS='|' read -r ad dosya beklenen <<<"$durum"
    cikti=$(cmake -S "$KOK" -B "$gecici" -DCMAKE_TOOLCHAIN_FILE="$KOK/cmake/mingw-w64.cmake" -DZELKA_PLATFORM=win32 \
              -DZELKA_TESTS=OFF -DCMAKE_BUILD_TYPE=Release -DZELKA_WEBVIEW2_LOADER="$dosya" 2>&1) && rc=0 || rc=$?
    cikti=$(tr '\n' ' ' <<<"$cikti" | tr -s ' ')  # CMake wraps its messages
    if [ -z "$beklenen" ]; then
      denetle "yapılandırma: uygun yükleyiciyle sürer, paket ZELKA-1.1.0-win64.zip" \
        bash -c "[ $rc -eq 0 ] && grep -q '^Windows package: .*/ZELKA-1.1.0-win64.zip (with WebView2Loader.dll' '$gecici/dagitim.txt'"
    else
      denetle "yapılandırma: $ad ZELKA_WEBVIEW2_LOADER olarak reddedilir ve nedeni söylenir" \
        bash -c "[ $rc -ne 0 ] && grep -qF -- \"\$1\" <<<\"\$2\" && grep -qF 'build/native/x64/WebView2Loader.dll' <<<\"\$2\"" _ "$beklenen" "$cikti"
    fi
  done
  rm -rf "$gecici"

  # ---- 2. under Wine ----------------------------------------------------------------------
  if ! command -v wine >/dev/null 2>&1; then
    bilgi "ATLANDI: Wine kurulamadı (scripts/deps-extra.txt: wine64, wine); Wine'da çalıştırma denenmedi"
    [ "$hatalar" -eq 0 ] || { bilgi "$hatalar hata"; exit 1; }
    exit 0
  fi
  ZK_WINE_ICINDE=1 ZK_YENI_EKRAN=1 ZK_EKRAN_BOYUTU=1366x768x24 bash scripts/ekran.sh bash "$0" || hatalar=$((hatalar + 1))
  ZK_WINE_ICINDE=dpi ZK_YENI_EKRAN=1 ZK_EKRAN_BOYUTU=3000x2000x24 bash scripts/ekran.sh bash "$0" || hatalar=$((hatalar + 1))
  if [ "$hatalar" -ne 0 ]; then bilgi "$hatalar hata"; exit 1; fi
  bilgi "hepsi geçti"
  exit 0
fi

# ---- inside the private display -----------------------------------------------------------

export WINEPREFIX=$B/wine-onek WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
GECICI=$(mktemp -d /tmp/zk-windows.XXXXXX)
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$GECICI"' EXIT
if [ ! -d "$WINEPREFIX/drive_c/windows" ]; then
  bilgi "Wine öneki hazırlanıyor ($WINEPREFIX, ilk seferde bir iki dakika)"
  timeout 300 wineboot -i >/dev/null 2>&1 || { hata "Wine öneki hazırlanamadı"; exit 1; }
fi
wineserver -p 120 >/dev/null 2>&1 || true
SURUCU=$WINEPREFIX/drive_c
KULLANICI=$SURUCU/users/$(id -un)
YEREL=$KULLANICI/AppData/Local
# The stand-in PowerShell where the program looks for Windows PowerShell.
mkdir -p "$SURUCU/windows/system32/WindowsPowerShell/v1.0"
cp "$DEN/powershell.exe" "$SURUCU/windows/system32/WindowsPowerShell/v1.0/powershell.exe"
# The system's URL handler ends in xdg-open (rundll32 url.dll -> winebrowser); record it.
mkdir -p "$GECICI/yol"
cat >"$GECICI/yol/xdg-open" <<EOS
#!/bin/sh
printf '%s\n' "\$@" >> "$GECICI/xdg-open.txt"
EOS
chmod +x "$GECICI/yol/xdg-open"
export PATH="$GECICI/yol:$PATH"
w() { winepath -w "$1" 2>/dev/null; }

temizle() {
  rm -rf "$YEREL/ZELKA" "$YEREL/Programs" "$SURUCU/zk-sil" "$GECICI"/*.txt
  export ZK_PS_KAYIT="$(w "$GECICI/ps.txt")" ZK_WV2_KAYIT="$(w "$GECICI/wv2.txt")"
  unset ZK_WV2_SURUM ZK_WV2_BETIK ZK_PS_CIKIS
}

pencereBekle() { # title regex, seconds -> window id
  local i id
  for i in $(seq $(($2 * 5))); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

kapat() { xdotool windowactivate --sync "$1" key Return >/dev/null 2>&1 || xdotool key --window "$1" Return; }

# Closes a message box and waits until it is gone; a key that a busy machine dropped is
# pressed again.
kapatBekle() {
  local i
  for i in $(seq 100); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    [ $((i % 15)) -eq 1 ] && { kapat "$1" || true; }
    sleep 0.2
  done
  return 1
}

# A taskbar at the top, so that workspace coordinates differ from the screen's: a window
# with a strut, and the window manager's work area starting below it.
# Wine takes the work area when its desktop process starts: a fresh start sees the new one.
wineYeniden() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  wineserver -p 120 >/dev/null 2>&1 || true
}
gorevCubugu() {
  local en
  en=$(xwininfo -root | awk '/Width:/ {print $2}')
  xmessage -geometry "${en}x40+0+0" -title zk-gorev-cubugu " " >/dev/null 2>&1 &
  GOREV=$!
  local id
  if id=$(pencereBekle '^zk-gorev-cubugu$' 10); then
    xprop -id "$id" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "0, 0, 40, 0"
    xprop -id "$id" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0, 0, 40, 0, 0, 0, 0, 0, 0, $((en - 1)), 0, 0"
    for _ in $(seq 50); do
      xprop -root _NET_WORKAREA | grep -q '= 0, 40,' && { wineYeniden; return 0; }
      sleep 0.1
    done
  fi
  bilgi "görev çubuğu kurulamadı"
}
gorevCubuguKaldir() {
  kill "$GOREV" 2>/dev/null || true
  wait "$GOREV" 2>/dev/null || true
  for _ in $(seq 50); do xprop -root _NET_WORKAREA | grep -q '= 0, 0,' && break; sleep 0.1; done
  wineYeniden
}

# ---- window sizes at 96 and 192 dpi (a display of its own, large enough for 192 dpi) --------
if [ "$ZK_WINE_ICINDE" = dpi ]; then
  en=$(xwininfo -root | awk '/Width:/ {print $2}'); boy=$(xwininfo -root | awk '/Height:/ {print $2}')
  for dpi in 96 192; do
    temizle
    timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    gorevCubugu  # and Wine started again, which reads the new dpi
    cp "$DEN/kabuk_deneme.exe" "$DEN/WebView2Loader.dll" "$GECICI/"
    cikti=$(cd "$GECICI" && timeout 60 wine kabuk_deneme.exe dpi "$dpi" 2>/dev/null) || true
    sed 's/^/windows-test: kabuk dpi '"$dpi"': /' <<<"$cikti" | grep -v ': TAMAM ' || true
    n=$(grep -c '^TAMAM ' <<<"$cikti" || true)
    if grep -q '^HATA' <<<"$cikti" || [ "$n" -eq 0 ]; then hata "kabuk dpi $dpi ($n denetim geçti)"; else tamam "kabuk dpi $dpi: $n denetim"; fi
    # The programs as shipped: the launcher (1080 x 720) and an application window (1440 x 900,
    # first shown maximised), each at least 900 x 600, in pixels at 96 dpi.
    mkdir -p "$GECICI/dpi" && cp "$BIN/ZELKA.exe" "$DEN/WebView2Loader.dll" "$GECICI/dpi/"
    printf 'bekle 300\ndurum\nkapat\n' >"$GECICI/betik.txt"
    export ZK_WV2_BETIK="$(w "$GECICI/betik.txt")"
    (cd "$GECICI/dpi" && timeout 60 wine ZELKA.exe 2>/dev/null) || true
    (cd "$GECICI/dpi" && timeout 60 wine ZELKA.exe --uygulama orben 2>/dev/null) || true
    python3 - "$GECICI/wv2.txt" "$dpi" "$en" "$boy" <<'PY' || hatalar=$((hatalar + 1))
import re, sys
kayit, dpi, en, boy = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
durum = [s for s in open(kayit, encoding="utf-8").read().splitlines() if s.startswith("durum ")]
olcek = lambda v: (v * dpi + 48) // 96
alan = (0, 40, en, boy)  # the work area below the taskbar
def ortada(w, h):
    return (alan[0] + (alan[2] - alan[0] - w) // 2, alan[1] + (alan[3] - alan[1] - h) // 2)
def dortgen(s, ad):
    return tuple(int(x) for x in re.search(ad + r"=(-?\d+),(-?\d+),(-?\d+),(-?\d+)", s).groups())
bad, ok = [], []
if len(durum) != 2:
    print(f"windows-test: HATA dpi {dpi}: {len(durum)} durum satırı")
    sys.exit(1)
bas, uyg = durum
w, h = olcek(1080), olcek(720)
x, y = ortada(w, h)
(ok if dortgen(bas, "dis") == (x, y, x + w, y + h) else bad).append(
    f"başlatıcı {w} x {h}, çalışma alanında ortada: {dortgen(bas, 'dis')}")
enaz = f"enaz={olcek(900)}x{olcek(600)} "
(ok if enaz in bas and enaz in uyg else bad).append(f"en küçük boyut {olcek(900)} x {olcek(600)}")
w, h = olcek(1440), olcek(900)
x, y = ortada(w, h)
# The normal rectangle of a placement: Windows gives workspace coordinates (from the work
# area's corner), Wine here the screen's; either names the same place.
normal = dortgen(uyg, "normal")
yerler = [(x, y, x + w, y + h), (x - alan[0], y - alan[1], x - alan[0] + w, y - alan[1] + h)]
(ok if " goster=3 " in uyg and normal in yerler else bad).append(
    f"uygulama penceresi büyütülmüş, normali {w} x {h} ortada: {normal}")
for a in ok:
    print(f"windows-test: tamam dpi {dpi}: {a}")
for a in bad:
    print(f"windows-test: HATA dpi {dpi}: {a}")
if bad:
    print("\n".join("    " + s for s in durum))
sys.exit(1 if bad else 0)
PY
    gorevCubuguKaldir
  done
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
  wineYeniden
  [ "$hatalar" -eq 0 ] || exit 1
  exit 0
fi

# -- the window shell, scenario by scenario (tests/windows/kabuk_deneme.cpp)
temizle
cp "$DEN/kabuk_deneme.exe" "$DEN/WebView2Loader.dll" "$GECICI/"

for s in pencere gosterim kuyruk kopru koken kilit krom yol surec arguman odak kapanis soru oturum tls hata; do
  ek=()
  [ "$s" = surec ] && ek=("$(w "$DEN/powershell.exe")")
  [ "$s" = tls ] && ek=("$(w "$DEN/zk_tls.dll")")
  [ "$s" = arguman ] && ek=("ç ş İ" 'a "b" c')
  [ "$s" = krom ] && gorevCubugu
  cikti=$(cd "$GECICI" && timeout 60 wine kabuk_deneme.exe "$s" "${ek[@]}" 2>"$GECICI/stderr.txt") || true
  [ "$s" = krom ] && gorevCubuguKaldir
  sed 's/^/windows-test: kabuk '"$s"': /' <<<"$cikti" | grep -v ': TAMAM ' || true
  n=$(grep -c '^TAMAM ' <<<"$cikti" || true)
  if grep -q '^HATA' <<<"$cikti" || [ "$n" -eq 0 ]; then hata "kabuk $s ($n denetim geçti)"; else tamam "kabuk $s: $n denetim"; fi
done
denetle "ortam hemen reddedilince \"Result: 80004005\"" grep -q ' Result: 80004005[[:space:]]*$' "$GECICI/stderr.txt"
mkdir -p "$GECICI/yukleyicisiz" && cp "$DEN/kabuk_deneme.exe" "$GECICI/yukleyicisiz/"
cikti=$(cd "$GECICI/yukleyicisiz" && timeout 60 wine kabuk_deneme.exe yukleyicisiz 2>"$GECICI/stderr.txt") || true
if grep -q '^HATA' <<<"$cikti" || ! grep -q '^TAMAM' <<<"$cikti"; then hata "yükleyicisiz: $cikti"; else tamam "kabuk yükleyicisiz"; fi
denetle "yükleyici yokken \"Error calling Webview2Loader: ...\"" \
  grep -q ' Error calling Webview2Loader: Unable to load WebView2Loader.dll from disk: .* -- or from memory: no loader image is built into this program[[:space:]]*$' "$GECICI/stderr.txt"
# Fatal start-up failures: the developer's line on standard error, exit status 1, and a
# Turkish message box whose remedy fits the code (the data folder, the runtime, the code).
KOK_TR='KUTU Program penceresi açılamadı'
for durum in "ZK_WV2_ORTAM_SONUC=80070005|Creating environment failed with 80070005|${KOK_TR}: Windows, tarayıcı verilerinin tutulduğu klasöre erişimi reddetti\.\\\\n\\\\nC:\\\\zk\\\\veri\\\\wv2\\\\n\\\\nBu klasörün .* yeniden açın\." \
             "ZK_WV2_ORTAM_SONUC=80070002|Creating environment failed with 80070002|${KOK_TR}\. Microsoft Edge WebView2 çalışma zamanı gerekli:\\\\nhttps://go\.microsoft\.com/fwlink/p/\?LinkId=2124703\\\\n\\\\n.*yeniden kurun\." \
             "ZK_WV2_DENETLEYICI_SONUC=80004004|Creating controller failed with 80004004|${KOK_TR}: Microsoft Edge WebView2 çalışma zamanı başlatılamadı\..*Ayrıntı: tarayıcı denetimi oluşturulamadı, hata kodu 0x80004004\."; do
  IFS='|' read -r degisken teshisSatiri kutu <<<"$durum"
  cikti=$(cd "$GECICI" && env "$degisken" timeout 60 wine kabuk_deneme.exe olumcul 2>"$GECICI/stderr.txt") && rc=0 || rc=$?
  denetle "ölümcül: $teshisSatiri (çıkış 1)" bash -c "[ $rc -eq 1 ] && grep -q ' $teshisSatiri[[:space:]]*\$' '$GECICI/stderr.txt'"
  denetle "ölümcül: ${degisken#*=} ileti kutusunda Türkçe ve çaresiyle" grep -qxE "$kutu"$'\r?' <<<"$cikti"
  grep -qxE "$kutu"$'\r?' <<<"$cikti" || sed 's/^/windows-test:     /' <<<"$cikti"
done

# The shortcut the surec scenario saved, read here by a reader of the link format of its own:
# the taskbar identity sits in the property store block, and the rest of the link is intact.
lnk=$(find "$SURUCU" -ipath '*/users/o'"'"'neill/desktop/dorvik büro.lnk' 2>/dev/null | head -1)
denetle "kısayolda System.AppUserModel.ID ZELKA.dorvik" python3 - "$lnk" <<'PY'
import struct, sys
d = open(sys.argv[1], "rb").read()
assert struct.unpack_from("<I", d, 0)[0] == 0x4C
bayrak = struct.unpack_from("<I", d, 0x14)[0]
i = 0x4C
if bayrak & 1:
    i += 2 + struct.unpack_from("<H", d, i)[0]
if bayrak & 2:
    i += struct.unpack_from("<I", d, i)[0]
for b in (4, 8, 0x10, 0x20, 0x40):
    if bayrak & b:
        i += 2 + struct.unpack_from("<H", d, i)[0] * (2 if bayrak & 0x80 else 1)
kimlikler = []
while True:
    n = struct.unpack_from("<I", d, i)[0]
    if n < 4:
        break
    if struct.unpack_from("<I", d, i + 4)[0] == 0xA0000009:
        j = i + 8
        while struct.unpack_from("<I", d, j)[0]:
            m = struct.unpack_from("<I", d, j)[0]
            if d[j + 8:j + 24] == bytes.fromhex("55284C9F799F394BA8D0E1D42DE1D5F3"):
                k = j + 24
                while struct.unpack_from("<I", d, k)[0]:
                    uz, no = struct.unpack_from("<II", d, k)
                    if no == 5 and struct.unpack_from("<H", d, k + 9)[0] == 0x1F:
                        say = struct.unpack_from("<I", d, k + 13)[0]
                        kimlikler.append(d[k + 17:k + 17 + 2 * (say - 1)].decode("utf-16-le"))
                    k += uz
            j += m
    i += n
sys.exit(0 if kimlikler == ["ZELKA.dorvik"] else 1)
PY

# The removal started by the surec scenario waits for that process to end, then runs.
for _ in $(seq 50); do [ -e "$SURUCU/zk-sil/bir iki ğüş" ] || break; sleep 0.2; done
denetle "gecikmeliSil süreç bitince klasörü siler" test ! -e "$SURUCU/zk-sil/bir iki ğüş"
for _ in $(seq 50); do [ -e "$SURUCU/zk-sil/kalmali/ZELKA.exe" ] || break; sleep 0.2; done
denetle "gecikmeliSil verilmeyen dosyaya ve onu tutan klasöre dokunmaz" \
  test -e "$SURUCU/zk-sil/kalmali/alt-dosya.txt" -a ! -e "$SURUCU/zk-sil/kalmali/ZELKA.exe" -a ! -e "$SURUCU/zk-sil/kalmali/simge"

# -- the same removal on a computer whose cmd expands "!NAME!" (delayed expansion turned on in
#    its registry): a stand-in takes cmd's place for this run alone, records how it was
#    started and hands everything on to the real one with delayed expansion on. Files are
#    replaced by new ones (rm, then cp), never written over, as a running program maps its file.
SISTEM32=$SURUCU/windows/system32
cp "$SISTEM32/cmd.exe" "$GECICI/cmd-gercek.exe"
rm -f "$SISTEM32/cmd.exe" && cp "$DEN/cmd/cmd.exe" "$SISTEM32/cmd.exe"
export ZK_CMD_KAYIT="$(w "$GECICI/cmd.txt")" ZK_CMD_GERCEK="$(w "$GECICI/cmd-gercek.exe")"
cikti=$(cd "$GECICI" && WINEDLLOVERRIDES="$WINEDLLOVERRIDES;cmd.exe=n" timeout 60 wine kabuk_deneme.exe cmd 2>&1) || true
grep -q '^HATA' <<<"$cikti" && hata "kabuk cmd: $cikti"
for _ in $(seq 50); do [ -e "$SURUCU/zk-sil/x!ZK_KURBAN!y" ] || break; sleep 0.2; done
rm -f "$SISTEM32/cmd.exe" && cp "$GECICI/cmd-gercek.exe" "$SISTEM32/cmd.exe"
denetle "gecikmeliSil: cmd /D /V:OFF /C ile (AutoRun yok, gecikmeli genişletme kapalı)" \
  grep -qF ' /D /V:OFF /C set /p _= & ping 127.0.0.1 -n 3 > nul & del /F /Q "C:\zk-sil\x!ZK_KURBAN!y\alt\dosya.txt" & rmdir "C:\zk-sil\x!ZK_KURBAN!y\alt" & rmdir "C:\zk-sil\x!ZK_KURBAN!y"' "$GECICI/cmd.txt"
denetle "gecikmeliSil: adında ! olan klasör silinir" test ! -e "$SURUCU/zk-sil/x!ZK_KURBAN!y"
denetle "gecikmeliSil: !DEĞİŞKEN! açılımının adlandırdığı klasör kalır" test -e "$SURUCU/zk-sil/xKURBANy/alt/dosya.txt"

# -- the loader built into the executable: mapped from memory when no library is on disk
temizle
mkdir -p "$GECICI/gomulu" && cp "$DEN/gomulu/ZELKA.exe" "$GECICI/gomulu/"
printf 'bekle 300\nkapat\n' >"$GECICI/betik.txt"
export ZK_WV2_BETIK="$(w "$GECICI/betik.txt")"
(cd "$GECICI/gomulu" && timeout 60 wine ZELKA.exe --uygulama orben 2>"$GECICI/stderr.txt") && rc=0 || rc=$?
denetle "bellekteki yükleyici: pencere açıldı ve kapandı (çıkış 0)" test "$rc" -eq 0
denetle "bellekteki yükleyici: sürüm sorusu bellekteki kopyaya" \
  grep -q '^GetAvailableCoreWebView2BrowserVersionString .* modul=bellek$' "$GECICI/wv2.txt"
denetle "bellekteki yükleyici: ortam oradan kuruldu" \
  grep -q '^CreateCoreWebView2EnvironmentWithOptions klasor=(null) veri=.*\\wv2 secenek=null daire=sta ' "$GECICI/wv2.txt"
denetle "bellekteki yükleyici: sayfaya gidildi" grep -q '^WebView.Navigate https\?://orben\.' "$GECICI/wv2.txt"
# The same executable with the library beside it: the disk copy is taken, the image left alone.
rm -f "$GECICI/wv2.txt"
cp "$DEN/WebView2Loader.dll" "$GECICI/gomulu/"
(cd "$GECICI/gomulu" && timeout 60 wine ZELKA.exe --uygulama orben 2>"$GECICI/stderr.txt") || true
denetle "yanındaki WebView2Loader.dll bellektekinden önce gelir" \
  bash -c "grep -q '^GetAvailableCoreWebView2BrowserVersionString .* modul=.*\\\\gomulu\\\\WebView2Loader.dll\$' '$GECICI/wv2.txt' && ! grep -q 'modul=bellek' '$GECICI/wv2.txt'"

# -- the runtime really missing: the runtime message, then the download page
temizle
mkdir -p "$GECICI/gomulu2" && cp "$DEN/gomulu/ZELKA.exe" "$GECICI/gomulu2/"
(cd "$GECICI/gomulu2" && ZK_WV2_SURUM=yok timeout 60 wine ZELKA.exe >/dev/null 2>&1) &
surec=$!
if k=$(pencereBekle 'ZELKA Masaüstü' 30); then
  tamam "çalışma zamanı yok: \"ZELKA Masaüstü\" iletisi"
  denetle "ileti açıkken adres açılmaz" test ! -s "$GECICI/xdg-open.txt"
  kapatBekle "$k" || true
  for _ in $(seq 150); do [ -s "$GECICI/xdg-open.txt" ] && break; sleep 0.2; done
  denetle "ileti kapanınca indirme adresi URL işleyicisine" \
    grep -qx 'https://go.microsoft.com/fwlink/p/?LinkId=2124703' "$GECICI/xdg-open.txt"
else
  hata "çalışma zamanı iletisi çıkmadı"
fi
wait $surec || true

# -- no loader at all (a downloaded DORVIK.exe alone), or a damaged image: the program's own
#    file is missing, which no download page brings back; the message says where it comes
#    from. A file of that name of the wrong kind beside it (the SDK's x86 copy, another DLL)
#    is said to be of the wrong kind, not missing. The box is read as the user sees it.
KAYNAK_TR="\\n\\nBu dosya Microsoft'un WebView2 SDK'sındadır: NuGet paketi Microsoft.Web.WebView2, içindeki build\\native\\x64\\WebView2Loader.dll dosyası (BENIOKU.txt adım adım anlatır)."
YOK_TR="KUTU Programın kendi dosyası WebView2Loader.dll bulunamadı.$KAYNAK_TR"
YANLIS_TR="KUTU Programın yanındaki WebView2Loader.dll dosyası yanlış türde:"
for durum in "indirilen|$BIN/DORVIK.exe|DORVIK.exe|-|$YOK_TR|LoadLibrary WebView2Loader.dll: .*|no loader image is built into this program" \
             "bozuk|$DEN/bozuk/ZELKA.exe|ZELKA.exe|-|$YOK_TR|LoadLibrary WebView2Loader.dll: .*|section .text lies beyond the end of the file" \
             "x86|$BIN/DORVIK.exe|DORVIK.exe|$DEN/x86/WebView2Loader.dll|$YANLIS_TR 32 bit (x86) kopyası; bu program 64 bit (x64) kopyasıyla çalışır.$KAYNAK_TR|LoadLibrary WebView2Loader.dll: .*|no loader image is built into this program" \
             "başka DLL|$BIN/DORVIK.exe|DORVIK.exe|$SURUCU/windows/system32/version.dll|$YANLIS_TR Microsoft'un WebView2 yükleyicisi değil (CreateCoreWebView2EnvironmentWithOptions işlevi yok).$KAYNAK_TR|.*|no loader image is built into this program"; do
  IFS='|' read -r ad kaynak exe dll kutu disk neden <<<"$durum"
  temizle
  klasor="$GECICI/${ad// /-}"
  mkdir -p "$klasor" && cp "$kaynak" "$klasor/"
  [ "$dll" = - ] || cp "$dll" "$klasor/WebView2Loader.dll"
  (cd "$klasor" && timeout 60 wine "$exe" 2>"$GECICI/stderr-${ad// /-}.txt") &
  surec=$!
  if cikti=$(timeout 60 wine "$DEN/kutu_oku.exe" 'ZELKA Masaüstü' 30 2>/dev/null); then
    wait $surec && rc=0 || rc=$?
    if [ "$dll" = - ]; then
      denetle "$ad: yükleyici yok iletisi, çıkış 0" test "$rc" -eq 0
      denetle "$ad: ileti dosyanın nereden geldiğini söyler" grep -qF "$kutu" <<<"$cikti"
    else
      denetle "$ad: yanlış türde dosya iletisi, çıkış 0" bash -c "[ $rc -eq 0 ] && grep -qF \"\$1\" <<<\"\$2\"" _ "$kutu" "$cikti"
    fi
    [ "$dll" = - ] || grep -qF "$kutu" <<<"$cikti" || sed 's/^/windows-test:     /' <<<"$cikti"
    denetle "$ad: indirme adresi açılmaz" test ! -s "$GECICI/xdg-open.txt"
    denetle "$ad: \"Unable to load WebView2Loader.dll from disk: ... -- or from memory: $neden\"" \
      grep -q " Unable to load WebView2Loader.dll from disk: $disk -- or from memory: $neden[[:space:]]*\$" "$GECICI/stderr-${ad// /-}.txt"
  else
    hata "$ad: ileti çıkmadı"
    wait $surec || true
  fi
done

# -- the SDK's x86 copy beside a program that carries the loader: the copy in memory serves
temizle
mkdir -p "$GECICI/gomulu-x86" && cp "$DEN/gomulu/ZELKA.exe" "$GECICI/gomulu-x86/" && cp "$DEN/x86/WebView2Loader.dll" "$GECICI/gomulu-x86/"
printf 'bekle 300\nkapat\n' >"$GECICI/betik.txt"
(cd "$GECICI/gomulu-x86" && ZK_WV2_BETIK="$(w "$GECICI/betik.txt")" timeout 60 wine ZELKA.exe --uygulama orben 2>"$GECICI/stderr.txt") && rc=0 || rc=$?
denetle "yanında x86 kopyası olan program bellekteki yükleyiciyle açılır" \
  bash -c "[ $rc -eq 0 ] && grep -q '^GetAvailableCoreWebView2BrowserVersionString .* modul=bellek\$' '$GECICI/wv2.txt'"

# -- --kaldir without a runtime: the message, and nothing removed
temizle
KURULU=$YEREL/Programs/ZELKA-dorvik
mkdir -p "$KURULU" && cp "$BIN/DORVIK.exe" "$KURULU/"
(timeout 60 wine "$KURULU/DORVIK.exe" --kaldir >/dev/null 2>&1) &
surec=$!
if k=$(pencereBekle 'ZELKA Masaüstü' 30); then kapat "$k"; else hata "--kaldir: çalışma zamanı iletisi çıkmadı"; fi
wait $surec || true
sleep 3
denetle "çalışma zamanı yokken --kaldir hiçbir şey silmez" test -f "$KURULU/DORVIK.exe"
denetle "çalışma zamanı yokken PowerShell çalışmaz" test ! -e "$GECICI/ps.txt"

# -- a web application window against the stand-in, driven by page messages
temizle
mkdir -p "$GECICI/uyg" && cp "$BIN/ZELKA.exe" "$DEN/WebView2Loader.dll" "$GECICI/uyg/"
cat >"$GECICI/betik.txt" <<'EOS'
bekle 400
durum
mesaj {"id":1,"method":"zkBaslik","params":["Faturalar"]}
bekle 300
durum
mesaj {"id":2,"method":"zkTamEkran","params":[]}
bekle 400
durum
mesaj {"id":3,"method":"orbenTamEkranMi","params":[]}
mesaj {"id":4,"method":"zkTamEkran","params":[]}
bekle 400
durum
mesaj {"id":5,"method":"orbenSurum","params":[]}
mesaj {"id":6,"method":"zkDisAc","params":["https://ornek.com.tr/fatura?no=1"]}
izin 6
adres https://yabanci.example/giris
mesaj {"id":7,"method":"zkBaslik","params":["Yabancı"]}
mesaj {"id":8,"method":"zkDisAc","params":["https://yabanci.example/kotu"]}
izin 6
bekle 400
durum
bekle 3600
kapat
EOS
export ZK_WV2_BETIK="$(w "$GECICI/betik.txt")"
(cd "$GECICI/uyg" && timeout 60 wine ZELKA.exe --uygulama orben 2>"$GECICI/stderr.txt") && rc=0 || rc=$?
denetle "uygulama penceresi kapanınca çıkış 0" test "$rc" -eq 0
python3 - "$GECICI/wv2.txt" "$YEREL/ZELKA/Veri/pencere-orben.json" "$GECICI/xdg-open.txt" "$GECICI/stderr.txt" <<'PY' || hatalar=$((hatalar + 1))
import json, re, sys
kayit = open(sys.argv[1], encoding="utf-8").read().splitlines()
bad, ok = [], []
def d(kosul, ad):
    (ok if kosul else bad).append(ad)
def satir(on):
    return [s for s in kayit if s.startswith(on)]
ortam = satir("CreateCoreWebView2EnvironmentWithOptions")
d(len(ortam) == 1 and re.search(r"klasor=\(null\) veri=C:\\users\\[^\\]+\\AppData\\Local\\ZELKA\\Veri\\wv2 secenek=null daire=sta "
                                r"arkaplan=FF0B1120 argumanlar=--disable-features=msSmartScreenProtection "
                                r"--autoplay-policy=no-user-gesture-required$", ortam[0] if ortam else ""),
  "ortam: profil klasörü, STA, iki ortam değişkeni")
d(satir("WebView.Navigate ") and re.match(r"WebView.Navigate https?://orben\.", satir("WebView.Navigate ")[0]), "adrese gidildi")
ayar = [s[13:] for s in satir("Settings.put_")]
d(ayar == ["AreDefaultContextMenusEnabled 1", "AreDevToolsEnabled 0", "IsStatusBarEnabled 0", "IsZoomControlEnabled 0",
           "AreBrowserAcceleratorKeysEnabled 0", "IsSwipeNavigationEnabled 0"], "ayarlar ve 99'dan yeni sürümde tam kilit")
d(not satir("beklenmeyen"), "beklenmeyen COM yuvası yok")
durum = satir("durum ")
def alan(s, ad):
    m = re.search(ad + r"=(\S+)", s)
    return m.group(1) if m else ""
if len(durum) == 5:
    d(alan(durum[0], "goster") == "3" and durum[0].endswith("baslik=ORBEN"), "ilk açılış büyütülmüş, başlık ORBEN")
    d(durum[1].endswith("baslik=Faturalar — ORBEN"), "zkBaslik: \"Faturalar — ORBEN\"")
    d(int(alan(durum[2], "stil"), 16) & 0x00CF0000 == 0 and alan(durum[2], "dis") == alan(durum[2], "ekran"),
      "zkTamEkran: çerçevesiz, bütün monitör")
    d(int(alan(durum[3], "stil"), 16) & 0x00CF0000 == 0x00CF0000 and alan(durum[3], "goster") == "3",
      "ikinci zkTamEkran: çerçeve geri, yine büyütülmüş")
    d(durum[4].endswith("baslik=yabanci.example — ORBEN"),
      "yabancı sayfa başlığı değiştiremez: başlık onun konağını adlandırır")
else:
    bad.append(f"{len(durum)} durum satırı")
yanit = [s[len("WebView.ExecuteScript "):] for s in satir("WebView.ExecuteScript ")]
beklenen = [f"window._rpc[{i}].resolve({v}); window._rpc[{i}] = undefined"
            for i, v in [(1, "null"), (2, "true"), (3, "true"), (4, "false"), (5, '"ZELKA Masaüstü 1.1.0"'), (6, "null")]]
d(yanit == beklenen, "bağlamaların yanıtları sırayla")
d(satir("PermissionRequestedEventArgs.put_State") == ["PermissionRequestedEventArgs.put_State 1",
                                                      "PermissionRequestedEventArgs.put_State 0"],
  "pano okuma izni kendi sayfasına sorusuz, yabancı sayfada çalışma zamanının sorusuna kalır")
d(len(satir("WebView.PostWebMessageAsString ")) == 8, "her mesaj sayfaya geri gönderilir, yanıtlanmayan da")
hatalar = open(sys.argv[4], encoding="utf-8", errors="replace").read()
d(hatalar.count("invalid RPC message: not from a top-level document of the window's own origins "
                "(https://yabanci.example)") == 2, "yabancı sayfanın iki mesajı tanılamayla düşer")
try:
    yer = json.loads(open(sys.argv[2]).read())
    d(len(yer) == 5 and yer[0] == 3 and all(isinstance(x, int) for x in yer), "yerleşim dosyası büyütülmüş olarak yazıldı")
except Exception as e:
    bad.append(f"yerleşim dosyası: {e}")
try:
    d(open(sys.argv[3]).read().split("\n")[:2] == ["https://ornek.com.tr/fatura?no=1", ""],
      "zkDisAc adresi varsayılan işleyiciye; yabancı sayfanınki hiç")
except Exception as e:
    bad.append(f"zkDisAc: {e}")
for a in ok:
    print("windows-test: tamam uygulama " + a)
for a in bad:
    print("windows-test: HATA uygulama " + a)
if bad:
    print("\n".join("    " + s for s in kayit[-40:]))
sys.exit(1 if bad else 0)
PY

# -- the same window again: placement restored; an older runtime gets no full lock-down
rm -f "$GECICI/wv2.txt"
printf '[1,120,40,1020,640]' >"$YEREL/ZELKA/Veri/pencere-orben.json"
# Then moved and put in full screen, and closed long before the watcher's first look: the
# place it was moved to is kept.
cat >"$GECICI/betik.txt" <<'EOS'
bekle 400
durum
tasi 200 100 1000 650
mesaj {"id":1,"method":"zkTamEkran","params":[]}
bekle 300
kapat
EOS
export ZK_WV2_SURUM=99.0.1150.36
(cd "$GECICI/uyg" && timeout 60 wine ZELKA.exe --UYGULAMA ORBEN 2>>"$GECICI/stderr.txt") || true
denetle "kayıtlı yerleşim geri yüklendi (normal, 120,40 900x600)" \
  grep -q '^durum .* dis=120,40,1020,640 .* goster=1 ' "$GECICI/wv2.txt"
denetle "taşınıp tam ekrandan hemen kapanan pencerenin yeni yeri kaldı" \
  test "$(cat "$YEREL/ZELKA/Veri/pencere-orben.json")" = '[1,200,100,1200,750]'
denetle "99 sürümünde hızlandırıcı tuşlar ve kaydırma ayarına dokunulmaz" \
  bash -c "! grep -qE 'AreBrowserAcceleratorKeysEnabled|IsSwipeNavigationEnabled|Settings3|Settings6' '$GECICI/wv2.txt'"

# -- the kiosk: full screen by itself, queued onto the window's thread from another thread
temizle
KURULU=$YEREL/Programs/ZELKA-velto
mkdir -p "$KURULU" && cp "$BIN/VELTO.exe" "$DEN/WebView2Loader.dll" "$KURULU/"
printf 'bekle 2500\ndurum\nkapat\n' >"$GECICI/betik.txt"
export ZK_WV2_BETIK="$(w "$GECICI/betik.txt")"
(timeout 60 wine "$KURULU/VELTO.exe" 2>>"$GECICI/stderr.txt") || true
denetle "VELTO yerel sayfasını yükledi" grep -q '^WebView.NavigateToString ' "$GECICI/wv2.txt"
denetle "VELTO kendiliğinden tam ekran (başka iş parçacığından kuyruğa)" python3 - "$GECICI/wv2.txt" <<'PY'
import re, sys
d = [s for s in open(sys.argv[1], encoding="utf-8").read().splitlines() if s.startswith("durum ")]
alan = lambda s, a: re.search(a + r"=(\S+)", s).group(1)
sys.exit(0 if d and int(alan(d[-1], "stil"), 16) & 0x00CF0000 == 0 and alan(d[-1], "dis") == alan(d[-1], "ekran")
         and d[-1].endswith("baslik=VELTO Kiosk") else 1)
PY

# -- removal of an installed edition: the entry's script, and the folder only after the process
temizle
KURULU=$YEREL/Programs/ZELKA-dorvik
mkdir -p "$KURULU" && cp "$BIN/DORVIK.exe" "$DEN/WebView2Loader.dll" "$KURULU/"
(timeout 90 wine "$KURULU/DORVIK.exe" --kaldir >/dev/null 2>&1) &
surec=$!
if k=$(pencereBekle 'DORVIK Büro' 30); then
  sleep 3
  denetle "kaldırma iletisi açıkken program klasörü durur" test -f "$KURULU/DORVIK.exe"
  denetle "kaldırma kaydını silen betik PowerShell'e" \
    grep -qxF "arg Remove-Item 'HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZELKA-dorvik' -Recurse -Force -ErrorAction SilentlyContinue" "$GECICI/ps.txt"
  kapat "$k"
  wait $surec || true
  for _ in $(seq 75); do [ -e "$KURULU" ] || break; sleep 0.2; done
  denetle "program bitince klasörü silindi" test ! -e "$KURULU"
else
  hata "kaldırma iletisi çıkmadı"
  wait $surec || true
fi

if [ "$hatalar" -ne 0 ]; then
  import -window root "$B/windows-test-ekran.png" 2>/dev/null || true
  [ -s "$GECICI/stderr.txt" ] && sed 's/^/windows-test: stderr: /' "$GECICI/stderr.txt" | tail -20
  exit 1
fi
exit 0
