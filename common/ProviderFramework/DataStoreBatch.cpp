/*
 * Puts an in-memory list of writes in front of another store and hands them on in a single
 * storeBools() call.
 */
#include "DataStoreBatch.h"

namespace VRK {

// The result of this last commit() is dropped, so a caller that has to know about a failed write
// calls commit() itself beforehand.
DataStoreBatch::~DataStoreBatch() { commit(); }

const std::pair<std::string, bool>* DataStoreBatch::_held(const std::string& key) const {
    for (const auto& entry : _entries)
        if (entry.first == key) return &entry;
    return nullptr;
}

bool DataStoreBatch::exists(const std::string& key) { return _held(key) || _store.exists(key); }

bool DataStoreBatch::fetchBool(const std::string& key) {
    if (const auto* entry = _held(key)) return entry->second;
    return _store.fetchBool(key);
}

bool DataStoreBatch::storeBool(const std::string& key, bool value) {
    if (auto* entry = const_cast<std::pair<std::string, bool>*>(_held(key)))
        entry->second = value;
    else
        _entries.emplace_back(key, value);
    return true;
}

bool DataStoreBatch::storeBools(const std::vector<std::pair<std::string, bool>>& entries) {
    for (const auto& entry : entries) storeBool(entry.first, entry.second);
    return true;
}

bool DataStoreBatch::commit() {
    std::vector<std::pair<std::string, bool>> entries;
    // Swapping first empties the batch even when the store fails, so the destructor does not try
    // the same entries again.
    entries.swap(_entries);
    return entries.empty() || _store.storeBools(entries);
}

}  // namespace VRK
