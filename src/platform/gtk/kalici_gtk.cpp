// Durable writes on POSIX systems: fsync of a file and of the folder that names it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.hpp"

namespace zelka::platform {

namespace {

Sonuc<void> esitle(const fs::path& yol, int bayrak) {
    int fd;
    do fd = ::open(yol.c_str(), bayrak | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return hata(yol.string() + ": " + std::strerror(errno));
    int r;
    do r = ::fsync(fd);
    while (r != 0 && errno == EINTR);
    const int hataNo = errno;
    ::close(fd);
    if (r != 0) return hata(yol.string() + ": " + std::strerror(hataNo));
    return {};
}

}  // namespace

// fsync flushes the file's pages whatever mode the descriptor was opened in.
Sonuc<void> dosyaKalici(const fs::path& dosya) { return esitle(dosya, O_RDONLY); }

Sonuc<void> klasorKalici(const fs::path& klasor) { return esitle(klasor, O_RDONLY | O_DIRECTORY); }

}  // namespace zelka::platform
