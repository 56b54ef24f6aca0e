// The virtual-table slot of a virtual member function, for checking that a
// header of ours lays out an outside library's classes in the library's
// order.  Under the Itanium C++ ABI (GCC and Clang on Linux) a pointer to a
// virtual member function holds 1 + the slot's byte offset in the table;
// the two destructors of a class take slots 0 and 1.
#pragma once

#include <cstddef>
#include <cstring>

namespace vrktest {

template <class F>
std::ptrdiff_t virtualSlot(F member) {
    static_assert(sizeof(F) >= sizeof(std::ptrdiff_t), "a pointer to member function");
    std::ptrdiff_t word = 0;
    std::memcpy(&word, &member, sizeof word);
    if ((word & 1) == 0) return -1;  // not virtual
    return (word - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

}  // namespace vrktest
