#include "platform/windows_komut.hpp"

namespace zelka {

std::string windowsArguman(std::string_view a) {
    if (!a.empty() && a.find_first_of(" \t\n\v\"") == std::string_view::npos) return std::string(a);
    std::string s = "\"";
    size_t ters = 0;
    for (char c : a) {
        if (c == '\\') {
            ++ters;
            continue;
        }
        // Backslashes count only before a quote: there each one is doubled and the quote escaped.
        s.append(c == '"' ? ters * 2 + 1 : ters, '\\');
        s += c;
        ters = 0;
    }
    s.append(ters * 2, '\\');  // before the closing quote
    s += '"';
    return s;
}

std::string windowsKomutSatiri(std::string_view program, const std::vector<std::string>& argumanlar) {
    const bool tirnakli = program.empty() || program.find_first_of(" \t") != std::string_view::npos;
    std::string s;
    if (tirnakli) s += '"';
    s += program;
    if (tirnakli) s += '"';
    for (const auto& a : argumanlar) {
        s += ' ';
        s += windowsArguman(a);
    }
    return s;
}

std::vector<std::string> windowsAyir(std::string_view satir) {
    std::vector<std::string> sonuc;
    std::string parca;
    bool parcaVar = false, tirnakta = false;
    size_t i = 0;
    while (i < satir.size()) {
        const char c = satir[i];
        if (!tirnakta && (c == ' ' || c == '\t')) {
            if (parcaVar) sonuc.push_back(std::move(parca));
            parca.clear();
            parcaVar = false;
            ++i;
            continue;
        }
        parcaVar = true;
        if (c == '\\') {
            size_t n = 0;
            while (i < satir.size() && satir[i] == '\\') ++n, ++i;
            if (i < satir.size() && satir[i] == '"') {
                parca.append(n / 2, '\\');
                if (n % 2 == 1) {
                    parca += '"';
                    ++i;
                }
                // an even run leaves the quote to the next turn, where it opens or closes
            } else {
                parca.append(n, '\\');
            }
            continue;
        }
        if (c == '"') {
            // Inside quotes, "" is a literal quote (the C runtime since 2008).
            if (tirnakta && i + 1 < satir.size() && satir[i + 1] == '"') {
                parca += '"';
                i += 2;
                continue;
            }
            tirnakta = !tirnakta;
            ++i;
            continue;
        }
        parca += c;
        ++i;
    }
    if (parcaVar) sonuc.push_back(std::move(parca));
    return sonuc;
}

}  // namespace zelka
