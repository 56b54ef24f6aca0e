// Entries kept in a vector, found by a hashed key: open addressing over a
// power of two of slots, each slot an entry's position + 1 (0: empty), at
// most half of them filled.  The owner hashes the key and says which entry
// holds it (the class tables hash names without regard to case, CimNames.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vrkcimom {

class PositionIndex {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // True when `entries` entries need more slots than there are: the slots
    // are then made anew, empty, for the owner to place every entry again.
    // At least four slots per entry, so growing is rare.
    bool makeRoom(std::size_t entries) {
        if (2 * entries <= slots_.size()) return false;
        std::size_t n = 64;
        while (n < 4 * entries) n *= 2;
        slots_.assign(n, 0);
        return true;
    }
    // Every slot empty again, for the owner to place its entries anew.
    void clear() { std::fill(slots_.begin(), slots_.end(), 0); }
    bool empty() const { return slots_.empty(); }

    // The slot of the entry for which holdsKey(position) is true, or the
    // empty slot where it would go, probing from `hash`.  Needs slots.
    template <class HoldsKey>
    std::size_t slotOf(std::uint64_t hash, HoldsKey holdsKey) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t at = slots_[slot];
            if (at == 0 || holdsKey(std::size_t{at} - 1)) return slot;
        }
    }
    // The position in `slot`, kNone for an empty one.
    std::size_t at(std::size_t slot) const {
        return slots_[slot] == 0 ? kNone : std::size_t{slots_[slot]} - 1;
    }
    void put(std::size_t slot, std::size_t position) {
        slots_[slot] = static_cast<std::uint32_t>(position + 1);
    }

private:
    std::vector<std::uint32_t> slots_;
};

}  // namespace vrkcimom
