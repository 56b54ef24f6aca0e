/*
 * Holds the profile records in memory and answers from them by position or by matching fields; the
 * two computer-system paths do not use the records at all. initialize fills the table, so before
 * it runs the count is 0, getRecord refuses every index and getECTPpath returns the empty path.
 */
#include "ProfileDB.h"

#include "CmpiBroker.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

ProfileDB::ProfileDB(Logger& logger) : _logger(logger) { _logger.appendLogSource(":ProfileDB"); }

ProfileDB::~ProfileDB() = default;

int ProfileDB::initialize() {
    _records = builtInProfiles();
    return 0;
}

long ProfileDB::getNumRecords() const { return static_cast<long>(_records.size()); }

int ProfileDB::getRecord(long index, PRPDBRec& record) const {
    if (index < 0 || index >= getNumRecords()) return 1;
    record = _records[static_cast<std::size_t>(index)];
    return 0;
}

CmpiCpp::CmpiObjectPath ProfileDB::getECTPpath(int organization, const std::string& otherOrganization,
                                               const std::string& registeredName,
                                               const std::string& version) const {
    for (const PRPDBRec& r : _records) {
        if (r.registeredOrganization != organization || r.otherOrganization != otherOrganization ||
            r.registeredName != registeredName)
            continue;
        // An empty version accepts the first record that passed the test above, so of two entries
        // that differ only in version the earlier one wins.
        if (!version.empty() && r.registeredVersion != version) continue;
        CmpiCpp::CmpiObjectPath path = newLocalPath(PRPNameSpace, "VRK_RegisteredProfile");
        path.addKey("InstanceID", "QZX:" + std::to_string(r.profileId));
        return path;
    }
    return CmpiCpp::makeCmpiObjectPath(localBroker());
}

CmpiCpp::CmpiObjectPath ProfileDB::getScopedPathToComputerSystem() const {
    return VRKUtil::getComputerSystemPath();
}

CmpiCpp::CmpiObjectPath ProfileDB::getScopedPathToFCHBAComputerSystem() const {
    CmpiCpp::CmpiObjectPath path = newLocalPath(ProviderNameSpace, FCHBAComputerSystemClassName);
    path.addKey("CreationClassName", FCHBAComputerSystemClassName);
    // _logger is const inside this const method, so a local copy is passed on.
    Logger logger = _logger;
    path.addKey("Name", VRKUtil::getSystemUUID(logger));
    return path;
}

}  // namespace VRK
