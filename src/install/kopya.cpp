#include "install/kopya.hpp"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/klasorler.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace {

std::error_code sonHata() { return std::error_code(errno ? errno : EIO, std::generic_category()); }

Sonuc<std::string> dosyaOku(const fs::path& dosya) {
    errno = 0;
    std::ifstream in(dosya, std::ios::binary);
    if (!in) return std::unexpected(sistemHatasi(dosya, sonHata()));
    std::string veri((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::unexpected(sistemHatasi(dosya, sonHata()));
    return veri;
}

}  // namespace

Hata sistemHatasi(const fs::path& yol, const std::error_code& ec) { return Hata{yolMetni(yol) + ": " + ec.message()}; }

bool ayniDosya(const fs::path& a, const fs::path& b) {
    if (!ayniKlasor(a, b)) return false;
    std::error_code ec;
    const bool ikisiVar = fs::exists(a, ec) && !ec && fs::exists(b, ec) && !ec;
    if (!ikisiVar) return true;
    const bool ayni = fs::equivalent(a, b, ec);
    return ec ? true : ayni;
}

Sonuc<void> dosyaYaz(const fs::path& dosya, std::string_view baytlar) {
    errno = 0;
    std::ofstream out(dosya, std::ios::binary | std::ios::trunc);
    if (!out) return std::unexpected(sistemHatasi(dosya, sonHata()));
    out.write(baytlar.data(), static_cast<std::streamsize>(baytlar.size()));
    out.close();
    if (!out) return std::unexpected(sistemHatasi(dosya, sonHata()));
    return {};
}

Sonuc<void> kendiniKopyala(const fs::path& kaynak, const fs::path& hedef) {
    if (ayniDosya(kaynak, hedef)) return {};
    auto veri = dosyaOku(kaynak);
    if (!veri) return ilet(veri);
    fs::path yeni = hedef;
    yeni += ".yeni";
    if (auto y = dosyaYaz(yeni, *veri); !y) return y;
    std::error_code ec;
    // An executable on systems that have the bit; on Windows this only clears read-only.
    fs::permissions(yeni,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    ec);
    fs::remove(hedef, ec);  // fails when the installed copy runs or is absent
    fs::rename(yeni, hedef, ec);
    if (ec) return std::unexpected(sistemHatasi(hedef, ec));
    // The browser runtime's loader library is read from the program's own folder: an
    // installed copy without it would find no runtime. Where none sits beside us, nothing to do.
    const fs::path yukleyici = kaynak.parent_path() / "WebView2Loader.dll";
    if (fs::exists(yukleyici, ec))
        fs::copy_file(yukleyici, hedef.parent_path() / "WebView2Loader.dll", fs::copy_options::overwrite_existing, ec);
    return {};
}

}  // namespace zelka
