#include "InstallerJobWork.h"

#include <mutex>

namespace VRK {
namespace wz {
namespace {

class ProductJobWork : public JobWork {
public:
    void download(Logger& logger, const std::string&, const std::string&, const std::atomic<bool>&, int& code,
                  std::string& text) override {
        logger.error("ERROR: Failed to get URI curl_easy_init() failed");
        code = 500;
        text = "Failed to setup for download";
    }
    void flash(Logger&, const std::string&, const std::string&, const std::string&,
               const std::vector<std::string>&, int& code, std::string& text) override {
        code = 7;
        text = "Failed to unpack";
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

void setJobWork(std::shared_ptr<JobWork> work) {
    std::lock_guard<std::mutex> lock(workMutex);
    current() = work ? std::move(work) : std::make_shared<ProductJobWork>();
}

}  // namespace wz
}  // namespace VRK
