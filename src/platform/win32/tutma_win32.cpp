// Holding a file against other processes on Windows: an exclusive byte-range lock, which the
// system releases when the handle closes, also when the process is ended.
#include <windows.h>

#include "platform/platform.hpp"
#include "platform/win32/win32_ortak.hpp"

namespace zelka::platform {

Sonuc<std::shared_ptr<void>> dosyaTut(const fs::path& dosya);

Sonuc<std::shared_ptr<void>> dosyaTut(const fs::path& dosya) {
    HANDLE h = CreateFileW(dosya.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return hata(win32::sistemMetni(GetLastError()));
    OVERLAPPED ov{};
    // Blocks until no other handle holds the first byte.
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &ov)) {
        const DWORD kod = GetLastError();
        CloseHandle(h);
        return hata(win32::sistemMetni(kod));
    }
    return std::shared_ptr<void>(nullptr, [h](void*) {
        OVERLAPPED o{};
        UnlockFileEx(h, 0, 1, 0, &o);
        CloseHandle(h);
    });
}

}  // namespace zelka::platform
