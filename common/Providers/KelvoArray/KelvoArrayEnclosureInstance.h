// The frame of the classes made for one drive enclosure (storage enclosure,
// processor, firmware, drive cage and the two locations): the enclosure
// number copied at construction, and the look-up of the enclosure in the
// controller's stored enclosure list at every request.
#pragma once

#include <string>

#include "KelvoArrayEnclosure.h"
#include "KelvoArrayInstance.h"

namespace VRK {
namespace kelvoarray {

class EnclosureInstance : public ControllerInstance {
public:
    // The number under which the controller knows the enclosure.
    int getEnclosureBoxNumber() const { return static_cast<int>(_enclosureNumber); }

protected:
    EnclosureInstance(Logger& logger, const std::string& nameSpace, const char* className,
                      int controllerNumber, const KelvoArrayEnclosure* enclosure,
                      KelvoArrayController* controller);

    // The enclosure in the stored list, or CmpiStatus 100 (logged as an
    // error) when it is gone.
    KelvoArrayEnclosure enclosureOrFail() const;
    // "<n>-<enclosure number>".
    std::string enclosureKey() const;

    const unsigned int _enclosureNumber;
};

}  // namespace kelvoarray
}  // namespace VRK
