/*
 * Publishes where a drive cage sits as a CIM instance. The constructor keeps a copy of the
 * enclosure's physical paths, while getInstance looks the enclosure up again for its duplex
 * position, so the ports date from construction and the position from the call. getPath and
 * getInstance both build PhysicalPosition with enclosureKey, which keeps the key and the property
 * equal.
 */
#include "VRK_KADriveCageLocation.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KADriveCageLocation";
}

// The enclosure pointer is dereferenced here to copy its paths, so it must not be null.
VRK_KADriveCageLocation::VRK_KADriveCageLocation(Logger& logger, const std::string& nameSpace,
                                                 int controllerNumber, KelvoArrayEnclosure* enclosure,
                                                 KelvoArrayController* controller)
    : EnclosureInstance(logger, nameSpace, className, controllerNumber, enclosure, controller),
      _paths(enclosure->getLastAllPhysicalPaths()) {}

CmpiCpp::CmpiObjectPath VRK_KADriveCageLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    // Name is the same for each location, so PhysicalPosition alone tells them apart, such as
    // "1-2" for enclosure 2 on controller 1.
    path.addKey("Name", className);
    path.addKey("PhysicalPosition", enclosureKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_KADriveCageLocation::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const KelvoArrayEnclosure e = enclosureOrFail();
    const CmpiCpp::CmpiBroker broker = localBroker();
    instance.addProperty("Name", className);
    instance.addProperty("PhysicalPosition", enclosureKey());
    instance.addProperty("Caption", "Drive Cage");
    instance.addProperty("Description", "Drive Cage");
    instance.addProperty("ElementName", "Drive Cage");
    // A value outside these three cases leaves ElementLocationTag unset; the rest of the instance
    // is still filled in.
    switch (e.getDuplexLocation()) {
        case KA_DUPLEX_TOP:
            instance.addProperty("ElementLocationTag", "Duplex Top");
            break;
        case KA_DUPLEX_BOTTOM:
            instance.addProperty("ElementLocationTag", "Duplex Bottom");
            break;
        case KA_DUPLEX_NONE:
            instance.addProperty("ElementLocationTag", "Non Duplex");
            break;
        default:
            break;
    }
    instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(22));
    std::vector<std::string> ports;
    for (const KelvoArrayPhysicalPath& p : _paths) ports.push_back(p.getPort());
    instance.addProperty("LocationInformation", stringArray(broker, ports));
    // This array runs parallel to LocationInformation, one 13 for each port: three paths give {13,
    // 13, 13}, and no paths give two empty arrays.
    instance.addProperty("LocationInfoDesc", uint16Array(broker, std::vector<int>(ports.size(), 13)));
    return instance;
}

}  // namespace VRK
