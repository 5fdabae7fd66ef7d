// Process entry of every build: the edition key comes from the build.
#include <string>
#include <string_view>
#include <vector>

#include "app/baslat.hpp"
#include "platform/platform.hpp"

namespace zelka {
extern const std::string_view tekilAnahtar;
}

int main(int argc, char** argv) {
    zelka::platform::baslat();
    std::vector<std::string> argumanlar(argv + (argc > 0 ? 1 : 0), argv + argc);
    return zelka::calistir(zelka::tekilAnahtar, argumanlar, zelka::gercekRoller());
}
