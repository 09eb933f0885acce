// The catalogue's first language as JSON: the page's build writes its texts and places into the page, and
// the fit check measures every text against its place.
#include "game/catalogue.h"

#include <cstdio>

int main()
{
    std::puts(TCatalogue::Json(TCatalogue::Slovak).c_str());
}
