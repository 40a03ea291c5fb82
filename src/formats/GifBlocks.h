#pragma once

#include <cstddef>
#include <string_view>

// Why a GIF file, given as its bytes, is refused before SDL_image 2.6 reads it, or nullptr. Its
// first image with pixels may be cut short: the library shows what it could
// decode of it without a word. Its compressed codes may name table entries not
// yet made, or declare a code size no GIF has: the library follows such codes
// out of its own buffers and frees what it never allocated. It may have more
// pixels than 4096 x 4096, which the library takes minutes and gigabytes over.
// Anything else odd is left to the decoder to judge; a file that ends without
// its trailer byte is whole.
const char* gifFault(std::string_view bytes);

// Where a GIF's blocks begin, after its screen descriptor and global colour
// table. `bytes` holds at least the screen descriptor.
std::size_t gifFirstBlockAt(std::string_view bytes);
