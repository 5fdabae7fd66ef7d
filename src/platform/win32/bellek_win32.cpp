// Memory hints on Windows.
#include <cstddef>

#include "platform/platform.hpp"

namespace zelka::platform {

void buyukSayfaIste(void* bellek, std::size_t boyut);

// Large pages on Windows need the "lock pages in memory" privilege, which an ordinary user
// does not hold; the hint is dropped and the buffer stays as it is.
void buyukSayfaIste(void*, std::size_t) {}

}  // namespace zelka::platform
