// One allocation of a given size made to fail.  A test program that links
// vrkfailingallocation has the global allocation functions of
// FailingAllocation.cpp (malloc and free beneath), so that the next
// allocation of `size` bytes, by any thread, fails: operator new throws
// std::bad_alloc and its nothrow form gives null.
#pragma once

#include <cstddef>

namespace vrktest {

// 0 fails none.
void failOneAllocationOf(std::size_t size);
// Whether the allocation set by failOneAllocationOf() is still to come.
bool allocationFailurePending();

}  // namespace vrktest
