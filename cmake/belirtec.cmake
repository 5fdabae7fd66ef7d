# Copies an embedded text, replacing the build-time tokens %%NAME%% by their settings.
# Usage: cmake -DGIRDI=... -DCIKTI=... -DVENDOR=... -DPIN=... -DYENILEME=... -P belirtec.cmake
file(READ "${GIRDI}" metin)
string(REPLACE "%%ZELKA_VENDOR_DOMAIN%%" "${VENDOR}" metin "${metin}")
string(REPLACE "%%ZELKA_KIOSK_PIN%%" "${PIN}" metin "${metin}")
string(REPLACE "%%ZELKA_KIOSK_YENILEME%%" "${YENILEME}" metin "${metin}")
file(WRITE "${CIKTI}.tmp" "${metin}")
file(COPY_FILE "${CIKTI}.tmp" "${CIKTI}" ONLY_IF_DIFFERENT)
file(REMOVE "${CIKTI}.tmp")
