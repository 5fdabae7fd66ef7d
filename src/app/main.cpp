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
    return zelka::calistir(zelka::tekilAnahtar, zelka::platform::argumanlar(argc, argv), zelka::gercekRoller());
}
