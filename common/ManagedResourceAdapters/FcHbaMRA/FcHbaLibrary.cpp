#include "FcHbaLibrary.h"

#include <mutex>

#include "VRKFcHbaApi.h"

namespace fchba {

namespace {

std::mutex referencesMutex;
unsigned long references = 0;

}  // namespace

bool acquireLibrary(const Logger& logger) {
    std::lock_guard<std::mutex> lock(referencesMutex);
    if (references == 0) {
        logger.info("Calling HBA_LoadLibrary()...");
        if (HBA_LoadLibrary() != HBA_STATUS_OK) return false;
    }
    ++references;
    return true;
}

void releaseLibrary(const Logger& logger) {
    std::lock_guard<std::mutex> lock(referencesMutex);
    if (references == 0 || --references > 0) return;
    logger.info("Calling HBA_FreeLibrary()...");
    HBA_FreeLibrary();
}

}  // namespace fchba
