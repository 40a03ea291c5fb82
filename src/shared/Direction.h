#pragma once

#include <cstddef>

enum class Direction : char { Up = 'U', Down = 'D', Left = 'L', Right = 'R' };

// Where a tank keeps its picture for each direction.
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
