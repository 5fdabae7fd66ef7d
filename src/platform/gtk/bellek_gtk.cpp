// Large pages for large buffers (Linux transparent huge pages, when set to "madvise").
#include <sys/mman.h>

#include <cstdint>

#include "platform/platform.hpp"

namespace zelka::platform {

void buyukSayfaIste(void* bellek, std::size_t boyut) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t SAYFA = uintptr_t{1} << 21;
    const auto bas = (reinterpret_cast<uintptr_t>(bellek) + SAYFA - 1) & ~(SAYFA - 1);
    const auto son = (reinterpret_cast<uintptr_t>(bellek) + boyut) & ~(SAYFA - 1);
    if (son > bas) (void)::madvise(reinterpret_cast<void*>(bas), son - bas, MADV_HUGEPAGE);
#else
    (void)bellek;
    (void)boyut;
#endif
}

}  // namespace zelka::platform
