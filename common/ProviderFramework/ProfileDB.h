// The built-in catalogue of the suite's registered profiles.
#pragma once

#include <string>
#include <vector>

#include "CmpiObjectPath.h"
#include "Logger.h"
#include "PRPDBRec.h"
#include "ProfileCatalogue.h"

namespace VRK {

class ProfileDB {
public:
    explicit ProfileDB(Logger& logger);
    ~ProfileDB();

    // Loads the catalogue's 48 records (ids 1 to 48, in that order).  0.
    int initialize();
    long getNumRecords() const;
    // Copies the record at `index`; 0, or non-zero when `index` is out of range.
    int getRecord(long index, PRPDBRec& record) const;

    // "interop":VRK_RegisteredProfile.InstanceID="QZX:<id>" of the first
    // record, in catalogue order, with this organization, other organization
    // and name, and this version unless `version` is empty; an empty path
    // when no record matches.
    CmpiCpp::CmpiObjectPath getECTPpath(int organization, const std::string& otherOrganization,
                                        const std::string& registeredName, const std::string& version) const;
    // The computer system that conforms to the base server profile.
    CmpiCpp::CmpiObjectPath getScopedPathToComputerSystem() const;
    // The Fibre Channel HBA computer system (Name = the system UUID).
    CmpiCpp::CmpiObjectPath getScopedPathToFCHBAComputerSystem() const;

private:
    Logger _logger;
    std::vector<PRPDBRec> _records;
};

}  // namespace VRK
