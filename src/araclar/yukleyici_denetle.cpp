// Build tool, compiled for the build machine: checks that a file is the x64 WebView2 loader
// the Windows executables can carry (yukleyici_denetle FILE). Silent with status 0 when it
// is; otherwise one line on standard error saying what the file is, and status 1.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/yukleyici_denetimi.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WebView2Loader.dll\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s cannot be read\n", argv[1]);
        return 1;
    }
    const std::vector<uint8_t> bayt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto k = zelka::yukleyiciDenetle(bayt)) {
        std::fprintf(stderr, "%s is not the x64 WebView2 loader: %s\n", argv[1],
                     zelka::yukleyiciKusuruIngilizce(*k).c_str());
        return 1;
    }
    return 0;
}
