// The elements a worker pass hid or showed, and the associations that
// follow them: after the pass, every association of the collection with a
// changed element at one of its ends takes that element's new visibility
// (when several changed elements touch one association, the latest change
// wins).  An association built on the two-end patterns is matched by its
// ends (an instance end by identity, a path end by class and path); any
// other association is asked for the far end of each changed element's
// path.
#pragma once

#include <optional>
#include <vector>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"

namespace VRK {

class VisibilityChanges {
public:
    // Records that `element` is now (in)visible; the caller has set it.
    void add(CmpiManagedInstance* element, bool visible);
    bool empty() const { return _changes.empty(); }
    std::size_t size() const { return _changes.size(); }

    // Walks `collection` by index without its mutex: the caller guarantees
    // that its list does not change meanwhile.
    void applyToAssociations(CmpiManagedInstanceCollection& collection);
    void clear() { _changes.clear(); }

private:
    struct Change {
        CmpiManagedInstance* element;
        bool visible;
        // The element's path, made once and only when an association holds
        // an end of the element's class as a path.
        std::optional<CmpiCpp::CmpiObjectPath> path;
    };
    const CmpiCpp::CmpiObjectPath& _pathOf(Change& change);

    std::vector<Change> _changes;
};

}  // namespace VRK
