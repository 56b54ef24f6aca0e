// Associators of one processor or core ask every association of the plug-in
// for its far end; most of them hold another processor or core, and telling
// that from the full path costs building it.  The two classes compared most
// often rule a path out from one key instead, and the associations with such
// an end ask them first.
#pragma once

#include <initializer_list>
#include <vector>

#include "CmpiCpp.h"
#include "LocalPath.h"

namespace VRK {
namespace cpu {

class QuickPathTest {
public:
    virtual ~QuickPathTest() = default;
    // False when `path` is of this object's class and one of its keys
    // differs, so it cannot be this object's path; true otherwise.
    virtual bool mayHavePath(const CmpiCpp::CmpiObjectPath& path) const = 0;
};

// An association pattern whose instance ends listed with quickEnds() rule
// out a source before the pattern compares whole paths.  The two ends must
// be of different classes: a source one end rules out is then neither end.
template <class Pattern>
class QuickEndAssociation : public Pattern {
public:
    using Pattern::Pattern;

    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& source) override {
        for (const QuickPathTest* end : _ends)
            if (!end->mayHavePath(source)) return CmpiCpp::makeCmpiObjectPath(localBroker());
        return Pattern::getAssociatedPath(source);
    }

protected:
    void quickEnds(std::initializer_list<const QuickPathTest*> ends) { _ends.assign(ends); }

private:
    std::vector<const QuickPathTest*> _ends;
};

}  // namespace cpu
}  // namespace VRK
