#include "vestoversion.h"

#include <cstdio>

// Until the application shell exists, the entry point only tells what it is.
int main()
{
    std::printf("%s %s\n", VESTO_APPLICATION_NAME, VESTO_VERSION);
    return 0;
}
