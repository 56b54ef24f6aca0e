// Small persistent key/value store of a provider, one text file per store:
// "/etc/cim/" + name + ".txt" (through the fixed-path mapping), one line
// "key value\r\n" per entry.
//
// Keys are usually object-path texts.  A blank, tab, CR, LF or "%" inside a
// key or value is written percent-escaped ("%20", "%09", "%0D", "%0A",
// "%25") and unescaped on reading, so such texts stay one entry on one line,
// while entries without them are written exactly as the plain format has
// always had them.  A key that an older writer stored with a "%" of its own
// is still found under its plain text.
//
// Every change rewrites the file: under an exclusive lock on "<file>.lock"
// (held by every writer, in any process, from reading the file to replacing
// it) the current file is read again, the one line is changed, and a new
// copy of the writer's own is written, synced and renamed over the old one.
// So the file on disk is always either the old or the new store, never a
// part of one; no writer loses another's lines; and every line a change does
// not touch is written back byte for byte.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VRK {

// Thrown by makeDataStore when the store's file can be neither opened nor
// created (or the store name is not a plain file name).
class DataStoreError : public std::runtime_error {
public:
    explicit DataStoreError(const std::string& what) : std::runtime_error(what) {}
};

class DataStore {
public:
    virtual ~DataStore() = default;

    // True when the store holds an entry whose key equals `key` exactly.
    virtual bool exists(const std::string& key) = 0;
    // Stores "1" or "0" under `key`, replacing an existing entry or adding
    // one, and writes the file at once.  False when the file could not be
    // written (or locked, or read again); the store then keeps its previous
    // contents, in memory and on disk.
    virtual bool storeBool(const std::string& key, bool value) = 0;
    // The stored text read as a number (non-zero is true); false when the
    // key is missing.
    virtual bool fetchBool(const std::string& key) = 0;
    // Stores several entries in one change of the file: the same lines as
    // storeBool for each in turn, written with one rewrite and one sync.
    // All are written or none; false as for storeBool.
    virtual bool storeBools(const std::vector<std::pair<std::string, bool>>& entries) = 0;
};

// A new store kept open in "/etc/cim/<name>.txt", created with mode 0600
// when missing.  Never null; the caller owns the store.  Throws
// DataStoreError when the file cannot be opened or created, or when `name`
// is empty or holds a "/".
DataStore* makeDataStore(const std::string& name);

}  // namespace VRK
