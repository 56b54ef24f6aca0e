/*
 * Answers questions about the machine: the server system identifier and the Gen9 check come from
 * an SMBIOS scan, the UUID from the computer system MRA. Only the identifier is kept between
 * calls; the others are read anew each time. A failed read gives empty text or false.
 */
#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

#include "ComputerSystemMRA.h"
#include "SmBios.h"
#include "VRKUtil.h"

namespace VRK {
namespace {

// The server system identifier, shared by every provider of the process.
// An empty text means "not found yet": the next call scans again.
std::mutex serverSystemIdMutex;
std::string serverSystemIdString;

}  // namespace

std::string VRKUtil::getServerSystemId(Logger& logger) {
    // Held across the whole scan, so callers arriving together wait and then find the stored
    // identifier instead of scanning too.
    std::lock_guard<std::mutex> lock(serverSystemIdMutex);
    if (!serverSystemIdString.empty()) {
        logger.info("serverSystemIdstring already set. Skipped SmBios Scan.");
        return serverSystemIdString;
    }
    logger.info("serverSystemIdString is empty.  Scanning from SmBios....");
    SmBios smbios(logger);
    if (smbios.scan() != SmBios::SCAN_OK) return "";
    std::vector<DmiQZXServerSystemId*> records;
    smbios.getQZXServerSystemId(records);
    if (!records.empty() && records.front()) serverSystemIdString = records.front()->serverSystemId;
    return serverSystemIdString;
}

bool VRKUtil::isMk9Server(Logger& logger) {
    SmBios smbios(logger);
    if (smbios.scan() != SmBios::SCAN_OK) {
        logger.warn("Could not find SMBios, ensure root permission");
        return false;
    }
    DmiSystem* system = smbios.getDmiSystem();
    if (!system) {
        logger.warn("Could not find SMBios DMISystem Element");
        return false;
    }
    std::string name = system->ProductName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    // The name is upper case by now, so "Server Gen9" matches at "GEN" and the 9 is searched from
    // just behind it; a 9 that stands only before "GEN" does not count.
    std::size_t gen = name.find("GEN");
    return gen != std::string::npos && name.find('9', gen + 3) != std::string::npos;
}

std::string VRKUtil::getSystemUUID(Logger& logger) {
    std::unique_ptr<ComputerSystemMRA> mra(computerSystemMRAFactory(logger));
    if (!mra) return "";
    ComputerSystemMRADataObject data(logger);
    std::string uuid;
    // The order matters: the UUID is taken from data only after getFirstData has filled it with
    // success.
    if (mra->getFirstData(true, data) != 0 || data.getSystemUUID(uuid) != 0) return "";
    return uuid;
}

}  // namespace VRK
