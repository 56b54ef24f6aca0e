#include "KelvoArrayEnclosureInstance.h"

#include <vector>

#include "CmpiCpp.h"
#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"

namespace VRK {
namespace kelvoarray {

namespace {
const char notFound[] = "getInstance, findEnclosureInVector could not find enclosure";
}

EnclosureInstance::EnclosureInstance(Logger& logger, const std::string& nameSpace, const char* className,
                                     int controllerNumber, const KelvoArrayEnclosure* enclosure,
                                     KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller),
      _enclosureNumber(static_cast<unsigned int>(enclosure->getEnclosureBoxNumber())) {}

KelvoArrayEnclosure EnclosureInstance::enclosureOrFail() const {
    std::vector<KelvoArrayEnclosure> enclosures = _controller->getLastAllEnclosures();
    const int index = findEnclosureInVector(_enclosureNumber, enclosures);
    if (index < 0) {
        _logger.error("%s", notFound);
        throw CmpiCpp::CmpiStatus(100, notFound);
    }
    return enclosures[static_cast<std::size_t>(index)];
}

std::string EnclosureInstance::enclosureKey() const {
    return VRK::enclosureKey(_controllerNumber, static_cast<int>(_enclosureNumber));
}

}  // namespace kelvoarray
}  // namespace VRK
