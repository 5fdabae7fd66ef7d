#pragma once
#include "dosya_yardim.hpp"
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

    static std::string oku(const std::filesystem::path& p) { return dosya_yardim::oku(p); }
    static void koy(const std::filesystem::path& p, const std::string& metin) { dosya_yardim::koy(p, metin); }
    static std::vector<std::string> adlar(const std::filesystem::path& k) { return dosya_yardim::adlar(k); }

    std::filesystem::path kok;
};
