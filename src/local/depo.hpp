#pragma once
// The local programs' document store (one JSON text per name in the data folder) and the
// export of a text file into the user's documents.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/sinirlayici.hpp"
#include "temel/hata.hpp"

namespace zelka {

// The longest document text accepted, in UTF-8 bytes (40 MiB).
inline constexpr std::size_t EN_BUYUK_BELGE = 41943040;

// Temporary files older than this are left-overs of a writer that died.
inline constexpr auto ESKI_GECICI = std::chrono::minutes(10);

// The document's ".json" file in the data folder; the error "geçersiz ad" for a bad name.
Sonuc<std::filesystem::path> veriYolu(std::string_view ad);

// The document's text; empty when the name is bad, the file is missing or unreadable, or it
// is longer than any write could have made it (EN_BUYUK_BELGE): such a file is left as it is.
std::string veriOku(std::string_view ad);

// Puts the new text in place under the ".json" name, the previous one under ".json.bak".
// A crash or power loss at any moment leaves the old or the new text whole, and writers in
// several processes never mix their texts.
bool veriYaz(std::string_view ad, std::string_view metin);

// For writers that make the new text a piece at a time (local/parcali_depo.hpp): a fresh
// temporary name beside the document's file, private to this writer
// (name.json.tmp.<process>.<count>) ...
std::filesystem::path veriGeciciYolu(const std::filesystem::path& yol);
// ... and, once the whole text is in that file, the same steps as veriYaz: the file is
// flushed, the current text becomes ".bak", the file is renamed over ".json" and the
// folder flushed. The temporary file is gone afterwards, whatever the result.
bool veriYerlestir(const std::filesystem::path& yol, const std::filesystem::path& gecici);

// The same, only when `kosul` still holds while no other writer through this store, in any
// process, can put a text of the document in place (they hold "name.json.kilit" for the check
// and the rename): a page that merged its changes into the stored text it read can ask that
// nobody wrote since.
enum class Yerlestirme { Tamam, KosulTutmadi, Hata };
Yerlestirme veriYerlestirEger(const std::filesystem::path& yol, const std::filesystem::path& gecici,
                              const std::function<bool()>& kosul);

// The file name an export is written under; nullopt when it is refused.
std::optional<std::string> disaAdi(std::string_view ad);

// The file manager is shown an export at most this often.
inline constexpr std::chrono::seconds DOSYA_GOSTERME_ARALIGI{5};

// Writes the content into the export folder under the name, or under the first free
// "name (n).ext" when that is taken (nothing is ever replaced), and shows it in the file
// manager; the written file's full path, or empty when nothing was written.
std::string disaKaydet(std::string_view ad, std::string_view icerik);
// The same, paced by `gosterme` (which the one above keeps for the process).
std::string disaKaydet(std::string_view ad, std::string_view icerik, Sinirlayici& gosterme);

}  // namespace zelka
