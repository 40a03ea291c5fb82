#pragma once

#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

class Screen;
class Controllers;
struct KeyChange;
class Picture;
class MyTank;
class EnemyTank;
class Bullet;
class Wall;
class Explode;
class StatusLine;
class TextFont;

// The game's state is class-wide: one battle per process, read and changed by
// every item directly. A MainGame object holds nothing of its own.
class MainGame {
public:
    [[noreturn]] void startGame();

    // Start-up without the frame loop: display, window, tanks, walls, caption.
    static void startUp();
    // Its first two steps: the display alone, then the window.
    static void openDisplay();
    // One frame's steps after its sleep, so tests and benchmarks run frames at
    // full speed.
    static void frameSteps();
    // The first frame's steps, then the game controllers.
    static void firstFrameSteps();

    static void createPlayerTank();
    static void createEnemyTank();
    static void createWalls();
    // `text` in the status line's font and colour; the one way text becomes a picture.
    static Picture getTextSurface(const std::string& text);
    static void getEvent();
    [[noreturn]] static void endGame();
    static void blitWalls();
    static void blitEnemyTank();
    static void blitEnemyBullet();
    static void displayExplodes();
    static void blitBullet();

    // The window the frames are presented in; `window` is the surface they are
    // drawn on, which is not always the window's own.
    static Screen screen;
    static SDL_Surface* window;
    static Controllers controllers;
    static StatusLine statusLine;
    static TextFont textFont;
    static std::unique_ptr<MyTank> my_tank;
    static std::vector<std::unique_ptr<Wall>> WallList;
    static std::vector<std::unique_ptr<EnemyTank>> enemyTankList;
    static int enemyTankCount;
    static std::vector<std::unique_ptr<Bullet>> bulletList;
    static std::vector<std::unique_ptr<Bullet>> Enemy_bulletList;
    static std::vector<std::unique_ptr<Explode>> ExplodeList;

private:
    static void displayPlayerTank();
    static void movePlayerTank();
    static void onKeyPress(SDL_Keycode key);
    static void onKeyRelease(SDL_Keycode key);
    static void onPad(const KeyChange& change);
    static void fire();
};
