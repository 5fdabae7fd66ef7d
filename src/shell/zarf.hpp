#pragma once
// The envelope in which a window's channel hands over each web message: the document that
// sent it (a secret of that document, for the way back), the origin the document had when
// it sent it, and the message text itself. The channel's sending half lives where page
// scripts cannot reach it; the window answers only envelopes from its own origins.
#include <string>
#include <string_view>

#include "temel/hata.hpp"

namespace zelka {

struct Zarf {
    std::string jeton;  // the sending document's secret: 16 to 64 lower-case hexadecimal digits
    std::string koken;  // its origin, as location.origin gives it
    std::string ileti;  // the message; a message that was no text arrives as empty text
};

// Reads {"j": secret, "k": origin, "m": text or null}, nothing more and nothing less.
Sonuc<Zarf> zarfCoz(std::string_view metin);

// The envelope's text for the same three parts (the channel's half, and tests).
std::string zarfYaz(const Zarf& z);

}  // namespace zelka
