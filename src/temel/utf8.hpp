#pragma once
// The program's one reading of UTF-8, and its conversion to and from UTF-16.
//
// A character is a well-formed sequence: the shortest form, no surrogate half, nothing above
// U+10FFFF. Anything else is read as bad units, each one whole, never split and never merged
// with its neighbours:
//   - a lead byte (C0 to F7) with the continuation bytes that follow it, up to as many as the
//     lead announces: "\xC3(" is one bad unit "\xC3" then "(", "\xC0\xAF" (an overlong "/") and
//     "\xED\xA0\x80" (an encoded surrogate) are one bad unit each;
//   - any other byte alone: a continuation byte that follows no lead, F8 to FF.
// Where a bad unit goes, each caller says: a check refuses it, a conversion writes U+FFFD for
// it, a text rule that copies keeps its bytes as they were.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelka {

struct Utf8Birim {
    size_t boy;    // bytes, at least 1
    char32_t kod;  // the character; U+FFFD for a bad unit
    bool gecerli;  // false for a bad unit
};

// The unit (character or bad unit) that starts at s[i]; i must be inside the text.
Utf8Birim utf8Birim(std::string_view s, size_t i);

// Length of the character starting at s[i] (1 to 4); 0 for a bad unit or past the end.
size_t utf8Boyu(std::string_view s, size_t i);

// Where the unit holding byte k starts (k itself where one starts there; s.size() at the end):
// the place to cut a text at or before k without splitting a character.
size_t utf8Sinir(std::string_view s, size_t k);

// Whether the whole text is characters, without a bad unit.
bool utf8Gecerli(std::string_view s);

// The character appended in UTF-8 (a code point below U+110000, no surrogate half).
void utf8Ekle(std::string& s, char32_t c);

// The Unicode white-space characters, as a page's trim sees them.
bool boslukKarakteri(char32_t c);

// White space (ASCII and Unicode) trimmed at both ends; bad units are no white space.
std::string_view kirp(std::string_view s);

// UTF-8 to UTF-16: a bad unit becomes one U+FFFD.
std::u16string utf16(std::string_view s);
// UTF-16 to UTF-8: a surrogate half without its other half becomes U+FFFD.
std::string utf8(std::u16string_view s);

}  // namespace zelka
