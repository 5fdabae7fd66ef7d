#pragma once
// A fixture for the document store and exports: a real temporary folder on the disk,
// with the fake platform's LOCALAPPDATA and USERPROFILE pointing into it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sahte_ortam.hpp"

class DepoTest : public SahteTest {
protected:
    void SetUp() override {
        SahteTest::SetUp();
        std::string sablon = (std::filesystem::temp_directory_path() / "zk-depo-XXXXXX").string();
        ASSERT_NE(::mkdtemp(sablon.data()), nullptr);
        kok = sablon;
        d().ortam["LOCALAPPDATA"] = (kok / "yerel").string();
        d().ortam["USERPROFILE"] = (kok / "profil").string();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(kok, ec);
    }

    std::filesystem::path veri() const { return kok / "yerel" / "ZELKA" / "Veri"; }
    std::filesystem::path belgeler() const { return kok / "profil" / "Documents" / "ZELKA"; }

    static std::string oku(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void koy(const std::filesystem::path& p, const std::string& metin) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << metin;
    }
    // File names in a folder, sorted; empty when the folder does not exist.
    static std::vector<std::string> adlar(const std::filesystem::path& klasor) {
        std::vector<std::string> v;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(klasor, ec), son; !ec && it != son; it.increment(ec))
            v.push_back(it->path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }

    std::filesystem::path kok;
};
