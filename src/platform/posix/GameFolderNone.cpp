#include "platform/GameFolder.h"

// Nothing lies beside the program: packaging/quellbrand.sh starts the installed
// game in its data folder, `make run` in the repository, and the page's files
// lie in its working folder. A folder without img/ names the first picture it
// cannot load.
std::string ownFolder() {
    return {};
}

void enterGameFolder() {}
