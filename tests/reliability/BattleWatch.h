#pragma once

#include <string>
#include <vector>

class Explode;
struct BaseItem;
struct Rect;

// Remembers which items of one list were seen dead, so that one seen alive again
// is caught. An item that leaves its list is forgotten: its address may go to a
// new item, and a new item is not the old one.
class DeathRecord {
public:
    // The first finding, or "".
    std::string check(const char* list, const std::vector<const BaseItem*>& items);

private:
    std::vector<const BaseItem*> dead_;
};

// Follows every explosion from the frame that made it to the pass that removes it.
class ExplosionWatch {
public:
    // The first finding, or "".
    std::string afterFrame();

    int madeForPlayer = 0;
    int madeForEnemies = 0;

private:
    struct Record {
        const Explode* explosion;
        const Rect* rect;
        int passes; // explosion passes since the explosion was made
    };
    std::string followKnown(std::vector<const Explode*>& known);
    std::string takeNew(const std::vector<const Explode*>& known);

    std::vector<Record> records_;
};

// Everything checked between the frames of a battle.
class BattleWatch {
public:
    // The first finding, or "".
    std::string afterFrame();

    ExplosionWatch explosions;
    int playerTanksMade = 0; // after the first, each one made by R

private:
    DeathRecord player_;
    DeathRecord enemies_;
    DeathRecord bullets_;
    DeathRecord enemyBullets_;
    DeathRecord walls_;
    const void* lastPlayer_ = nullptr;
};
