#pragma once

#include "platform/SilencedStream.h"

#include "shared/Direction.h"
#include "shared/Rect.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

class Tank;
class Bullet;
class Wall;

// The game's own start-up (window, tanks, walls, caption, start sound) and its
// first frame, so that the status line's font is open, its picture rendered and
// the game controllers started.
void startBattle();

enum class FrameKind {
    // The player's tank driving, five enemy tanks, the walls, three of the player's
    // shells and two enemy shells in flight, clear of everything: nothing is made.
    Steady,
    // The space bar pressed with two of the player's shells in flight, one of them
    // about to hit an enemy tank: a shot and an explosion are made, with the
    // pictures and sounds that making them loads.
    Busy,
};

// A started battle laid out for one kind of frame, and put back exactly so before
// each frame: the frames measured all do the same work instead of drifting as the
// tanks wander and the shells fly off.
class ArrangedFrame {
public:
    explicit ArrangedFrame(FrameKind kind);

    // Puts every item back, reseeds the game's generator with a seed under which
    // no enemy tank fires, and queues the frame's key press.
    void prepare() const;
    // After the frame: whether it made exactly what its kind makes.
    bool madeWhatItShould() const;

    // What a frame can change in an item, to be put back.
    struct TankState {
        Tank* tank;
        Rect rect;
        Direction direction;
        bool stop;
        bool live;
        int oldLeft;
        int oldTop;
    };
    struct EnemyState {
        TankState tank;
        int step;
    };
    struct BulletState {
        Bullet* bullet;
        Rect rect;
        bool live;
    };
    struct WallState {
        Wall* wall;
        int hp;
        bool live;
    };

private:
    void remember();
    void findQuietSeed();

    FrameKind kind_;
    std::uint32_t seed_ = 0;
    TankState player_{};
    std::vector<EnemyState> enemies_;
    std::vector<BulletState> shells_;
    std::vector<BulletState> enemyShells_;
    std::vector<WallState> walls_;
};
