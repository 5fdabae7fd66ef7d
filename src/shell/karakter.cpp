#include "shell/karakter.hpp"

namespace zelka {

std::string kucukHarf(std::string_view s) {
    std::string r(s);
    for (auto& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

}  // namespace zelka
