#pragma once

#include "FixtureFiles.h"
#include "GameRun.h"
#include "ScratchFolder.h"
#include "assets/Picture.h"

#include <SDL.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// Empties every list, drops the player's tank and closes the pads.
void clearBattle();

// Each test runs in a fresh folder holding its own img/, on SDL's dummy video and
// audio drivers, with the game's state emptied and the random generator seeded.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window alone: no tanks, walls or sound yet.
    static void openEmptyWindow();

    static void pushKey(SDL_Keycode key, bool pressed, Uint16 modifiers = KMOD_NONE,
                        bool repeat = false);
    static void tapKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    static void pushQuit();
    // Runs a frame's step 3 alone and returns the lines it wrote.
    static std::string handleEvents();
    // A death test's child re-runs SetUp but exits before TearDown; this removes
    // its folder when it exits.
    void removeFolderAtExit() const;
    static SDL_Color pixelAt(int x, int y);
    static SDL_Color pixelOf(const SDL_Surface* surface, int x, int y);
    // Whether the window shows `picture` at (left, top) exactly as drawn on black.
    static bool windowShowsOnBlack(const Picture& picture, int left, int top);

    std::filesystem::path folder;

private:
    std::filesystem::path previousFolder;
    std::optional<ScratchFolder> scratch;
};

// Compares colours in a way gtest can print.
std::string describe(SDL_Color colour);
bool sameColour(SDL_Color colour, assetio::Rgb expected);
