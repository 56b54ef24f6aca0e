/*
 * Builds the profile registration instances once, in the constructor, from the profile database
 * and, on a large platform, from the profile data collections as well. Enumerations are then
 * answered from that collection by the base class, except for the auto-start base class, which is
 * answered here. The data collections start out unprobed: the first performWork call asks the
 * broker which of their classes have instances and stores the resulting lists in them. That pass
 * runs under a mutex and sets a flag at its end, so later calls return at once.
 */
#include "VRKProfileRegistrationProvider.h"

#include <map>
#include <memory>
#include <new>

#include "ComputerSystemMRA.h"
#include "LocalPath.h"
#include "ProfileDB.h"
#include "ProfileDC.h"
#include "VRKUtil.h"
#include "VRK_AutoStartProfileRegistration.h"
#include "VRK_ExtendsProfile.h"
#include "VRK_FCPBaseServerECTP.h"
#include "VRK_ObjectManager.h"
#include "VRK_PRPBaseServerECTP.h"
#include "VRK_ReferencedProfile.h"
#include "VRK_RegisteredProfile.h"
#include "VRK_SIDataCollection.h"

namespace VRK {

namespace {
const std::string interopNameSpace("interop");
// The two ECTP associations are made in this namespace as well as in interop; the data collections
// are made in this one alone.
const std::string qzxNameSpace("root/qzx");
const std::string autoStartBaseClass("VRK_AutoStart");

// The I/O collections whose classes are probed: Ethernet teaming, the array
// controllers and the SAS HBAs.
bool isProbedCollection(int id) { return id == 117 || id == 121 || id == 122; }
}  // namespace

VRKProfileRegistrationProvider::VRKProfileRegistrationProvider(const CmpiCpp::CmpiBroker& broker,
                                                               Logger& logger)
    : CollectionProviderWithoutIndications(broker, logger) {
    _logger.info("cxtor()");
    std::unique_ptr<ComputerSystemMRA> system(computerSystemMRAFactory(_logger));
    // Has to be set before the factory call below, which reads it to decide whether to load the
    // data collections. When no system object comes back, the flag keeps its initial value.
    if (system) _largePlatform = system->is_TMQ();
    try {
        _cmpiManagedInstanceFactory();
    } catch (const std::bad_alloc&) {
        // Running out of memory is turned into a CMPI status for the caller; other exceptions
        // leave the constructor unchanged.
        _logger.error("_cmpiManagedInstanceFactory failed to create objects!");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM,
                                  "_cmpiManagedInstanceFactory failed to create objects!");
    }
}

VRKProfileRegistrationProvider::~VRKProfileRegistrationProvider() { _logger.info("dxtor()"); }

void VRKProfileRegistrationProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    ProfileDB profiles(_logger);
    ProfileDC collections(_logger);
    // The registered profiles made so far, by profile id.
    std::map<int, VRK_RegisteredProfile*> made;
    // Gives null for an id that has not been loaded yet, so the order of the records matters. If
    // record 5 refers to 7 and 7 comes later in the database, the reference is logged as an error
    // and no association is made for it.
    auto registered = [&made](int id) -> VRK_RegisteredProfile* {
        auto it = made.find(id);
        return it == made.end() ? nullptr : it->second;
    };
    // A database that cannot be opened does not fail the constructor: the profiles, the ECTP
    // associations and the object manager are left out, and the large-platform part below still
    // runs.
    if (profiles.initialize() != 0) {
        _logger.error("Unable to initialize profile database");
    } else {
        for (long i = 0; i < profiles.getNumRecords(); ++i) {
            PRPDBRec record;
            // An unreadable record is skipped and the loop goes on. Its id never enters the map
            // through it, so references to that id fail the lookup unless another record supplies
            // it.
            if (profiles.getRecord(i, record) != 0) {
                _logger.error("error reading profile db record %ld", i);
                continue;
            }
            _logger.info("loading profile record %d", record.profileId);
            auto* current = new VRK_RegisteredProfile(_logger, interopNameSpace, record);
            _collection.createInstance(current);
            // emplace leaves an existing entry alone, so a second record with the same id still
            // gets its own instance while lookups go on returning the first. The entry is made
            // before the two loops below, so a record that names its own id finds a profile.
            made.emplace(current->profileId(), current);  // the first profile of an id answers
            for (int id : record.referencedProfiles) {
                if (VRK_RegisteredProfile* found = registered(id))
                    _collection.createInstance(
                        new VRK_ReferencedProfile(_logger, interopNameSpace, found, current));
                else
                    _logger.error("Unable to find Registered Profile for: %d", id);
            }
            for (int id : record.extendedProfiles) {
                if (VRK_RegisteredProfile* found = registered(id))
                    _collection.createInstance(
                        new VRK_ExtendsProfile(_logger, interopNameSpace, found, current));
                else
                    _logger.error("Unable to find Registered Profile for: %d", id);
            }
        }

        CmpiCpp::CmpiObjectPath baseServer =
            profiles.getECTPpath(2, "", VRKUtil::getScopedConformingProfileName(), "");
        CmpiCpp::CmpiObjectPath system = profiles.getScopedPathToComputerSystem();
        // An association needs both ends, so one empty path is enough to leave it out of both
        // namespaces. The FC HBA pair below is decided separately.
        if (!baseServer.empty() && !system.empty()) {
            _collection.createInstance(
                new VRK_PRPBaseServerECTP(_logger, interopNameSpace, baseServer, system));
            _collection.createInstance(new VRK_PRPBaseServerECTP(_logger, qzxNameSpace, baseServer, system));
        }
        CmpiCpp::CmpiObjectPath fcHba = profiles.getECTPpath(11, "", "FC HBA", "");
        CmpiCpp::CmpiObjectPath fcSystem = profiles.getScopedPathToFCHBAComputerSystem();
        if (!fcHba.empty() && !fcSystem.empty()) {
            _collection.createInstance(new VRK_FCPBaseServerECTP(_logger, interopNameSpace, fcHba, fcSystem));
            _collection.createInstance(new VRK_FCPBaseServerECTP(_logger, qzxNameSpace, fcHba, fcSystem));
        }
        // Depends on the database having opened, not on how many records or paths it yielded.
        _collection.createInstance(new VRK_ObjectManager(_logger, interopNameSpace));
    }

    if (_largePlatform) {
        _logger.info("Loading SIDataProfile for Vuvezoz!");
        if (collections.initialize() != 0) {
            _logger.error("Unable to initialize profile data collection");
        } else {
            for (long i = 0; i < collections.getNumRecords(); ++i) {
                PRPDCRec record;
                // Unlike the profile loop above, this one skips an unreadable record without
                // logging it.
                if (collections.getRecord(i, record) != 0) continue;
                _logger.info("loading profileDC record %d", record.collectionId);
                _collection.createInstance(new VRK_SIDataCollection(_logger, qzxNameSpace, record));
            }
        }
    }
}

// ---- requests -------------------------------------------------------------

void VRKProfileRegistrationProvider::enumInstances(const CmpiCpp::CmpiContext& context,
                                                   const CmpiCpp::CmpiObjectPath& path,
                                                   const char** properties,
                                                   CmpiCpp::CmpiInstanceResult& result) {
    if (path.getClassName() == CmpiCpp::CmpiName(autoStartBaseClass)) {
        // The executive's discovery class, answered with this plug-in's
        // auto-start instance whatever the namespace asked.
        VRK_AutoStartProfileRegistration autoStart(_logger, interopNameSpace);
        result.deliver(autoStart.getInstance());
        return;
    }
    CollectionProviderWithoutIndications::enumInstances(context, path, properties, result);
}

int VRKProfileRegistrationProvider::unloadOK(const CmpiCpp::CmpiContext&) {
    return CmpiCpp::CmpiProvider::OK_TO_UNLOAD;
}

// The first call does the probing on the caller's thread and so lasts as long as the enumerations
// it makes; the return value is 0 whether or not it probed.
unsigned int VRKProfileRegistrationProvider::performWork(const CmpiCpp::CmpiContext& context) {
    return _backgroundWorker(context);
}

// ---- the one-time probe ---------------------------------------------------

