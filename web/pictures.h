#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The bytes of the 21 pictures' files in assets/, built into the page's
// module (pictures.cmake writes them out at build time).
struct TPictureFile
{
    const char* File;               // its name in assets/: "pozadie.bmp"
    std::span<const uint8_t> Bytes;
};

extern const std::span<const TPictureFile> PictureFiles;

// The bytes of the picture file named File; empty when there is none.
std::span<const uint8_t> PictureFile(std::string_view File);
