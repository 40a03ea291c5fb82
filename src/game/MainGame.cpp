#include "game/MainGame.h"

#include "game/AssetPaths.h"
#include "game/Constants.h"
#include "game/Layout.h"
#include "game/Pass.h"
#include "game/StatusLine.h"
#include "game/TextFont.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/Explode.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "platform/Controllers.h"
#include "platform/GameFolder.h"
#include "platform/Output.h"
#include "platform/Screen.h"
#include "platform/Sleep.h"
#include "platform/Video.h"
#include "shared/GameError.h"
#include "shared/Random.h"
#include "shared/WindowFill.h"
#include "sound/Music.h"

#include <cstdio>
#include <cstdlib>

Screen MainGame::screen;
SDL_Surface* MainGame::window = nullptr;
Controllers MainGame::controllers;
StatusLine MainGame::statusLine;
TextFont MainGame::textFont;
std::unique_ptr<MyTank> MainGame::my_tank;
std::vector<std::unique_ptr<Wall>> MainGame::WallList;
std::vector<std::unique_ptr<EnemyTank>> MainGame::enemyTankList;
int MainGame::enemyTankCount = 5;
std::vector<std::unique_ptr<Bullet>> MainGame::bulletList;
std::vector<std::unique_ptr<Bullet>> MainGame::Enemy_bulletList;
std::vector<std::unique_ptr<Explode>> MainGame::ExplodeList;

namespace {

constexpr unsigned FRAME_DELAY_MS = 20;
constexpr std::size_t MAX_BULLETS = 3;

void sayFarewell() {
    sayLine("Thank you for your playing");
}

} // namespace

void MainGame::startGame() {
    prepareOutput();
    enterGameFolder();
    startUp();
    sleepFor(FRAME_DELAY_MS);
    firstFrameSteps();
    for (;;) {
        sleepFor(FRAME_DELAY_MS);
        frameSteps();
    }
}

void MainGame::startUp() {
    openDisplay();
    createPlayerTank();
    // The player's tank is the game's icon; SDL turns its colour key into alpha.
    SDL_SetWindowIcon(screen.sdlWindow(), my_tank->images[indexOf(Direction::Up)].surface());
    createEnemyTank();
    createWalls();
    SDL_SetWindowTitle(screen.sdlWindow(), (std::string("Quellbrand") + version).c_str());
}

// Looking for pads (SDL's mapping database, every input device) waits until the
// first frame is shown, so the launch does not wait for it.
void MainGame::firstFrameSteps() {
    frameSteps();
    controllers.start();
}

void MainGame::openDisplay() {
    window = nullptr;
    startVideo(sayFarewell);
    screen.open(SCREEN_WIDTH, SCREEN_HEIGHT, BG_COLOR);
    window = screen.surface();
}

// Step 1 of a frame is the sleep in startGame.
void MainGame::frameSteps() {
    // 2. Clear the field.
    fillWhole(window, SDL_MapRGB(window->format, BG_COLOR.r, BG_COLOR.g, BG_COLOR.b));
    // 3. Handle the keys and requests pending now.
    getEvent();
    // 4. The count of enemies left. Nothing has been drawn since the clear (step 3
    // only reads input), so the line lies on the background alone, which lets
    // its letters be blended once, when the count changes. Whatever comes to be
    // drawn before it must keep that true.
    statusLine.draw(static_cast<int>(enemyTankList.size()), window);
    // 5. The walls.
    blitWalls();
    // 6. The player's tank, or drop it once destroyed.
    displayPlayerTank();
    // 7. The enemies draw, move, meet walls and the player, and may fire.
    blitEnemyTank();
    // 8. Enemy shells draw, move, wear walls and hit the player.
    blitEnemyBullet();
    // 9. Enemy tanks and shells pass under the walls: the walls again, over them.
    blitWalls();
    // 10. The explosions.
    displayExplodes();
    // 11. The player's tank takes its step.
    movePlayerTank();
    // 12. The player's shells draw, move, hit enemies and wear walls.
    blitBullet();
    // 13. Show the frame.
    screen.present();
    window = screen.surface();
}

void MainGame::createPlayerTank() {
    my_tank = std::make_unique<MyTank>(PLAYER_START_LEFT, PLAYER_START_TOP);
    Music(asset::START_SOUND).play();
}

void MainGame::createEnemyTank() {
    for (int i = 0; i < enemyTankCount; ++i) {
        const int left = Random::between(0, ENEMY_MAX_LEFT);
        const int speed = Random::between(1, ENEMY_MAX_SPEED);
        enemyTankList.push_back(std::make_unique<EnemyTank>(left, ENEMY_TOP, speed));
    }
}

