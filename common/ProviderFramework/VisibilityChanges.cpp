/*
 * Carries the visibility changes recorded in a worker pass over to the associations of a
 * collection. The position in the change list serves as time: the higher index wins. Applying the
 * changes does not empty the list, so clear() is a separate call.
 */
#include "VisibilityChanges.h"

#include <set>
#include <string>
#include <unordered_map>

#include "AssociationPatterns.h"
#include "InstancesOf.h"

namespace VRK {

void VisibilityChanges::add(CmpiManagedInstance* element, bool visible) {
    _changes.push_back({element, visible, std::nullopt});
}

const CmpiCpp::CmpiObjectPath& VisibilityChanges::_pathOf(Change& change) {
    if (!change.path) change.path = change.element->getPath();
    return *change.path;
}

void VisibilityChanges::applyToAssociations(CmpiManagedInstanceCollection& collection) {
    if (_changes.empty()) return;
    // A later change of the same element overwrites the earlier index: hide A, show B, show A
    // leaves A at 2 and B at 1.
    std::unordered_map<const CmpiManagedInstance*, std::size_t> latestOf;
    std::set<std::string> changedClasses;
    for (std::size_t k = 0; k < _changes.size(); ++k) {
        latestOf[_changes[k].element] = k;
        changedClasses.insert(_changes[k].element->getClassName().str());
    }
    for (auto* association : instancesOf<CmpiManagedInstanceAssociation>(collection)) {
        auto* twoEnds = dynamic_cast<TwoEndAssociation*>(association);
        if (!twoEnds) {
            // There is no early exit: matches are applied in recorded order, so the last one
            // stands.
            for (Change& c : _changes)
                if (!association->getAssociatedPath(_pathOf(c)).empty()) association->setVisible(c.visible);
            continue;
        }
        // Shared by both ends, so the newer of their changes wins; -1 means neither end changed
        // and the visibility is left alone.
        long latest = -1;
        for (const AssociationEnd* end : {&twoEnds->firstEnd(), &twoEnds->secondEnd()}) {
            if (end->instance()) {
                auto found = latestOf.find(end->instance());
                if (found != latestOf.end() && static_cast<long>(found->second) > latest)
                    latest = static_cast<long>(found->second);
                continue;
            }
            const std::string endClass = end->className().str();
            if (!changedClasses.count(endClass)) continue;
            const CmpiCpp::CmpiObjectPath endPath = end->path();
            // The index and class tests come before the path comparison because _pathOf may have
            // to build the element's path.
            for (std::size_t k = 0; k < _changes.size(); ++k)
                if (static_cast<long>(k) > latest && _changes[k].element->getClassName().str() == endClass &&
                    endPath == _pathOf(_changes[k]))
                    latest = static_cast<long>(k);
        }
        if (latest >= 0) association->setVisible(_changes[static_cast<std::size_t>(latest)].visible);
    }
}

}  // namespace VRK
