#pragma once

#include <string>

// The folder that holds the game's own files beside its program, as a UTF-8
// path ending in a separator: the Windows exe's folder, or the portable
// tarball's top folder (the parent of its bin/). Empty for a build that has
// none there: the installed Linux game and the page.
std::string ownFolder();

// The pictures and sounds are read from img/ under the working folder, which
// is the player's to choose. Only where it has no img/ at all (a shortcut or a
// console started elsewhere) does the game work in its own folder instead.
void enterGameFolder();
