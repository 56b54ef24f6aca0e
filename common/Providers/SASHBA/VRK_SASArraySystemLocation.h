// The PCI slot of one SAS HBA's card, keyed by the slot number.  Two cards
// can report one slot (two embedded adapters, or two whose slot is
// unknown): every adapter after the first of its slot, in list order, adds
// its adapter index to the Name, so no two locations share a path.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class VRK_SASArraySystemLocation : public SASHbaView {
public:
    // The adapter list it is told of (setAdapters) decides which adapter is
    // the first of its slot.
    VRK_SASArraySystemLocation(Logger& logger, const std::string& nameSpace, SasHba* hba);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // "PCISLOT-<slot>", with "-<adapter index>" for a slot an earlier
    // adapter reports too.
    std::string _name() const;

    const std::string _model;
    const std::string _slot;
};

}  // namespace VRK
