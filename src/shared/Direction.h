#pragma once

#include <cstddef>

enum class Direction : char { Up = 'U', Down = 'D', Left = 'L', Right = 'R' };

// The order in which a tank's four pictures are loaded and kept.
constexpr Direction ALL_DIRECTIONS[] = {Direction::Up, Direction::Down, Direction::Left,
                                        Direction::Right};

constexpr std::size_t indexOf(Direction direction) {
    switch (direction) {
    case Direction::Up:
        return 0;
    case Direction::Down:
        return 1;
    case Direction::Left:
        return 2;
    case Direction::Right:
        return 3;
    }
    return 0;
}
