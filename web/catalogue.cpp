// The catalogue's first language for the page's build, which writes its texts and places into the page.
#include "game/catalogue.h"

#include <cstdio>

int main()
{
    std::puts(TCatalogue::Json(TCatalogue::Slovak).c_str());
}
