// One installation request: its CIM face (state, result, the three job
// methods) and its thread, which attaches to the object manager, downloads
// the package and runs the flash step through the job-work seam.
//
// The thread and the job share one control record: the thread's phase, the
// stop and kill requests and the result.  The marker files in "/tmp" are
// still written where they always were, as a record, but nothing reads them
// back.  The job is called only under the provider's mutex.
#pragma once

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CmpiManagedInstance.h"
#include "InstallerJobWork.h"
#include "Logger.h"

namespace VRK {

namespace wz {

// What the job and its thread share.
struct JobControl {
    enum class Phase { created, attached, downloading, downloadOver, done };
    std::mutex mutex;
    std::condition_variable changed;
    Phase phase = Phase::created;
    bool stopRequested = false;
    std::atomic<bool> stop{false};  // read by the transfer
    bool canceled = false;          // the thread ended on a stop request
    int code = 0;
    std::string text;
};

}  // namespace wz

class VRK_WZInstallerConcreteJob : public CmpiManagedInstance {
public:
    VRK_WZInstallerConcreteJob(Logger& logger, const std::string& nameSpace,
                               const std::vector<std::string>& options, const std::string& uri,
                               const std::string& packageFile, const std::string& useFile,
                               std::uint32_t jobId, std::int32_t execTime);
    ~VRK_WZInstallerConcreteJob() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;
    void invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    // Starts the thread with the provider's prepared context; returns once it
    // has attached (at most 60 s), or at once when it cannot be created.
    void startJob(const CMPIContext* threadContext);
    // 4096 when the stop was passed on, 4097 when the job is not running, 2
    // once the download is over.
    std::uint32_t _stopJob(bool clean);
    // Advances the job from what its thread has done; sets `expired` once the
    // job ended more than 300 seconds ago.
    void manageDynamic(const CmpiCpp::CmpiContext& context, bool& expired);
    std::time_t getEndTime() const { return _endTime; }
    std::time_t getDownloadDoneTime() const { return _downloadDoneTime; }

private:
    void _clearDirectory(const std::string& dir);
    void _finish(std::uint16_t state, std::uint16_t code, const std::string& text);
    void _joinThread();
    // Pieces of a file for the two read methods.
    void _deliverFileLines(const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result, const char* method,
                           const std::string& file, std::size_t piece, const char* outName,
                           const char* missingText, const char* unreadableText);

    std::string _nameSpace;
    Logger _logger;
    std::string _uri;          // the full URI, used only for the transfer
    std::string _shownUri;     // the URI with any password as "***"
    std::string _packageFile;  // fixed path
    std::vector<std::string> _options;
    std::uint32_t _jobId;
    std::uint16_t _jobState = 3;
    std::uint16_t _errorCode = 0;
    std::string _errorDescription;
    std::time_t _downloadDoneTime = 0;
    std::time_t _endTime = 0;
    std::time_t _startTime;
    std::int32_t _execTime;
    std::int32_t _timeBeforeRemoval = 300;
    std::uint16_t _percentComplete = 0;
    bool _killRequested = false;
    std::thread _thread;
    std::shared_ptr<wz::JobControl> _control;
    std::string _statusFile;     // fixed path
    std::string _discoveryFile;  // fixed path
    std::string _useFile;        // fixed path, or empty
    std::string _unpackDir;      // fixed path
};

}  // namespace VRK
