#pragma once

#include <cstdint>
#include <span>

#include "game/front.h"

// Reads an uncompressed Windows bitmap of 4 or 8 bits per pixel (the
// game's pictures) into its indices, top row first, and its palette; an
// empty picture for anything else or for bytes that end too soon.
TPixels DecodeBmp(std::span<const uint8_t> Bytes);
// Its width and height from its headers alone; 0 x 0 where DecodeBmp would
// take nothing for its headers.
TPictureSize BmpSize(std::span<const uint8_t> Bytes);
