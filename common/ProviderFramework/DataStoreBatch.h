// A pass over a store that may add many entries (a plug-in's start, which
// stores an entry for every member it has not seen before): its writes are
// held and written by commit() in one change of the file, one rewrite and
// one sync for all, instead of one each.  Reads through the batch see the
// held writes.  A batch belongs to the one thread that made it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "DataStore.h"

namespace VRK {

class DataStoreBatch : public DataStore {
public:
    explicit DataStoreBatch(DataStore& store) : _store(store) {}
    // Commits what is still held.
    ~DataStoreBatch() override;
    DataStoreBatch(const DataStoreBatch&) = delete;
    DataStoreBatch& operator=(const DataStoreBatch&) = delete;

    bool exists(const std::string& key) override;
    bool fetchBool(const std::string& key) override;
    // Held until commit(); true.
    bool storeBool(const std::string& key, bool value) override;
    bool storeBools(const std::vector<std::pair<std::string, bool>>& entries) override;

    // Writes the held entries to the store (DataStore::storeBools): false
    // when the file could not be written, and none of them is then stored.
    // Nothing is held afterwards either way.
    bool commit();

private:
    const std::pair<std::string, bool>* _held(const std::string& key) const;

    DataStore& _store;
    std::vector<std::pair<std::string, bool>> _entries;  // in order of first write, each key once
};

}  // namespace VRK
