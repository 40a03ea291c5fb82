#include "Demos.h"

#include <algorithm>

namespace {

using Strokes = std::vector<TimedStroke>;

TimedStroke press(int frame, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    return {frame, {key, true, modifiers, false}};
}

TimedStroke release(int frame, SDL_Keycode key) {
    return {frame, {key, false, KMOD_NONE, false}};
}

TimedStroke autoRepeat(int frame, SDL_Keycode key) {
    return {frame, {key, true, KMOD_NONE, true}};
}

// Press and release within one frame.
void tap(Strokes& strokes, int frame, SDL_Keycode key) {
    strokes.push_back(press(frame, key));
    strokes.push_back(release(frame, key));
}

void tapEvery(Strokes& strokes, int first, int last, int every, SDL_Keycode key) {
    for (int frame = first; frame <= last; frame += every)
        tap(strokes, frame, key);
}

// All four ways, two arrows held at once, a key's auto-repeat, keys the game
// ignores, a wall and the window's edges in the way.
Demo steering() {
    Strokes strokes = {
        press(5, SDLK_RIGHT),      release(35, SDLK_RIGHT),
        press(40, SDLK_DOWN),      release(70, SDLK_DOWN),
        press(75, SDLK_LEFT),      press(76, SDLK_UP),
        release(90, SDLK_LEFT),    release(95, SDLK_UP),
        press(100, SDLK_UP),       autoRepeat(110, SDLK_UP),
        autoRepeat(111, SDLK_UP),  release(140, SDLK_UP),
        press(145, SDLK_a),        press(146, SDLK_LSHIFT),
        release(150, SDLK_a),      press(151, SDLK_LEFT, KMOD_LSHIFT),
        release(152, SDLK_LSHIFT), release(230, SDLK_LEFT),
        press(235, SDLK_DOWN),     release(260, SDLK_DOWN),
    };
    Tally shows;
    shows.steers = 7;
    return {"steering", 3, 270, strokes, shows};
}

// Three shells at most in flight; the fourth and fifth press are refused, also
// two in one frame; the dead shells free their places only once removed.
Demo fireLimit() {
    Strokes strokes;
    tapEvery(strokes, 5, 8, 1, SDLK_SPACE);
    tap(strokes, 9, SDLK_SPACE);
    tap(strokes, 9, SDLK_SPACE);
    tapEvery(strokes, 14, 24, 1, SDLK_SPACE);
    strokes.push_back(press(75, SDLK_LEFT));
    strokes.push_back(release(76, SDLK_LEFT));
    for (int i = 0; i < 4; ++i)
        tap(strokes, 80, SDLK_SPACE);
    tapEvery(strokes, 85, 140, 5, SDLK_SPACE);
    Tally shows;
    shows.refusals = 5;
    return {"fire_limit", 5, 160, strokes, shows};
}

// Three hits bring the wall above the start down; the next shells fly through
// the gap and the tank follows them.
Demo wallWear() {
    Strokes strokes;
    tapEvery(strokes, 5, 45, 20, SDLK_SPACE);
    tapEvery(strokes, 65, 85, 20, SDLK_SPACE);
    strokes.push_back(press(100, SDLK_UP));
    strokes.push_back(release(150, SDLK_UP));
    Tally shows;
    shows.wallsDestroyed = 1;
    return {"wall_wear", 3, 170, strokes, shows};
}

// Through a gap shot into the walls, up into the enemies' row, firing both ways
// along it.
Strokes intoTheEnemyRow(int lastFrame) {
    Strokes strokes;
    tapEvery(strokes, 5, 45, 20, SDLK_SPACE);
    strokes.push_back(press(60, SDLK_UP));
    strokes.push_back(release(100, SDLK_UP));
    for (int frame = 105; frame + 10 <= lastFrame; frame += 40) {
        strokes.push_back(press(frame, SDLK_LEFT));
        strokes.push_back(release(frame, SDLK_LEFT));
        tap(strokes, frame + 2, SDLK_SPACE);
        strokes.push_back(press(frame + 20, SDLK_RIGHT));
        strokes.push_back(release(frame + 20, SDLK_RIGHT));
        tap(strokes, frame + 22, SDLK_SPACE);
    }
    return strokes;
}

Demo kills() {
    Tally shows;
    shows.enemiesDestroyed = 2;
    shows.explosions = 5;
    return {"kills", 9, 400, intoTheEnemyRow(400), shows};
}

// R taps all along: ignored while the tank lives, and while the destroyed one is
// still shown; a new tank once it is gone, which then takes commands again.
Demo playerDestroyedAndR() {
    Strokes strokes = intoTheEnemyRow(600);
    tapEvery(strokes, 3, 600, 25, SDLK_r);
    Tally shows;
    shows.playerLosses = 1;
    shows.playersRemade = 1;
    return {"player_destroyed_and_r", 2, 600, strokes, shows};
}

// A player mashing the keyboard through a long battle.
Demo randomBattle() {
    constexpr int FRAMES = 3000;
    constexpr std::uint32_t SEED = 8;
    KeyMix keys(SEED);
    Strokes strokes;
    for (int frame = 1; frame <= FRAMES; ++frame)
        for (const KeyStroke& stroke : keys.nextFrame())
            strokes.push_back({frame, stroke});
    Tally shows;
    shows.steers = 100;
    shows.refusals = 10;
    shows.enemiesDestroyed = 1;
    shows.playerLosses = 1;
    shows.playersRemade = 1;
    return {"random_battle", SEED, FRAMES, strokes, shows};
}

// Strokes come in the order of their frames, and in the order given within one.
std::vector<Demo> sorted(std::vector<Demo> all) {
    for (Demo& demo : all)
        std::stable_sort(
            demo.strokes.begin(), demo.strokes.end(),
            [](const TimedStroke& a, const TimedStroke& b) { return a.frame < b.frame; });
    return all;
}

} // namespace

const std::vector<Demo>& demos() {
    static const std::vector<Demo> all = sorted(
        {steering(), fireLimit(), wallWear(), kills(), playerDestroyedAndR(), randomBattle()});
    return all;
}
