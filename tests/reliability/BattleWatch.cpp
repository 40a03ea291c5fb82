/*
 * Compares the game's global tank, bullet, wall and explosion lists with what earlier calls saw,
 * and returns the first broken rule as text, or an empty string. BattleWatch::afterFrame drives it
 * all: a bullet limit, then a DeathRecord per list, then ExplosionWatch, which ages its known
 * explosions before it takes in new ones. Passes are counted by calls, so it has to run exactly
 * once after each frame.
 */
#include "BattleWatch.h"

#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/Explode.h"
#include "items/MyTank.h"
#include "items/Wall.h"

#include <algorithm>

namespace {

constexpr std::size_t MAX_BULLETS = 3;
constexpr int PICTURES = 5;
// Five passes show the pictures, the sixth ends the explosion, the seventh removes it.
constexpr int ENDING_PASS = PICTURES + 1;
constexpr int REMOVING_PASS = PICTURES + 2;

template <typename Item>
std::vector<const BaseItem*> itemsOf(const std::vector<std::unique_ptr<Item>>& list) {
    std::vector<const BaseItem*> items;
    for (const auto& item : list)
        items.push_back(item.get());
    return items;
}

std::vector<const BaseItem*> playerAsList() {
    if (!MainGame::my_tank)
        return {};
    return {MainGame::my_tank.get()};
}

template <typename Item> bool contains(const std::vector<Item>& items, const Item& wanted) {
    return std::find(items.begin(), items.end(), wanted) != items.end();
}

// Compares addresses only, since `wanted` comes from an earlier frame and may already be
// destroyed; it may be dereferenced only once found here.
const Explode* findExplosion(const Explode* wanted) {
    for (const auto& explosion : MainGame::ExplodeList)
        if (explosion.get() == wanted)
            return wanted;
    return nullptr;
}

// The pictures shown so far and the flag that passes leave behind.
bool showsPasses(const Explode& explosion, int passes) {
    // The step stops at 5 while the flag still changes: after 5 passes it is step 5 and alive,
    // after 6 step 5 and dead.
    return explosion.step == std::min(passes, PICTURES) && explosion.live == (passes < ENDING_PASS);
}

} // namespace

std::string DeathRecord::check(const char* list, const std::vector<const BaseItem*>& items) {
    std::vector<const BaseItem*> dead;
    for (const BaseItem* item : items) {
        if (!item->live)
            dead.push_back(item);
        else if (contains(dead_, item))
            return std::string("an item of ") + list + " came back to life";
    }
    // Replacing the whole set, not adding to it, is what forgets items that left the list.
    dead_ = std::move(dead);
    return "";
}

std::string ExplosionWatch::afterFrame() {
    std::vector<const Explode*> known;
    // `known` carries the explosions already accounted for to takeNew, which would otherwise
    // record them a second time.
    std::string problem = followKnown(known);
    if (problem.empty())
        problem = takeNew(known);
    return problem;
}

std::string ExplosionWatch::followKnown(std::vector<const Explode*>& known) {
    std::vector<Record> kept;
    // Works on copies, so a finding returns with the stored records as they were before this
    // frame.
    for (Record record : records_) {
        record.passes += 1;
        const Explode* explosion = findExplosion(record.explosion);
        if (record.passes == REMOVING_PASS) {
            // Still listed and not new (a new one is alive) means never removed.
            if (explosion && !explosion->live)
                return "an explosion outlived its seventh pass";
            // The record ends here and its address stays out of `known`, so a live explosion that
            // now has that address is taken as new.
            continue;
        }
        if (!explosion)
            return "an explosion left after " + std::to_string(record.passes) + " passes";
        // The rectangle's address is compared, not its position: the explosion must keep the very
        // object it was first seen with.
        if (explosion->rect.get() != record.rect)
            return "an explosion's rectangle changed";
        if (!showsPasses(*explosion, record.passes))
            return "an explosion is at picture " + std::to_string(explosion->step) + " after " +
                   std::to_string(record.passes) + " passes";
        known.push_back(explosion);
        kept.push_back(record);
    }
    records_ = std::move(kept);
    return "";
}

// A new explosion holds the rectangle of a tank that this frame destroyed. The
// player's is made in the enemy bullet pass, before the explosion pass that
// already showed its first picture; an enemy's in the player's bullet pass, after it.
std::string ExplosionWatch::takeNew(const std::vector<const Explode*>& known) {
    for (const auto& owned : MainGame::ExplodeList) {
        const Explode* explosion = owned.get();
        if (contains(known, explosion))
            continue;
        const Rect* rect = explosion->rect.get();
        // Stays -1 when no dead tank owns the rectangle; 0 and 1 are both valid starting counts.
        int passes = -1;
        if (MainGame::my_tank && MainGame::my_tank->rect.get() == rect && !MainGame::my_tank->live)
            passes = 1;
        for (const auto& enemy : MainGame::enemyTankList)
            if (enemy->rect.get() == rect && !enemy->live)
                passes = 0;
        if (passes < 0)
            return "an explosion is not at a destroyed tank's own rectangle";
        if (!showsPasses(*explosion, passes))
            return "a new explosion is at picture " + std::to_string(explosion->step);
        (passes == 1 ? madeForPlayer : madeForEnemies) += 1;
        records_.push_back({explosion, rect, passes});
    }
    return "";
}

std::string BattleWatch::afterFrame() {
    if (MainGame::bulletList.size() > MAX_BULLETS)
        return "the player has " + std::to_string(MainGame::bulletList.size()) + " bullets";
    // Tanks are told apart by address. A frame without a player resets the remembered address to
    // null, so the next tank counts even if it reuses the old one.
    if (MainGame::my_tank && MainGame::my_tank.get() != lastPlayer_)
        playerTanksMade += 1;
    lastPlayer_ = MainGame::my_tank.get();
    // The braced list is built in full before the loop starts, so each watch updates its memory
    // even when an earlier one has a finding; the first finding in this order is returned.
    for (const std::string& problem :
         {player_.check("my_tank", playerAsList()),
          enemies_.check("enemyTankList", itemsOf(MainGame::enemyTankList)),
          bullets_.check("bulletList", itemsOf(MainGame::bulletList)),
          enemyBullets_.check("Enemy_bulletList", itemsOf(MainGame::Enemy_bulletList)),
          walls_.check("WallList", itemsOf(MainGame::WallList)), explosions.afterFrame()})
        if (!problem.empty())
            return problem;
    return "";
}
