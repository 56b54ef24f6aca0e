// Common part of the classes that publish one storage box of a SAS HBA:
// the HBA index and the box's index, taken when made, by which the record
// is found in the adapter's list at every call.
#pragma once

#include "SASHbaView.h"

namespace VRK {

class SASBoxView : public SASHbaView {
protected:
    SASBoxView(Logger& logger, const std::string& nameSpace, const std::string& className, SasHba* hba,
               SasBox* box);

    // The record now, or null.
    SasBox* box() const;
    // The class name, "-", the HBA index, "-" and the box's number.
    std::string tag() const;

    const uint32_t _hbaIndex;
    const uint32_t _number;
};

}  // namespace VRK
