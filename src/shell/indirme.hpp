#pragma once
// Rules for files that pages offer for download: what the file is called, under which
// name it lands, and how the user is asked.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelka {

// A file name from the name a site suggests: its last path part, without control
// characters, leading dots or trailing spaces and dots, at most 200 bytes of whole
// characters; "indirilen-dosya" when nothing is left.
std::string indirmeAdi(std::string_view onerilen);

// The folder's path for the name, or, when something of that name exists already,
// "name (2).ext", "name (3).ext", ... : the first that is free.
std::filesystem::path bosYol(const std::filesystem::path& klasor, std::string_view ad);

// The site to name in the question: host and port of the address (of the address inside a
// blob: address); empty when the address has none.
std::string indirmeSitesi(std::string_view adres);

// The question's text.
std::string indirmeSorusu(std::string_view site, std::string_view ad);

// A download offered by a page of the window `pencereAdi`: asks the user, naming the file
// and the site, and gives the file to write in the folder (made when missing), never an
// existing one; nothing when the user declines.
std::optional<std::filesystem::path> indirmeOnayla(std::string_view pencereAdi, std::string_view adres,
                                                   std::string_view onerilenAd, const std::filesystem::path& klasor);

}  // namespace zelka
