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

// Where a download the user agreed to is written: the folder (made when missing) and the
// file name from what the site suggests, never an existing file.
std::filesystem::path indirmeHedefi(const std::filesystem::path& klasor, std::string_view onerilenAd);

// Why a download did not end with its file.
enum class IndirmeHatasi {
    Ag,     // the connection broke or the server stopped answering
    Hedef,  // the file could not be written (no room, no right to write there)
    Diger,
};

// Whether the file is of a kind the desktop would run as a program when opened (a launcher
// entry, a script, an installer, a Windows program): such a download is not offered to open,
// only shown in its folder.
bool calisabilirDosya(std::string_view dosyaAdi);

// The window's notice when a download has ended: its file, or why there is none. A file that
// could run as a program is said to be one.
std::string indirmeBittiMetni(std::string_view dosyaAdi);
std::string indirmeHatasiMetni(std::string_view dosyaAdi, IndirmeHatasi neden);

// The file a page printed to a file is given: the page's title as a file name (with the
// download names' rules, slashes turned into dashes) and ".pdf"; "Sayfa.pdf" for a page
// without a usable title. The caller finds the free name in its folder with bosYol.
std::string baskiAdi(std::string_view sayfaBasligi);

}  // namespace zelka