unsigned int VRKProfileRegistrationProvider::_backgroundWorker(const CmpiCpp::CmpiContext& context) {
    // Concurrent calls wait here, so the classes are probed and listed once.
    std::lock_guard<std::mutex> lock(_probeMutex);
    // Tested with the lock held, so a caller that waited for a running probe sees the flag set and
    // does not repeat the work.
    if (_collectionsProbed) return 0;
    for (VRK_SIDataCollection* dc : instancesOf<VRK_SIDataCollection>(_collection)) _probe(context, *dc);
    // Set after the loop: if a probe throws, the flag stays false and the next call starts over.
    _collectionsProbed = true;
    return 0;
}

// Goes through the classes of one collection record, gathers those that count as implemented, and
// hands the finished lists over in one call at the end.
void VRKProfileRegistrationProvider::_probe(const CmpiCpp::CmpiContext& context,
                                            VRK_SIDataCollection& collection) {
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiMBService service(broker, _logger);
    const PRPDCRec rec = collection.record();
    _logger.info("Implement Profile %d", rec.collectionId);
    const int n = static_cast<int>(rec.classNames.size());
    std::vector<std::string> names, types;
    std::vector<int> levels;
    for (int j = 0; j < n; ++j) {
        const std::string& c = rec.classNames[j];
        // The type and level lists may be shorter than the name list. With three names and two
        // types, the class at index 2 gets an empty type instead of a read past the end; a missing
        // level becomes 0.
        const std::string t = j < static_cast<int>(rec.classTypes.size()) ? rec.classTypes[j] : std::string();
        const int l = j < static_cast<int>(rec.classLevels.size()) ? rec.classLevels[j] : 0;
        _logger.info("i:%d begin to get instance of %s NameSpace: %s", j, c.c_str(), rec.nameSpace.c_str());
        // Appends to the three lists together, so that one index means the same class in each. A
        // name with "QZ" anywhere in it is refused, even if the probe found instances of it.
        auto add = [&] {
            if (c.find("QZ") != std::string::npos) return false;
            names.push_back(c);
            types.push_back(t);
            levels.push_back(l);
            return true;
        };
        // Classes of other collections are listed without asking the broker: id 118 takes this
        // branch, while 117, 121 and 122 go on to the enumeration.
        if (!isProbedCollection(rec.collectionId)) {
            _logger.info("Adding non-IO class name - %s", c.c_str());
            add();
            continue;
        }
        bool present = false;
        try {
            CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker, rec.nameSpace, c);
            CmpiCpp::CmpiEnumeration e =
                service.enumInstances(CmpiCpp::CmpiContext(context.toCMPI()), path, nullptr);
            // One instance is enough, so the rest are not read. An enumeration that succeeds but
            // is empty leaves the class out.
            present = e.hasNext();
        } catch (const CmpiCpp::CmpiStatus& status) {
            _logger.error("exception: %d:%s", static_cast<int>(status.getRC()), status.getMsg().c_str());
            // A class whose provider is there but slow or failing still counts.
            present =
                status.getRC() == CMPI_RC_ERR_FAILED || status.getMsg().find("Timeout") != std::string::npos;
        } catch (...) {
            // Leaves present false, so this class is dropped and the loop carries on with the next
            // one.
            _logger.error("failed to get instance of %s", c.c_str());
        }
        if (!present) continue;
        _logger.info("i:%d   classnamesize:%d   get instance of %s class (%s %d) successful.", j, n,
                     c.c_str(), t.c_str(), l);
        if (add())
            _logger.info("i:%d   classnamesize:%d   get instance of %s class (%s %d) successful.", j, n,
                         c.c_str(), t.c_str(), l);
    }
    // Called even when the lists are empty. Take collection 121 with three classes, none
    // containing "QZ": one has an instance, one is empty and one fails with CMPI_RC_ERR_FAILED.
    // The first and the third are listed, giving a size of 2.
    collection.setImplemented(names, types, levels);
    _logger.info("Profile ID %d. Implement size %d", rec.collectionId, static_cast<int>(names.size()));
}

}  // namespace VRK