Picture MainGame::getTextSurface(const std::string& text) {
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(&textFont.forText(text), text.c_str(), TEXT_COLOR);
    if (!rendered)
        throw GameError(std::string("cannot render the status line: ") + TTF_GetError());
    return Picture::adopt(rendered);
}

void MainGame::createWalls() {
    for (int i = 0; i < WALL_COUNT; ++i)
        WallList.push_back(std::make_unique<Wall>(WALL_SPACING * i, WALL_TOP));
}

// Only the events pending now: what arrives while they are handled waits for the
// next frame. sdl2-compat allocates on every take from the queue, so a frame
// without input asks first.
void MainGame::getEvent() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) &&
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (event.type) {
        case SDL_QUIT:
            endGame(); // never returns, so it needs no break
        case SDL_KEYDOWN:
            if (!event.key.repeat)
                onKeyPress(event.key.keysym.sym);
            break;
        case SDL_KEYUP:
            onKeyRelease(event.key.keysym.sym);
            break;
        case SDL_WINDOWEVENT:
            screen.noteEvent(event.window);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            onPad(controllers.translate(event));
            break;
        default:
            break;
        }
    }
}

void MainGame::onKeyPress(SDL_Keycode key) {
    if (key == SDLK_r && !my_tank)
        createPlayerTank();
    if (!my_tank || !my_tank->live)
        return;
    const auto steer = [](Direction direction, const char* line) {
        my_tank->direction = direction;
        my_tank->stop = false;
        sayLine(line);
    };
    switch (key) {
    case SDLK_LEFT:
        steer(Direction::Left, "按下左键，坦克向左移动");
        break;
    case SDLK_RIGHT:
        steer(Direction::Right, "按下右键，坦克向右移动");
        break;
    case SDLK_UP:
        steer(Direction::Up, "按下上键，坦克向上移动");
        break;
    case SDLK_DOWN:
        steer(Direction::Down, "按下下键，坦克向下移动");
        break;
    case SDLK_SPACE:
        fire();
        break;
    default:
        break;
    }
}

void MainGame::onPad(const KeyChange& change) {
    if (change.pressed)
        onKeyPress(change.key);
    else
        onKeyRelease(change.key);
}

// Releasing any arrow stops the tank, even with another arrow still held.
void MainGame::onKeyRelease(SDL_Keycode key) {
    const bool arrow = key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN;
    if (arrow && my_tank && my_tank->live)
        my_tank->stop = true;
}

// The limit counts every entry of bulletList, dead ones not yet removed too.
void MainGame::fire() {
    sayLine("发射子弹");
    if (bulletList.size() < MAX_BULLETS) {
        bulletList.push_back(my_tank->shot());
        Music(asset::FIRE_SOUND).play();
    } else {
        sayLine("子弹数量不足");
    }
    char line[64];
    std::snprintf(line, sizeof line, "当前子弹的数量：%zu", bulletList.size());
    sayLine(line);
}

void MainGame::endGame() {
    sayFarewell();
    std::exit(0);
}

void MainGame::blitWalls() {
    passOver(WallList, [](Wall& wall) { wall.displayWall(); });
}

void MainGame::displayPlayerTank() {
    if (my_tank && my_tank->live)
        my_tank->diaplayTank();
    else
        my_tank.reset();
}

void MainGame::blitEnemyTank() {
    passOver(enemyTankList, [](EnemyTank& enemy) {
        enemy.diaplayTank();
        enemy.randMove();
        enemy.hitWalls();
        enemy.hitMyTank();
        if (auto bullet = enemy.shot())
            Enemy_bulletList.push_back(std::move(bullet));
    });
}

void MainGame::blitEnemyBullet() {
    passOver(Enemy_bulletList, [](Bullet& bullet) {
        bullet.display();
        bullet.move();
        bullet.hitWalls();
        // Once one bullet of the pass has destroyed the player, the rest pass by.
        if (my_tank && my_tank->live)
            bullet.hitPlayerTank();
    });
}

void MainGame::displayExplodes() {
    passOver(ExplodeList, [](Explode& explode) { explode.displayExplode(); });
}

// The destroyed player's tank still takes its step: only `stop` decides.
void MainGame::movePlayerTank() {
    if (!my_tank || my_tank->stop)
        return;
    my_tank->move();
    my_tank->hitWalls();
    my_tank->hitEnemyTank();
}

void MainGame::blitBullet() {
    passOver(bulletList, [](Bullet& bullet) {
        bullet.display();
        bullet.move();
        bullet.hitEnemyTank();
        bullet.hitWalls();
    });
}
