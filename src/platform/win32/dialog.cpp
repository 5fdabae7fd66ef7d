// The program's two message boxes: owner-less, modal, title first.
#include "platform/platform.hpp"
#include "platform/win32/win32_ortak.hpp"

namespace zelka::platform {

namespace {

int kutu(const std::string& baslik, const std::string& metin, UINT bayrak) {
    // A text with a NUL converts to none, which the box shows as empty.
    auto b = win32::genisMi(baslik);
    auto m = win32::genisMi(metin);
    return win32::api::MessageBoxW(nullptr, m ? m->c_str() : nullptr, b ? b->c_str() : nullptr, bayrak);
}

}  // namespace

void mesaj(const std::string& baslik, const std::string& metin) { (void)kutu(baslik, metin, 0x40); }

bool soru(const std::string& baslik, const std::string& metin) { return kutu(baslik, metin, 0x24) == 6; }

}  // namespace zelka::platform
