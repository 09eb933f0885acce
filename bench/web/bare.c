// The bare page's module: one 300 x 400 frame, what the page is measured against.
#include <emscripten.h>
#include <stdint.h>

static uint32_t Frame[300 * 400];

// A frame of opaque pixels, red, green, blue and alpha in memory order.
EMSCRIPTEN_KEEPALIVE uint32_t* Draw(int Step)
{
    for (int Y = 0; Y < 400; ++Y)
        for (int X = 0; X < 300; ++X)
            Frame[Y * 300 + X] = 0xff000000u | (uint32_t)((X + Step) & 0xff) << 8 | (uint32_t)(Y & 0xff);
    return Frame;
}
