#include "platform/gtk/masaustu_girdisi.hpp"

#include <sstream>

#include "platform/windows_komut.hpp"
#include "temel/yol.hpp"

namespace zelka {

namespace {

constexpr std::string_view KAYIT_ANAHTARI = "X-ZELKA-Kaldirma=";
constexpr std::string_view EYLEM_GRUBU = "[Desktop Action Kaldir]";

std::vector<std::string> satirlar(std::string_view s) {
    std::vector<std::string> v;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = s.find('\n', i);
        if (j == std::string_view::npos) j = s.size();
        v.emplace_back(s.substr(i, j - i));
        i = j + 1;
    }
    return v;
}

}  // namespace

std::string girdiDegeri(std::string_view deger) {
    std::string s;
    for (size_t i = 0; i < deger.size(); ++i) {
        const char c = deger[i];
        if (c == '\\') s += "\\\\";
        else if (c == '\n') s += "\\n";
        else if (c == '\r') s += "\\r";
        else if (c == '\t') s += "\\t";
        else if (c == ' ' && i == 0) s += "\\s";
        else s += c;
    }
    return s;
}

std::string execKomutu(const std::vector<std::string>& argv) {
    // GLib looks the program up by its name as written, before "%%" becomes "%" again, and
    // refuses an entry whose program it cannot find. A program path with "%" in it (a user
    // name holding one) is therefore handed to the shell as an argument, which GLib does undo.
    if (!argv.empty() && argv[0].find('%') != std::string::npos) {
        std::vector<std::string> kabuk{"/bin/sh", "-c", "exec \"$0\" \"$@\""};
        kabuk.insert(kabuk.end(), argv.begin(), argv.end());
        return execKomutu(kabuk);
    }
    std::string s;
    for (const auto& a : argv) {
        if (!s.empty()) s += ' ';
        s += '"';
        for (char c : a) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') s += '\\';
            if (c == '%') s += '%';
            s += c;
        }
        s += '"';
    }
    return s;
}

std::string execDegeri(const std::vector<std::string>& argv) { return girdiDegeri(execKomutu(argv)); }

std::string masaustuGirdisi(const platform::Kisayol& k, const std::optional<KaldirmaEylemi>& kaldirma) {
    std::vector<std::string> argv{yolMetni(k.hedef)};
    for (auto& a : windowsAyir(k.argumanlar)) argv.push_back(std::move(a));
    std::ostringstream o;
    o << "[Desktop Entry]\n"
      << "Type=Application\n"
      << "Version=1.0\n"
      << "Name=" << girdiDegeri(yolMetni(k.dosya.filename())) << "\n"
      << "Comment=" << girdiDegeri(k.aciklama) << "\n"
      << "Exec=" << execDegeri(argv) << "\n"
      << "Path=" << girdiDegeri(yolMetni(k.hedef.parent_path())) << "\n"
      << "Icon=" << girdiDegeri(yolMetni(k.simge)) << "\n"
      << "Terminal=false\n"
      << "StartupWMClass=" << girdiDegeri(k.kimlik) << "\n";
    if (kaldirma) {
        o << "Actions=Kaldir;\n"
          << KAYIT_ANAHTARI << girdiDegeri(kaldirma->kayit) << "\n\n"
          << EYLEM_GRUBU << "\n"
          << "Name=Kaldır\n"
          << "Exec=" << execDegeri({yolMetni(kaldirma->program), "--kaldir"}) << "\n"
          << "Icon=" << girdiDegeri(yolMetni(kaldirma->simge)) << "\n";
    }
    return o.str();
}

std::optional<std::string> kaldirmaKaydiAdi(std::string_view girdi) {
    for (const auto& s : satirlar(girdi))
        if (s.starts_with(KAYIT_ANAHTARI)) return s.substr(KAYIT_ANAHTARI.size());
    return std::nullopt;
}

std::string kaldirmaEyleminiCikar(std::string_view girdi) {
    std::string s;
    bool eylemde = false;
    for (const auto& satir : satirlar(girdi)) {
        if (!satir.empty() && satir.front() == '[') eylemde = satir == EYLEM_GRUBU;
        if (eylemde || satir.starts_with("Actions=") || satir.starts_with(KAYIT_ANAHTARI)) continue;
        s += satir;
        s += '\n';
    }
    // The blank line that stood before the action group.
    while (s.size() >= 2 && s.ends_with("\n\n")) s.pop_back();
    return s;
}

}  // namespace zelka
