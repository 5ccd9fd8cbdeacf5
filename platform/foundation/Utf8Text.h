#pragma once
// Whether bytes from outside are UTF-8 text, as the platform's string
// classes decide it when they make a text of data: shortest forms only, no
// surrogates, nothing past U+10FFFF.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat::utf8 {

bool isValid(std::string_view bytes);
// How many of the bytes, from the first, are ASCII: the readers and writers
// of long texts pass these at once.
std::size_t asciiLength(std::string_view bytes);
// The bytes with every sequence that is not UTF-8 replaced by U+FFFD, one
// per byte, as a text view shows data it cannot decode.
std::string withReplacements(std::string_view bytes);

}  // namespace plat::utf8
