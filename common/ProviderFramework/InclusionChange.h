// A client's change of the "Included" flag of a membership: a member-of-
// collection association whose member counts in its collection's status
// while it is included.  The flag lives in the member, in the provider's
// data store under the member's path text and in one flag of a ROM filter
// variable, of which the provider holds a copy and writes it whole.
//
// At start the provider reads the ROM variable (readInclusionFilter) and
// settles each member's stored flag with its ROM flag (reconcileInclusion).
//
// The membership's side (InclusionMembership): the value the request asks
// for, and a new value taken by the store, the ROM flag and the member.
// The provider's side (modifyMembership): the membership at the request's
// path, and the collection recomputed after a change.  Each provider passes
// what is its own: its store, ROM filter and writer, its classes, and how
// its collection recomputes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "CmpiManagedInstanceCollection.h"
#include "DataStore.h"
#include "Logger.h"

namespace VRK {

// The ROM variable that holds one flag of each member.
struct InclusionRom {
    std::size_t flags;                // how many flags it holds
    int (*write)(std::vector<bool>);  // writes them all; 0 when written
    const char* writerName;           // names the writer in the line of a failed write
};

// Where a provider keeps its members' flags beside the members.
struct InclusionCopies {
    DataStore* store;           // null: a change is not kept
    std::vector<bool>& filter;  // the ROM variable's flags read at start; empty when unreadable
    InclusionRom rom;
    bool warnWithoutStore;  // a change without a store logs that it is not kept
};

// Whether `filter` holds the flag of `index` (a filter read whole, of
// `flags` flags).
bool filterHolds(const std::vector<bool>& filter, std::size_t flags, int index);

// Start-up: the ROM variable's flags read into `filter` by `read` (one of
// the event-filter library's readers), each logged; `filter` is left empty
// when they cannot be read.
void readInclusionFilter(int (*read)(std::vector<bool>*), std::vector<bool>& filter, Logger& logger);

// Start-up, for one member whose flag is kept in `store` under `key` and
// in `filter` (the ROM variable's flags as the provider read them) at
// `index`.  The stored flag wins: where the filter holds the member's flag
// and it differs, the flag takes the stored value and the whole filter is
// written back (a failed write is logged; the next start tries again).  A
// member the store lacks is stored with its ROM flag, or as included where
// the filter holds none for it (unreadable, or `index` beyond its flags).
void reconcileInclusion(const std::string& key, int index, Logger& logger, DataStore& store,
                        std::vector<bool>& filter, const InclusionRom& rom);

// Whether a request's property list lets it change "Included": false when
// the list names nothing (the request changes nothing).  CmpiStatus 4
// (invalid parameter) when it does not start with "Included".  No list at
// all means "Included".
bool inclusionNamed(const char** properties, Logger& logger);

// The boolean "Included" of the client's instance; CmpiStatus 4 when it is
// missing or not a boolean.
bool requestedInclusion(const CmpiCpp::CmpiInstance& modified, Logger& logger);

// Keeps a member's new flag beside the member: first in the store, under
// `key` (added when the store lacks it, as after a start whose store could
// not be written), then in the ROM filter at `index` where it holds one.  A
// store that cannot take the change fails it with CmpiStatus 1 before
// anything changed; a failed ROM write is logged, the copies keep the new
// value and the next start writes the ROM from the store.
void keepInclusion(bool included, const std::string& key, int index, Logger& logger,
                   const InclusionCopies& copies);

// The visible instance held at `path`, the host taken as the local one;
// null when there is none.
CmpiManagedInstance* visibleInstanceAt(CmpiManagedInstanceCollection& instances,
                                       const CmpiCpp::CmpiObjectPath& path);

// CmpiStatus 7 unless both the client's instance and its path are of
// `membershipClass`.
void refuseOtherClass(const char* membershipClass, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiInstance& instance);

// The provider's side of a client's ModifyInstance, run with its mutex
// held: the `Membership` of class `membershipClass` at the request's path
// takes the change in `change`, which returns the path of the collection to
// recompute when the flag changed (none otherwise); the `Collection` held
// there is handed to `recompute`.  Refused: another class with CmpiStatus
// 7; a path that holds no visible membership with 6 ("instance not found");
// a collection path that holds no visible `Collection` with 6.  Every
// CmpiStatus is logged as "::modifyInstance() exception: %s" and passed on.
template <class Membership, class Collection, class Change, class Recompute>
void modifyMembership(CmpiManagedInstanceCollection& instances, Logger& logger, const char* membershipClass,
                      const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiInstance& instance,
                      Change change, Recompute recompute) {
    try {
        refuseOtherClass(membershipClass, path, instance);
        auto* membership = dynamic_cast<Membership*>(visibleInstanceAt(instances, path));
        if (!membership) {
            logger.warn("instance not found");
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "instance not found");
        }
        logger.info("Found %s instance path in collection", membershipClass);
        const std::optional<CmpiCpp::CmpiObjectPath> collectionPath = change(*membership);
        if (!collectionPath) return;
        auto* collection = dynamic_cast<Collection*>(visibleInstanceAt(instances, *collectionPath));
        if (!collection) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
        recompute(*collection);
    } catch (const CmpiCpp::CmpiStatus& status) {
        logger.error("::modifyInstance() exception: %s", status.str().c_str());
        throw;
    }
}

}  // namespace VRK
