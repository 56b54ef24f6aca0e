#include "DataStore.h"

#include "DataStoreTxt.h"
#include "FrameworkNames.h"
#include "SystemPaths.h"

namespace VRK {

DataStore* makeDataStore(const std::string& name) {
    // The name becomes part of a path under the store directory; it must not
    // lead anywhere else.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        throw DataStoreError("invalid data store name \"" + name + "\"");
    return new DataStoreTxt(sys::mapPath(std::string(DataStoreDirectory) + name + ".txt"));
}

}  // namespace VRK
