// Durable writes on Windows: a file's or a folder's changes pushed to the disk.
#include <windows.h>

#include "platform/platform.hpp"
#include "platform/win32/win32_ortak.hpp"

namespace zelka::platform {

Sonuc<void> dosyaKalici(const fs::path& dosya);
Sonuc<void> klasorKalici(const fs::path& klasor);

Sonuc<void> dosyaKalici(const fs::path& dosya) {
    HANDLE h =
        CreateFileW(dosya.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return hata(win32::sistemMetni(GetLastError()));
    const BOOL ok = FlushFileBuffers(h);
    const DWORD kod = GetLastError();
    CloseHandle(h);
    if (!ok) return hata(win32::sistemMetni(kod));
    return {};
}

Sonuc<void> klasorKalici(const fs::path& klasor) {
    // NTFS writes a rename into its journal before the call returns; flushing the folder
    // itself needs write access that an ordinary user may lack, so a refusal is no failure.
    HANDLE h = CreateFileW(klasor.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD kod = GetLastError();
        if (kod == ERROR_ACCESS_DENIED) return {};
        return hata(win32::sistemMetni(kod));
    }
    FlushFileBuffers(h);
    CloseHandle(h);
    return {};
}

}  // namespace zelka::platform
