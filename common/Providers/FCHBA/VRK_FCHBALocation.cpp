#include "VRK_FCHBALocation.h"

#include <vector>

#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBALocation";
const char lengthsDiffer[] = "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.";
}  // namespace

VRK_FCHBALocation::VRK_FCHBALocation(Logger& logger, const std::string& nameSpace, const int& adapterNumber,
                                     FcHbaAdapter* adapter)
    : FCHBAAdapterView(logger, nameSpace, className, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath VRK_FCHBALocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", deviceIdentifier());
    path.addKey("PhysicalPosition", locationText(*_adapter));
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBALocation::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const std::string position = locationText(*_adapter);
    instance.addProperty("Name", deviceIdentifier());
    instance.addProperty("PhysicalPosition", position);
    instance.addProperty("ElementLocationTag", position);
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(1));

    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
    const int rc = VRKPhysloc::createLocationInfoVectors(_adapter->getPhysloc(), &texts, &codes,
                                                         VRKPhysloc::isKorrowind());
    if (rc != 0) {
        // The published text stays what clients know; the cause is logged too.
        _logger.error("%s", lengthsDiffer);
        _logger.error("location parts of %s unavailable (result %d%s)", deviceIdentifier().c_str(), rc,
                      rc == 2 ? ": the BMC cannot be reached" : "");
        throw CmpiCpp::CmpiStatus(100, lengthsDiffer);
    }
    CmpiCpp::CmpiArray descriptions =
        CmpiCpp::makeCmpiArray(broker, static_cast<unsigned int>(codes.size()), CMPI_uint16);
    CmpiCpp::CmpiArray information =
        CmpiCpp::makeCmpiArray(broker, static_cast<unsigned int>(texts.size()), CMPI_string);
    for (std::size_t i = 0; i < codes.size(); ++i)
        descriptions.setElementAt(static_cast<unsigned int>(i), codes[i]);
    for (std::size_t i = 0; i < texts.size(); ++i)
        information.setElementAt(static_cast<unsigned int>(i), texts[i]);
    instance.addProperty("LocationInformation", information);
    instance.addProperty("LocationInfoDesc", descriptions);
    return instance;
}

}  // namespace VRK
