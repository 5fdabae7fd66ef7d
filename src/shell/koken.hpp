#pragma once
// Origins as documents report them (location.origin): "scheme://host" with ":port" unless
// the port is the scheme's default. The bridge compares these texts, nothing looser.
#include <string>
#include <string_view>

namespace zelka {

// The origin of scheme, host and port in serialised form; scheme and host in lower case.
std::string kokenMetni(std::string_view sema, std::string_view konak, std::string_view port);

// The origin of an absolute hierarchical address ("scheme://authority/..."); empty when the
// address has none (data:, about:blank, a relative or malformed address).
std::string adresKokeni(std::string_view adres);

// The host of an absolute hierarchical address, in lower case and without the port; empty
// when the address has none.
std::string adresKonagi(std::string_view adres);

// The private scheme and addresses of the program's embedded pages: one host per page,
// so that each page keeps its own storage.
inline constexpr std::string_view GOMULU_SEMA = "zelka";
std::string gomuluKoken(std::string_view sayfa);
std::string gomuluAdres(std::string_view sayfa);

}  // namespace zelka
