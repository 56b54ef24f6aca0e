// The job thread's work, behind one seam: its attach to the object manager,
// the download of the package, then (when it worked) the flash step.  The
// product's body downloads with libcurl and runs the flash step
// (PackageDownload.h, FlashStep.h); tests of the job's life cycle install a
// body of their own.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "AttachedThreads.h"
#include "CmpiCpp.h"
#include "Logger.h"
#include "VRKUtil.h"

namespace VRK {
namespace wz {

class JobWork {
public:
    virtual ~JobWork() = default;
    // Attaches the thread with the provider's prepared context (the
    // broker's attachThread; its outcome is not examined).
    virtual void attach(Logger&, const CMPIContext* context) {
        threads::attachThread(VRKUtil::getBroker(), context);
    }
    // Fetches `uri` into `packageFile` (a mapped path).  `stop` turns true
    // when the job is asked to stop; the transfer then ends early.  Code 0
    // and "OK" when the package is there, 500 and the reason otherwise.
    virtual void download(Logger& logger, const std::string& uri, const std::string& packageFile,
                          const std::atomic<bool>& stop, int& code, std::string& text) = 0;
    // Unpacks and flashes the package; 0 and "OK", or 1 to 7 and the reason.
    virtual void flash(Logger& logger, const std::string& uri, const std::string& packageFile,
                       const std::string& unpackDir, const std::vector<std::string>& options, int& code,
                       std::string& text) = 0;
};

// The body in force (shared by every job; a job keeps the one it started with).
std::shared_ptr<JobWork> jobWork();
// Replaces it; null restores the product's body.  Exported by its C name: a
// test finds it with dlsym in the plug-in the host loaded (C names are
// global, hence the plug-in's prefix).  Its parameter is a C++ type, which
// a C name does not carry: the symbol found would take any signature.  The
// tests call it through decltype(&VRKWZInstaller_setJobWork), so a change
// of the signature here changes theirs, and both sides stay in step.
extern "C" __attribute__((visibility("default"))) void VRKWZInstaller_setJobWork(
    std::shared_ptr<JobWork> work);

}  // namespace wz
}  // namespace VRK
