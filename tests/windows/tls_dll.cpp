// A DLL whose data lives in native thread-local storage (its .tls section), read and written
// the way compiled code of such a DLL reaches it: the thread's TLS array at this DLL's
// index, plus the variable's offset in the template. The same file is loaded from disk by
// the system and mapped from memory by the program, and both must give every thread the
// initial values.
#include <windows.h>

#include <cstdint>

extern "C" ULONG _tls_index;                     // this DLL's index, written by whoever loads it
extern "C" const IMAGE_TLS_DIRECTORY _tls_used;  // its TLS directory (and template)

namespace {

__attribute__((section(".tls$ZKB"), used)) int32_t sayac = 0x5A4B1234;
__attribute__((section(".tls$ZKB"), used)) char metin[8] = "ZELKA";

uint8_t* blok() {
    void** dizi;
    __asm__("movq %%gs:0x58, %0" : "=r"(dizi));
    return static_cast<uint8_t*>(dizi[_tls_index]);
}

template <class T>
T* bu(T& sablondaki) {
    const auto bas = static_cast<uintptr_t>(_tls_used.StartAddressOfRawData);
    return reinterpret_cast<T*>(blok() + (reinterpret_cast<uintptr_t>(&sablondaki) - bas));
}

}  // namespace

extern "C" {

// The calling thread's counter. Its text is checked too, so that a template copied only in
// part shows: -1 when the text is not the initial one while the counter is not 0.
__declspec(dllexport) int32_t ZkTlsOku() {
    if (lstrcmpA(*bu(metin), "ZELKA") != 0) return *bu(sayac) == 0 ? 0 : -1;
    return *bu(sayac);
}

__declspec(dllexport) void ZkTlsYaz(int32_t v) { *bu(sayac) = v; }

}  // extern "C"
