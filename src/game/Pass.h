#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Every pass over an item list goes this way. Each item that was in the list when
// the pass began is visited once, in order. A dead item is removed and gets
// nothing; a live one gets all the steps, even when one of them kills it, and is
// removed by the next pass. Removing never skips or repeats a neighbour, because
// the survivors are packed down behind the visit, and no pass adds to its own list.
template <typename Item, typename Steps>
void passOver(std::vector<std::unique_ptr<Item>>& list, Steps&& steps) {
    std::size_t kept = 0;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!list[i]->live)
            continue;
        steps(*list[i]);
        if (kept != i)
            list[kept] = std::move(list[i]);
        ++kept;
    }
    list.resize(kept);
}
