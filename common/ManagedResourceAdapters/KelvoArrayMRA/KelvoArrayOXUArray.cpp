/*
 * Keeps the member drives a provider last saw for an array and finds the arrays that came or went
 * between two refreshes. Both searches go through one identifier lookup, and a change of members
 * shows up only through a changed identifier. The last seen lists pass in and out as copies under
 * their guards, separately for data and spares, so reading both is not one atomic step.
 */
#include "KelvoArrayOXUArray.h"

#include "KelvoArrayTexts.h"

KelvoArrayOXUArray::KelvoArrayOXUArray() = default;

KelvoArrayOXUArray::KelvoArrayOXUArray(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource("KelvoArrayOXUArray");
    _logger.info("cxtor()");
}

KelvoArrayOXUArray::~KelvoArrayOXUArray() { _logger.info("dxtor()"); }

void KelvoArrayOXUArray::getLastDataDisks(std::vector<KelvoArrayPhysicalDisk>& out) const {
    out = _lastDataDisks.get();
}

void KelvoArrayOXUArray::setLastDataDisks(std::vector<KelvoArrayPhysicalDisk>& disks) {
    _lastDataDisks.set(disks);
}

void KelvoArrayOXUArray::getLastSpareDisks(std::vector<KelvoArrayPhysicalDisk>& out) const {
    out = _lastSpareDisks.get();
}

void KelvoArrayOXUArray::setLastSpareDisks(std::vector<KelvoArrayPhysicalDisk>& disks) {
    _lastSpareDisks.set(disks);
}

bool KAOXUArrayInVector(KelvoArrayOXUArray& array, std::vector<KelvoArrayOXUArray>& list) {
    return findOXUArrayInVector(array.getArrayID(), list) >= 0;
}

namespace {

bool holdsArray(std::vector<KelvoArrayOXUArray>& list, const KelvoArrayOXUArray& a) {
    return findOXUArrayInVector(a.getArrayID(), list) >= 0;
}

}  // namespace

void findNewKAOXUArrays(std::vector<KelvoArrayOXUArray>& old, std::vector<KelvoArrayOXUArray>& current,
                        std::vector<KelvoArrayOXUArray>& out) {
    // The result replaces whatever the caller had in the output list.
    out = kelvoarray::missingFrom(current, old, holdsArray);
}

void findRemovedKAOXUArrays(std::vector<KelvoArrayOXUArray>& old, std::vector<KelvoArrayOXUArray>& current,
                            std::vector<KelvoArrayOXUArray>& out) {
    out = kelvoarray::missingFrom(old, current, holdsArray);
}

// Arrays whose identifier was never set all carry "Undefined" and so match each other.
int findOXUArrayInVector(std::string id, std::vector<KelvoArrayOXUArray>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].getArrayID() == id) return static_cast<int>(i);
    return -1;
}
