/*
 * Lays the game's global battle out in fixed positions, records that state and puts it back before
 * each frame, so that repeated frames start alike. startBattle has to run first, because the
 * layout reuses the tanks and walls it finds in MainGame and only makes the shells anew. Building
 * an ArrangedFrame then lays out, remembers, and runs trial frames until a seed gives the wanted
 * result. After that a caller repeats prepare(), one MainGame::frameSteps() and
 * madeWhatItShould(). The remembered states hold raw pointers to items MainGame owns, so a
 * replaced item is noticed and ends in an exception.
 */
#include "Battle.h"

#include "BattleSetup.h"
#include "SdlEvents.h"
#include "game/Layout.h"
#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/Explode.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "shared/Random.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace {

struct Placement {
    int left;
    int top;
    Direction direction;
};

constexpr Placement PLAYER = {PLAYER_START_LEFT, PLAYER_START_TOP, Direction::Up};
constexpr int ENEMY_STEPS_LEFT = 10; // a wander that goes on through the frame
constexpr std::array<Placement, 5> ENEMIES = {{{20, 40, Direction::Down},
                                               {150, 40, Direction::Left},
                                               {290, 40, Direction::Right},
                                               {430, 40, Direction::Up},
                                               {560, 40, Direction::Down}}};
// Matched to ENEMIES by index in layOut, so both arrays must keep the same length.
constexpr std::array<int, 5> ENEMY_SPEEDS = {1, 2, 3, 4, 5};
// Shells well away from the walls, the tanks and the edges.
constexpr std::array<Placement, 3> STEADY_SHELLS = {
    {{420, 400, Direction::Up}, {480, 330, Direction::Up}, {600, 270, Direction::Up}}};
// The first one enters the first enemy tank's lower edge when it moves.
constexpr std::array<Placement, 2> BUSY_SHELLS = {
    {{45, 95, Direction::Up}, {420, 400, Direction::Up}}};
constexpr std::array<Placement, 2> ENEMY_SHELLS = {
    {{100, 300, Direction::Down}, {550, 420, Direction::Down}}};
constexpr std::uint32_t MAX_SEEDS_TRIED = 10000;

// The old position is set to the new one as well, so nothing is left of where the tank stood
// before.
void place(Tank& tank, const Placement& where) {
    tank.rect->left = where.left;
    tank.rect->top = where.top;
    tank.oldLeft = where.left;
    tank.oldTop = where.top;
    tank.direction = where.direction;
    tank.live = true;
}

template <std::size_t N>
void loadShells(std::vector<std::unique_ptr<Bullet>>& list, const Tank& from,
                const std::array<Placement, N>& placements) {
    // Clearing destroys the shells the list owned, so pointers remembered from an earlier layout
    // dangle; layOut therefore has to come before remember().
    list.clear();
    for (const Placement& where : placements)
        battle::placeBullet(list, from, where.left, where.top, where.direction);
}

void layOut(FrameKind kind) {
    // The loop below indexes both ENEMIES and the tank list, so their sizes must agree before
    // anything is moved.
    if (!MainGame::my_tank || MainGame::enemyTankList.size() != ENEMIES.size())
        throw std::logic_error("the battle was not started");
    MyTank& player = *MainGame::my_tank;
    place(player, PLAYER);
    player.stop = false;
    for (std::size_t i = 0; i < ENEMIES.size(); ++i) {
        EnemyTank& enemy = *MainGame::enemyTankList[i];
        place(enemy, ENEMIES[i]);
        // Speed is set only here: it is not among the remembered states, so prepare() does not put
        // it back.
        enemy.speed = ENEMY_SPEEDS[i];
        enemy.step = ENEMY_STEPS_LEFT;
    }
    // The walls are shared by successive arrangements, so they are reset to full values here
    // instead of being taken as the last frames left them.
    for (const auto& wall : MainGame::WallList) {
        wall->hp = 3;
        wall->live = true;
    }
    if (kind == FrameKind::Steady)
        loadShells(MainGame::bulletList, player, STEADY_SHELLS);
    else
        loadShells(MainGame::bulletList, player, BUSY_SHELLS);
    loadShells(MainGame::Enemy_bulletList, *MainGame::enemyTankList.front(), ENEMY_SHELLS);
    MainGame::ExplodeList.clear();
}

// Drops what the last frame appended and checks that the rest is what was
// remembered: a frame that removed an item was not one of the arranged kind.
template <typename Item, typename State, typename Restore>
void putBack(std::vector<std::unique_ptr<Item>>& list, const std::vector<State>& states,
             Restore restore) {
    if (list.size() < states.size())
        throw std::logic_error("an arranged frame removed an item");
    // The check above means this can only shrink the list, dropping items from its end. In a busy
    // frame two shells were remembered and the shot makes three, so the third is destroyed.
    list.resize(states.size());
    for (std::size_t i = 0; i < states.size(); ++i)
        restore(*list[i], states[i]);
}

} // namespace

void startBattle() {
    MainGame::startUp();
    MainGame::firstFrameSteps();
}

