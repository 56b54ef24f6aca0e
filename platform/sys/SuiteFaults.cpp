#include "SuiteFaults.h"

#include <mutex>

namespace VRK {
namespace sys {

namespace {

struct Faults {
    std::mutex mutex;
    std::size_t count = 0;
    std::string latest;
};

Faults& faults() {
    static Faults* f = new Faults;  // never destroyed: a thread may report during static teardown
    return *f;
}

}  // namespace

void reportFault(const std::string& text) {
    Faults& f = faults();
    std::lock_guard<std::mutex> lock(f.mutex);
    ++f.count;
    f.latest = text;
}

std::size_t faultsReported() {
    Faults& f = faults();
    std::lock_guard<std::mutex> lock(f.mutex);
    return f.count;
}

std::string latestFault() {
    Faults& f = faults();
    std::lock_guard<std::mutex> lock(f.mutex);
    return f.latest;
}

}  // namespace sys
}  // namespace VRK
