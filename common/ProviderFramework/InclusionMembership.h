// A membership whose member carries the "Included" flag (InclusionChange.h
// tells where the flag lives): its instance adds "Included", and a client's
// change of it goes to the member, the data store and the ROM flag.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AssociationPatterns.h"
#include "InclusionChange.h"

namespace VRK {

template <class Member>
class InclusionMembership : public InstanceInstanceAssociation {
public:
    // `member` is the member end as a Member, null when it is none (the
    // other end is the collection); its ROM flag is the one of
    // `filterIndex` in `rom`.  `portLines`: the ports' memberships log a
    // change they detect, and a change without a store, which is not kept.
    InclusionMembership(Logger& logger, const std::string& nameSpace, const std::string& className,
                        const std::string& firstRole, CmpiManagedInstance* first,
                        const std::string& secondRole, CmpiManagedInstance* second, Member* member,
                        const InclusionRom& rom, int (Member::*filterIndex)() const, bool portLines,
                        unsigned logLines = AssociationLog::Construction)
        : InstanceInstanceAssociation(logger, nameSpace, className, firstRole, first, secondRole, second,
                                      logLines),
          _member(member),
          _collectionFirst(member && second == member),
          _rom(rom),
          _filterIndex(filterIndex),
          _portLines(portLines) {}

    // The two references and "Included" (true for a member that is none).
    CmpiCpp::CmpiInstance getInstance() override {
        CmpiCpp::CmpiInstance instance = InstanceInstanceAssociation::getInstance();
        instance.addProperty("Included", _member ? _member->included() : true);
        return instance;
    }

    // A client's change of "Included": the collection's path when the flag
    // took a new value, none otherwise (also for a request whose property
    // list names nothing).  CmpiStatus 4 for a list that does not start
    // with "Included" or a value that is missing or not boolean, 1 when the
    // store cannot take the change (nothing changes).
    std::optional<CmpiCpp::CmpiObjectPath> modifyInstance(const CmpiCpp::CmpiInstance& modified,
                                                          const char** properties, DataStore* store,
                                                          std::vector<bool>& filter) {
        _logger.info("::modifyInstance() start");
        if (!inclusionNamed(properties, _logger) || !_member) return std::nullopt;
        const bool included = requestedInclusion(modified, _logger);
        if (included == _member->included()) return std::nullopt;
        if (_portLines) _logger.info("Change in property _included detected...");
        keepInclusion(included, _member->getPath().str(), (_member->*_filterIndex)(), _logger,
                      InclusionCopies{store, filter, _rom, _portLines});
        _member->setIncluded(included);
        return (_collectionFirst ? firstEnd() : secondEnd()).path();
    }

protected:
    Member* _member;

private:
    bool _collectionFirst;
    InclusionRom _rom;
    int (Member::*_filterIndex)() const;
    bool _portLines;
};

}  // namespace VRK
