#include "shell/teshis.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace zelka {

void teshis(std::string_view satir) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    char zaman[32];
    std::strftime(zaman, sizeof zaman, "%Y/%m/%d %H:%M:%S", &tm);
    std::string s = std::string(zaman) + " " + std::string(satir);
    // One line each, whatever the text carried.
    for (auto& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    s += '\n';
    std::fwrite(s.data(), 1, s.size(), stderr);
    std::fflush(stderr);
}

void olumcul(std::string_view satir) {
    teshis(satir);
    std::exit(1);
}

}  // namespace zelka
