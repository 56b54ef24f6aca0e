// One drive array: the data and spare drives a controller configures
// together, from which logical drives are carved.  Arrays are matched across
// refreshes by their identifier, made of the member drive numbers, so an
// array whose members change is a removed array and a new one.
#pragma once

#include <string>
#include <vector>

#include "KelvoArrayGuarded.h"
#include "KelvoArrayPhysicalDisk.h"
#include "Logger.h"

class KelvoArrayOXUArray {
public:
    KelvoArrayOXUArray();
    explicit KelvoArrayOXUArray(Logger& logger);
    // Copies take every field and the logger; the snapshots are copied under
    // the source's guards, and each copy has guards of its own.
    KelvoArrayOXUArray(const KelvoArrayOXUArray&) = default;
    KelvoArrayOXUArray& operator=(const KelvoArrayOXUArray&) = default;
    virtual ~KelvoArrayOXUArray();

    std::vector<KelvoArrayPhysicalDisk> dataDisks;
    std::vector<KelvoArrayPhysicalDisk> spareDisks;

    std::string getArrayID() const { return _arrayId; }
    void setArrayID(std::string id) { _arrayId = std::move(id); }

    // The member lists the provider saw last, each under its guard.
    void getLastDataDisks(std::vector<KelvoArrayPhysicalDisk>& out) const;
    void setLastDataDisks(std::vector<KelvoArrayPhysicalDisk>& disks);
    void getLastSpareDisks(std::vector<KelvoArrayPhysicalDisk>& out) const;
    void setLastSpareDisks(std::vector<KelvoArrayPhysicalDisk>& disks);

private:
    Logger _logger;
    std::string _arrayId = "Undefined";
    kelvoarray::Guarded<std::vector<KelvoArrayPhysicalDisk>> _lastDataDisks;
    kelvoarray::Guarded<std::vector<KelvoArrayPhysicalDisk>> _lastSpareDisks;
};

// Whether an array of `list` has the identifier of `array`.
bool KAOXUArrayInVector(KelvoArrayOXUArray& array, std::vector<KelvoArrayOXUArray>& list);
// Clear `out`, then copy the arrays of `current` that `old` lacks (new) or
// of `old` that `current` lacks (removed), in list order.
void findNewKAOXUArrays(std::vector<KelvoArrayOXUArray>& old, std::vector<KelvoArrayOXUArray>& current,
                        std::vector<KelvoArrayOXUArray>& out);
void findRemovedKAOXUArrays(std::vector<KelvoArrayOXUArray>& old, std::vector<KelvoArrayOXUArray>& current,
                            std::vector<KelvoArrayOXUArray>& out);
// The index of the first array with identifier `id`, or -1.
int findOXUArrayInVector(std::string id, std::vector<KelvoArrayOXUArray>& list);
