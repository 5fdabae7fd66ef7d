// Holding a file against other processes on POSIX systems: an exclusive flock, which the
// system drops with the descriptor, also when the process is killed.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/platform.hpp"

namespace zelka::platform {

Sonuc<std::shared_ptr<void>> dosyaTut(const fs::path& dosya) {
    int fd;
    do fd = ::open(dosya.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return hata(dosya.string() + ": " + std::strerror(errno));
    int r;
    do r = ::flock(fd, LOCK_EX);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int hataNo = errno;
        ::close(fd);
        return hata(dosya.string() + ": " + std::strerror(hataNo));
    }
    return std::shared_ptr<void>(nullptr, [fd](void*) { ::close(fd); });
}

}  // namespace zelka::platform
