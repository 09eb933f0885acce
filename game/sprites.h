/*
 * The fixed list of pictures the game loads and draws, each with its file, expected size and
 * transparency. Loading walks it in order to build the picture list, and drawing uses the same
 * positions, so an index means the same picture in both.
 */
#pragma once

#include <array>
#include <cstdint>

// One entry of the picture list, in the fixed order the game indexes.
struct TSpriteEntry
{
    const char* Name;
    const char* File;       // in assets/
    // Loading throws when the file's picture has another width or height, so these change together
    // with the asset.
    int Width;
    int Height;
    int Depth;              // bits per pixel as stored
    bool Transparent;
    uint32_t Key;           // 0xffRRGGBB
};

inline constexpr uint32_t Fuchsia = 0xffff00ff;
inline constexpr uint32_t White = 0xffffffff;
inline constexpr uint32_t Black = 0xff000000;

// Other code holds positions as plain numbers: the background is Level - 1, so level 3 draws index
// 2, and the right cow's normal image is 11. A row inserted in the middle would shift them all.
inline constexpr std::array<TSpriteEntry, 21> SpriteSet{{
    {"pozadie", "pozadie.bmp", 300, 400, 8, false, Black},
    {"pozadie2", "pozadie2.bmp", 300, 400, 8, false, Black},
    {"pozadie3", "pozadie3.bmp", 300, 400, 8, false, Black},
    {"pozadie4", "pozadie4.bmp", 300, 400, 8, false, Black},
    {"manik1", "manik1.bmp", 40, 60, 4, true, Fuchsia},
    {"manik2", "manik2.bmp", 40, 60, 4, true, Fuchsia},
    {"manik3", "manik3.bmp", 40, 60, 4, true, Fuchsia},
    {"vedro", "vedro.bmp", 40, 32, 4, true, Fuchsia},
    {"lebka", "lebka.bmp", 40, 32, 4, true, Fuchsia},
    {"kvapka", "kvapka.bmp", 5, 15, 4, true, White},
    {"kvapka blba", "kvapka_blba.bmp", 5, 15, 4, true, White},
    {"mubra", "mubra.bmp", 40, 80, 4, true, Fuchsia},
    {"mubrapije", "mubrapije.bmp", 40, 80, 4, true, Fuchsia},
    {"mubrabuci", "mubrabuci.bmp", 40, 80, 4, true, Fuchsia},
    {"buuu", "buuu.bmp", 40, 30, 4, true, Fuchsia},
    {"mubradead", "mubradead.bmp", 40, 80, 4, true, Fuchsia},
    {"mubra2", "mubra2.bmp", 40, 80, 4, true, Fuchsia},
    {"mubra2pije", "mubra2pije.bmp", 40, 80, 4, true, Fuchsia},
    {"mubra2buci", "mubra2buci.bmp", 40, 80, 4, true, Fuchsia},
    {"buuu2", "buuu2.bmp", 40, 30, 4, true, Fuchsia},
    {"mubra2dead", "mubra2dead.bmp", 40, 80, 4, true, Fuchsia},
}};
