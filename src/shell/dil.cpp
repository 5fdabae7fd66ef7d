/*
 * Reduces the session's locale variables to one bare name and builds the language list from it.
 * Turkish heads the list, and the session's language follows only when it is set and not a form of
 * Turkish. Pages and spelling share that list.
 */
#include "shell/dil.hpp"

namespace zelka {

namespace {

constexpr std::string_view TURKCE = "tr_TR";

// "en_US.UTF-8@euro" -> "en_US"; the C locale in any of its spellings -> "".
std::string yerelAdi(std::string_view v) {
    if (const size_t i = v.find_first_of(".@"); i != std::string_view::npos) v = v.substr(0, i);
    if (v == "C" || v == "POSIX") return {};
    return std::string(v);
}

// The underscore keeps longer codes that merely begin with "tr" from counting as Turkish.
bool turkceMi(std::string_view dil) { return dil == "tr" || dil.starts_with("tr_"); }

}  // namespace

std::string oturumDili(const std::optional<std::string>& language, const std::optional<std::string>& lcAll,
                       const std::optional<std::string>& lcMessages, const std::optional<std::string>& lang) {
    if (language && !language->empty()) {
        // Without a colon, find gives npos and substr takes the whole text. A list like ":de" has
        // an empty first entry, so the other variables decide.
        const std::string_view ilk = std::string_view(*language).substr(0, language->find(':'));
        if (!ilk.empty()) return yerelAdi(ilk);
    }
    for (const auto* v : {&lcAll, &lcMessages, &lang})
        if (*v && !(*v)->empty()) return yerelAdi(**v);
    return {};
}

std::vector<std::string> sayfaDilleri(std::string_view oturum) {
    std::vector<std::string> r{std::string(TURKCE)};
    if (!oturum.empty() && !turkceMi(oturum)) r.emplace_back(oturum);
    return r;
}

std::vector<std::string> yazimDilleri(std::string_view oturum) { return sayfaDilleri(oturum); }

}  // namespace zelka