namespace {

// The rectangle is copied by value, so later moves don't alter the state; the address is kept only
// to recognise the tank again.
ArrangedFrame::TankState stateOf(Tank& tank) {
    return {&tank, *tank.rect, tank.direction, tank.stop, tank.live, tank.oldLeft, tank.oldTop};
}

void restore(Tank& tank, const ArrangedFrame::TankState& state) {
    if (&tank != state.tank)
        throw std::logic_error("a tank was replaced");
    *tank.rect = state.rect;
    tank.direction = state.direction;
    tank.stop = state.stop;
    tank.live = state.live;
    tank.oldLeft = state.oldLeft;
    tank.oldTop = state.oldTop;
}

std::vector<ArrangedFrame::BulletState>
shellStates(const std::vector<std::unique_ptr<Bullet>>& list) {
    std::vector<ArrangedFrame::BulletState> states;
    for (const auto& shell : list)
        states.push_back({shell.get(), *shell->rect, shell->live});
    return states;
}

void restore(Bullet& shell, const ArrangedFrame::BulletState& state) {
    if (&shell != state.bullet)
        throw std::logic_error("a shell list changed");
    *shell.rect = state.rect;
    shell.live = state.live;
}

} // namespace

// The order matters: the state must be remembered before trial frames change it, and the search
// itself relies on prepare(). The last trial leaves a played frame behind, hence the final
// prepare().
ArrangedFrame::ArrangedFrame(FrameKind kind) : kind_(kind) {
    layOut(kind);
    remember();
    findQuietSeed();
    prepare();
}

void ArrangedFrame::remember() {
    player_ = stateOf(*MainGame::my_tank);
    enemies_.clear();
    for (const auto& enemy : MainGame::enemyTankList)
        enemies_.push_back({stateOf(*enemy), enemy->step});
    shells_ = shellStates(MainGame::bulletList);
    enemyShells_ = shellStates(MainGame::Enemy_bulletList);
    walls_.clear();
    for (const auto& wall : MainGame::WallList)
        walls_.push_back({wall.get(), wall->hp, wall->live});
}

// Const because it changes the game's global state and none of its own members. It throws if the
// last frame removed or replaced an item, as that can't be undone from the remembered values.
void ArrangedFrame::prepare() const {
    if (!MainGame::my_tank)
        throw std::logic_error("the player's tank was discarded");
    restore(*MainGame::my_tank, player_);
    putBack(MainGame::enemyTankList, enemies_, [](EnemyTank& enemy, const EnemyState& state) {
        restore(enemy, state.tank);
        enemy.step = state.step;
    });
    putBack(MainGame::bulletList, shells_,
            [](Bullet& shell, const BulletState& state) { restore(shell, state); });
    putBack(MainGame::Enemy_bulletList, enemyShells_,
            [](Bullet& shell, const BulletState& state) { restore(shell, state); });
    putBack(MainGame::WallList, walls_, [](Wall& wall, const WallState& state) {
        if (&wall != state.wall)
            throw std::logic_error("the wall list changed");
        wall.hp = state.hp;
        wall.live = state.live;
    });
    MainGame::ExplodeList.clear();
    // Flushing comes before the key press is queued, otherwise it would discard that press too; it
    // also keeps leftover events from reaching the next frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (kind_ == FrameKind::Busy && !pushKey(SDLK_SPACE, true))
        throw std::runtime_error(std::string("cannot press space: ") + SDL_GetError());
    // During the search this is the candidate being tried, afterwards the one that was found, so
    // trial and measured frames start from the same random sequence.
    Random::seed(seed_);
}

bool ArrangedFrame::madeWhatItShould() const {
    // Sizes are compared first, and the loop stops at the first difference, so the index stays
    // within both lists.
    bool wallsUntouched = MainGame::WallList.size() == walls_.size();
    for (std::size_t i = 0; wallsUntouched && i < walls_.size(); ++i)
        wallsUntouched = MainGame::WallList[i]->hp == walls_[i].hp;
    const bool noEnemyShot = MainGame::Enemy_bulletList.size() == enemyShells_.size();
    // With two shells laid out, a busy frame must end with three listed and one explosion. The
    // shell that hit therefore still counts, even if it is no longer live.
    if (kind_ == FrameKind::Busy)
        return wallsUntouched && noEnemyShot && MainGame::bulletList.size() == shells_.size() + 1 &&
               MainGame::ExplodeList.size() == 1;
    // A steady frame must keep its three shells listed and live, since a spent shell may still be
    // in the list.
    bool shellsFlying = MainGame::bulletList.size() == shells_.size();
    for (const auto& shell : MainGame::bulletList)
        shellsFlying = shellsFlying && shell->live;
    return wallsUntouched && noEnemyShot && shellsFlying && MainGame::ExplodeList.empty();
}

// Each enemy tank draws for a shot every frame; the first seed under which none
// fires keeps the frame what it was arranged to be.
void ArrangedFrame::findQuietSeed() {
    const SilencedStream quiet(SilencedStream::Output);
    // The member itself is the loop counter because prepare() reads it; returning early leaves the
    // seed that worked in place. Seeds 1 to 9999 are tried.
    for (seed_ = 1; seed_ < MAX_SEEDS_TRIED; ++seed_) {
        prepare();
        MainGame::frameSteps();
        if (madeWhatItShould())
            return;
    }
    throw std::runtime_error("no seed keeps the enemy tanks from firing");
}
