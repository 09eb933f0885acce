#pragma once

#include <cstdint>
#include <span>

#include "game/front.h"

// Decodes an uncompressed Windows bitmap of 4, 8 or 24 bits per pixel
// (the game's pictures) into 0xffRRGGBB pixels, top row first; an empty
// picture for anything else or for bytes that end too soon.
TPixels DecodeBmp(std::span<const uint8_t> Bytes);
