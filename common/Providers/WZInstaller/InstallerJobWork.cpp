#include "InstallerJobWork.h"

#include <mutex>

#include "FlashStep.h"
#include "InstallerSettings.h"
#include "PackageDownload.h"

namespace VRK {
namespace wz {
namespace {

class ProductJobWork : public JobWork {
public:
    void download(Logger& logger, const std::string& uri, const std::string& packageFile,
                  const std::atomic<bool>& stop, int& code, std::string& text) override {
        downloadPackage(logger, uri, packageFile, stop, readInstallerSettings(logger), code, text);
    }
    void flash(Logger& logger, const std::string& uri, const std::string& packageFile,
               const std::string& unpackDir, const std::vector<std::string>& options, int& code,
               std::string& text) override {
        executeFlasher(logger, uri, packageFile, unpackDir, options, readInstallerSettings(logger), code,
                       text);
    }
};

std::mutex workMutex;
std::shared_ptr<JobWork>& current() {
    static std::shared_ptr<JobWork> work = std::make_shared<ProductJobWork>();
    return work;
}

}  // namespace

std::shared_ptr<JobWork> jobWork() {
    std::lock_guard<std::mutex> lock(workMutex);
    return current();
}

void VRKWZInstaller_setJobWork(std::shared_ptr<JobWork> work) {
    std::lock_guard<std::mutex> lock(workMutex);
    current() = work ? std::move(work) : std::make_shared<ProductJobWork>();
}

}  // namespace wz
}  // namespace VRK
