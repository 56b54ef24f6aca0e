// The first/next cursor the PCI adapters hand their data objects out with:
// 0 and a pointer into the adapter's own list, 2 when none is left.
#pragma once

#include <cstddef>
#include <vector>

namespace VRK {
namespace pci {

template <class T>
class MRACursor {
public:
    int first(std::vector<T>& list, T** out) {
        _next = 0;
        return next(list, out);
    }
    int next(std::vector<T>& list, T** out) {
        if (out == nullptr || _next >= list.size()) return 2;
        *out = &list[_next++];
        return 0;
    }

private:
    std::size_t _next = 0;
};

}  // namespace pci
}  // namespace VRK
