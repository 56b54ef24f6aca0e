#include "VRK_WZInstallerConcreteJob.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "CimArrays.h"
#include "InstallerFiles.h"
#include "LocalPath.h"
#include "LogRedaction.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "VRKUtil.h"

namespace VRK {

namespace {

const std::string className("VRK_WZInstallerConcreteJob");
const char* const statusFilePrefix = "/var/tvx/VRKWZInstaller/QZXStatus_";
// How long startJob waits for the thread to attach.
constexpr unsigned long long attachWaitMicroseconds = 60ull * 1000000;

using wz::JobControl;
using Phase = JobControl::Phase;

// What the thread copies before it attaches; after that it shares only the
// control record with the job.
struct JobThreadArgs {
    Logger logger;
    std::string uri;
    std::string packageFile;  // mapped
    std::string unpackDir;    // mapped
    std::vector<std::string> options;
    const CMPIContext* context;
    std::shared_ptr<JobControl> control;
    std::shared_ptr<wz::JobWork> work;
};

void jobThreadExecutor(JobThreadArgs args) {
    Logger& logger = args.logger;
    logger.info("::_jobThreadExecutor");
    logger.info("Command options %d", static_cast<int>(args.options.size()));
    for (std::size_t i = 0; i < args.options.size(); ++i)
        logger.info("Option[%d]: %s", static_cast<int>(i), args.options[i].c_str());
    logger.info("::_jobThreadExecutor");
    logger.info("attaching thread");
    args.work->attach(logger, args.context);
    logger.info("done attaching thread");
    wz::createMarker(wz::threadAttachedMarker);
    JobControl& control = *args.control;
    {
        std::lock_guard<std::mutex> lock(control.mutex);
        if (control.stopRequested) {
            // Given up on while it attached: the job has ended already.
            control.canceled = true;
            control.phase = Phase::done;
            control.changed.notify_all();
            logger.info("exiting thread, the job gave up waiting for it");
            return;
        }
        control.phase = Phase::downloading;
        control.changed.notify_all();
    }

    int code = 0;
    std::string text = "OK";
    args.work->download(logger, args.uri, args.packageFile, control.stop, code, text);
    if (text.size() > 127) text.resize(127);
    logger.info("done with download, result: %d, resultStr: %s", code, redactUriPasswords(text).c_str());
    {
        std::unique_lock<std::mutex> lock(control.mutex);
        if (control.stopRequested) {
            control.canceled = true;
            control.phase = Phase::done;
            control.changed.notify_all();
            lock.unlock();
            wz::createMarker(wz::executionDoneMarker);
            wz::removeFixedFile(wz::cancelRequestedMarker);
            logger.info("exiting thread due to cancel request");
            return;
        }
        control.phase = Phase::downloadOver;
        control.changed.notify_all();
    }
    logger.info("send download done condition");
    wz::createMarker(wz::downloadDoneMarker);
    if (code == 0) {
        logger.info("download worked, trying execute");
        wz::removeFixedFile(wz::componentLog);
        args.work->flash(logger, args.uri, args.packageFile, args.unpackDir, args.options, code, text);
        if (text.size() > 127) text.resize(127);
        logger.info("done with execute, result: %d, resultStr: %s", code, text.c_str());
    }
    {
        std::lock_guard<std::mutex> lock(control.mutex);
        control.code = code;
        control.text = text;
        control.phase = Phase::done;
        control.changed.notify_all();
    }
    wz::createMarker(wz::executionDoneMarker);
    logger.info("exiting thread");
}

bool isDirectoryNoFollow(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

VRK_WZInstallerConcreteJob::VRK_WZInstallerConcreteJob(Logger& logger, const std::string& nameSpace,
                                                       const std::vector<std::string>& options,
                                                       const std::string& uri, const std::string& packageFile,
                                                       const std::string& useFile, std::uint32_t jobId,
                                                       std::int32_t execTime)
    : _nameSpace(nameSpace),
      _logger(logger),
      _uri(uri),
      _shownUri(redactUriPasswords(uri)),
      _packageFile(packageFile),
      _options(options),
      _jobId(jobId),
      _startTime(sys::now()),
      _execTime(execTime),
      _control(std::make_shared<JobControl>()),
      _useFile(useFile) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    const std::string number = std::to_string(jobId);
    _statusFile = wz::componentLog;
    _discoveryFile = "/var/tvx/VRKWZInstaller/QZXDiscovery_" + number;
    _unpackDir = wz::jobDirectory + ("UnpackDir_" + number);
    // Leftovers of an earlier job of the same number go.
    wz::removeFixedFile(_statusFile);
    wz::removeFixedFile(_discoveryFile);
    wz::removeFixedFile(_packageFile);
    wz::removeFixedFile(statusFilePrefix + number);
    _logger.info("Clearing all files in unpack dir %s", _unpackDir.c_str());
    _clearDirectory(sys::mapPath(_unpackDir));
}

VRK_WZInstallerConcreteJob::~VRK_WZInstallerConcreteJob() {
    _logger.info("dxtor()");
    if (_thread.joinable()) {
        // Only at shutdown: the thread must not outlive the plug-in's code.
        {
            std::lock_guard<std::mutex> lock(_control->mutex);
            _control->stopRequested = true;
            _control->stop = true;
        }
        _thread.join();
    }
    wz::removeFixedFile(_statusFile);
    wz::removeFixedFile(_discoveryFile);
    wz::removeFixedFile(_packageFile);
    if (!_useFile.empty()) wz::removeFixedFile(_useFile);
    _logger.info("Clearing all files in unpack dir %s", _unpackDir.c_str());
    _clearDirectory(sys::mapPath(_unpackDir));
}

CmpiCpp::CmpiName VRK_WZInstallerConcreteJob::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_WZInstallerConcreteJob::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", "QZX:" + std::to_string(_jobId));
    return path;
}

CmpiCpp::CmpiInstance VRK_WZInstallerConcreteJob::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const std::string name = "Job for execution of Velto Component " + _shownUri;
    instance.addProperty("InstanceID", "QZX:" + std::to_string(_jobId));
    instance.addProperty("Name", name);
    instance.addProperty("ElementName", name);
    instance.addProperty("Description", name);
    instance.addProperty("Caption", name);
    instance.addProperty("DeleteOnCompletion", true);
    instance.addProperty("TimeBeforeRemoval",
                         CmpiCpp::makeCmpiDateTime(
                             broker, static_cast<unsigned long long>(_timeBeforeRemoval) * 1000000ull, true));
    instance.addProperty("StartTime", CmpiCpp::makeCmpiDateTime(broker, _startTime));
    instance.addProperty("PercentComplete", _percentComplete);
    instance.addProperty("JobState", _jobState);
    bool withError = true;
    std::string status = "Error";
    std::vector<int> opStatus;
    std::vector<std::string> descriptions;
    switch (_jobState) {
        case 3:
        case 4:
            withError = false;
            status = "OK";
            opStatus = {2};
            descriptions = {_jobState == 3 ? "Job is starting" : "Job is running"};
            break;
        case 8:
        case 9:
            opStatus = {6, 17};
            descriptions = {"The job did not complete normally and job was canceled", "Job has completed"};
            break;
        case 10:
            opStatus = {6, 17};
            descriptions = {"The job did not complete normally and an error has occurred",
                            "Job has completed"};
            break;
        default:
            status = "OK";
            opStatus = {2, 17};
            descriptions = {"Job has completed normally", "Job has completed"};
            break;
    }
    instance.addProperty("Status", status);
    if (withError) {
        instance.addProperty("ErrorCode", _errorCode);
        instance.addProperty("ErrorDescription", _errorDescription);
    }
    instance.addProperty("OperationalStatus", uint16Array(broker, opStatus));
    instance.addProperty("StatusDescriptions", stringArray(broker, descriptions));
    return instance;
}

void VRK_WZInstallerConcreteJob::_deliverFileLines(const CmpiCpp::CmpiArgs& in,
                                                   CmpiCpp::CmpiMethodResult& result, const char* method,
                                                   const std::string& file, std::size_t piece,
                                                   const char* outName, const char* missingText,
                                                   const char* unreadableText) {
    if (in.getArgCount() != 0) {
        _logger.error("Incorrect number of arguments in %s()", method);
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    const CmpiCpp::CmpiBroker broker = localBroker();
    const std::vector<std::string> oneEmpty{""};
    unsigned int rc = 0;
    std::vector<std::string> pieces = oneEmpty;
    const std::string path = sys::mapPath(file);
    if (_jobState != 7 && _jobState != 10) {
        _logger.info("job not done");
    } else if (!wz::fixedFileExists(file)) {
        _logger.info(missingText, file.c_str());
    } else if (std::FILE* f = std::fopen(path.c_str(), "r")) {
        pieces.clear();
        std::vector<char> buffer(piece + 1);
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), f))
            pieces.emplace_back(buffer.data());
        std::fclose(f);
    } else {
        _logger.info(unreadableText, file.c_str());
        rc = 4;
    }
    result.deliver(outName, CmpiCpp::CmpiData(stringArray(broker, pieces)));
    result.deliver(rc);
}

void VRK_WZInstallerConcreteJob::invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                              CmpiCpp::CmpiMethodResult& result) {
    _logger.info("::invokeMethod");
    const std::string name = method.str();
    if (name == "GetDetailedStatus") {
        _logger.info("GetDetailedStatus from file %s", _statusFile.c_str());
        _deliverFileLines(in, result, "GetDetailedStatus", _statusFile, 255, "DetailedStatus",
                          "detailed status file %s doesn't exist", "detailed status file %s read failed");
        return;
    }
    if (name == "GetDiscoveryData") {
        _logger.info("GetDiscoveryData from file %s", _discoveryFile.c_str());
        _deliverFileLines(in, result, "GetDiscoveryData", _discoveryFile, 127, "DiscoveryData",
                          "discovery file %s doesn't exist", "discovery data file %s read failed");
        return;
    }
    if (name == "RequestStateChange") {
        _logger.info("RequestStateChange");
        if (in.getArgCount() != 1) {
            _logger.error("Incorrect number of arguments in RequestStateChange()");
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
        }
        unsigned short requested = 0;
        try {
            requested = static_cast<unsigned short>(in.getArg("RequestedState"));
        } catch (const CmpiCpp::CmpiStatus& status) {
            std::string text;
            switch (status.getRC()) {
                case CMPI_RC_ERR_NOT_FOUND:
                case CMPI_RC_ERR_NO_SUCH_PROPERTY:
                    text = "RequestedState parameter not found in RequestStateChange()";
                    break;
                case CMPI_RC_ERR_TYPE_MISMATCH:
                case CMPI_RC_ERR_INVALID_DATA_TYPE:
                    text = "Invalid type for RequestedState parameter in RequestStateChange()";
                    break;
                default:
                    text =
                        "Error getting RequestedState parameter in RequestStateChange(): " + status.getMsg();
            }
            _logger.error("%s", text.c_str());
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, text);
        }
        if (requested != 4 && requested != 5) {
            const std::string text = "Invalid value for RequestedState parameter in RequestStaetChange()";
            _logger.error("%s", text.c_str());
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, text);
        }
        result.deliver(static_cast<unsigned int>(_stopJob(requested == 4)));
        return;
    }
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

void VRK_WZInstallerConcreteJob::_finish(std::uint16_t state, std::uint16_t code, const std::string& text) {
    _errorDescription = text;
    _errorCode = code;
    _endTime = sys::now();
    _percentComplete = 100;
    if (_downloadDoneTime == 0) _downloadDoneTime = _endTime;
    _jobState = state;
}

void VRK_WZInstallerConcreteJob::startJob(const CMPIContext* threadContext) {
    _logger.info("::startJob");
    _jobState = 4;
    for (const char* marker : {wz::threadAttachedMarker, wz::downloadDoneMarker, wz::executionDoneMarker,
                               wz::cancelRequestedMarker})
        wz::removeFixedFile(marker);
    _logger.info("Thread setup");
    // The flash library is handed mapped paths, those in the options too.
    std::vector<std::string> options = _options;
    for (std::size_t i = 1; i < options.size(); ++i)
        if (options[i - 1] == "-d" || options[i - 1] == "-u") options[i] = sys::mapPath(options[i]);
    JobThreadArgs args{
        _logger,  _uri,         sys::mapPath(_packageFile), sys::mapPath(_unpackDir), options, threadContext,
        _control, wz::jobWork()};
    _logger.info("Start Thread");
    try {
        _thread = std::thread(jobThreadExecutor, std::move(args));
    } catch (const std::system_error&) {
        _logger.info("Starting Thread Failed");
        _finish(10, 500, "Failed to create thread");
        return;
    }
    // Looked at before each wait of a second; the bound is measured on the
    // clock, so a test's clock decides when it has passed.
    const unsigned long long giveUpAt = sys::clock().monotonicMicroseconds() + attachWaitMicroseconds;
    std::unique_lock<std::mutex> lock(_control->mutex);
    const auto attached = [&] { return _control->phase != Phase::created; };
    while (!attached()) {
        if (sys::clock().monotonicMicroseconds() >= giveUpAt) {
            // Told to stop; a later worker run joins it once it has ended.
            _control->stopRequested = true;
            _control->stop = true;
            lock.unlock();
            _logger.info("Starting Thread Failed");
            _finish(10, 500, "Failed to create thread");
            return;
        }
        if (_control->changed.wait_for(lock, std::chrono::seconds(1), attached)) break;
        lock.unlock();
        _logger.info("thread not attached, wait some more");
        lock.lock();
    }
    lock.unlock();
    _logger.info("thread attached, can return now");
    wz::removeFixedFile(wz::threadAttachedMarker);
    _logger.info("returning from startJob");
}

std::uint32_t VRK_WZInstallerConcreteJob::_stopJob(bool clean) {
    _logger.info("::_stopJob");
    if (_jobState != 4) return 4097;
    std::lock_guard<std::mutex> lock(_control->mutex);
    // Once the thread has left the download, the flash step runs to its end.
    if (_downloadDoneTime != 0 || _control->phase == Phase::downloadOver || _control->phase == Phase::done)
        return 2;
    if (clean) {
        _logger.info("::stopJob clean");
    } else {
        _logger.info("::stopJob kill");
        _killRequested = true;
    }
    wz::createMarker(wz::cancelRequestedMarker);
    _control->stopRequested = true;
    _control->stop = true;
    return 4096;
}

void VRK_WZInstallerConcreteJob::_joinThread() {
    if (_thread.joinable()) _thread.join();
}

void VRK_WZInstallerConcreteJob::manageDynamic(const CmpiCpp::CmpiContext&, bool& expired) {
    _logger.info("::manageDynamic");
    Phase phase;
    bool canceled;
    int code;
    std::string text;
    {
        std::lock_guard<std::mutex> lock(_control->mutex);
        phase = _control->phase;
        canceled = _control->canceled;
        code = _control->code;
        text = _control->text;
    }
    if (_jobState == 4) {
        if (_downloadDoneTime == 0 && (phase == Phase::downloadOver || (phase == Phase::done && !canceled))) {
            _logger.info("download completed");
            _downloadDoneTime = sys::now();
            wz::removeFixedFile(wz::downloadDoneMarker);
        }
        if (phase == Phase::done) {
            _logger.info("execution completed wait for thread to exit");
            _joinThread();
            if (canceled) {
                _finish(_killRequested ? 9 : 8, 5, "Canceled by user");
            } else {
                _logger.info("thread join returned %d %s", code, text.c_str());
                const std::uint16_t state = code != 0 ? 10 : 7;
                _finish(_jobState, static_cast<std::uint16_t>(code), text);
                if (code != 500) {
                    const std::string moved = statusFilePrefix + std::to_string(_jobId);
                    _logger.info("Moving status file %s to %s", _statusFile.c_str(), moved.c_str());
                    if (::rename(sys::mapPath(_statusFile).c_str(), sys::mapPath(moved).c_str()) == 0) {
                        _logger.info("Move worked");
                        _statusFile = moved;
                    } else {
                        _logger.info("Move failed %d", errno);
                    }
                }
                _jobState = state;
            }
            wz::removeFixedFile(wz::executionDoneMarker);
            _logger.info("Execution done, Clearing all files in unpack dir %s", _unpackDir.c_str());
            _clearDirectory(sys::mapPath(_unpackDir));
        } else if (_execTime > 0) {
            const std::time_t now = sys::now();
            _logger.info("Calculate percentComplete: currentTime = %d, startTime = %d, execTime = %d",
                         static_cast<int>(now), static_cast<int>(_startTime), _execTime);
            if (_startTime + _execTime > now) {
                _percentComplete = static_cast<std::uint16_t>(static_cast<double>(now - _startTime) /
                                                              static_cast<double>(_execTime) * 100.0);
                _logger.info("Calculated %d", _percentComplete);
            } else {
                _percentComplete = 99;
                _logger.info("Ran over, setting to 99");
            }
        }
    } else if (_thread.joinable() && phase == Phase::done) {
        _joinThread();  // a thread given up on at start has ended meanwhile
    }
    if (_endTime != 0 && _endTime + _timeBeforeRemoval < sys::now()) {
        _logger.info("Found expired job instance %s", getPath().str().c_str());
        expired = true;
    }
}

void VRK_WZInstallerConcreteJob::_clearDirectory(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        _logger.info("Couldn't open dir to delete it %s", dir.c_str());
        return;
    }
    while (const struct dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        _logger.info("found file %s", name.c_str());
        const std::string path = dir + "/" + name;
        if (isDirectoryNoFollow(path)) {
            _logger.info("clearing directory %s", path.c_str());
            _clearDirectory(path);
        } else {
            _logger.info("removing %s", path.c_str());
            ::unlink(path.c_str());
        }
    }
    ::closedir(d);
    _logger.info("Deleting directory %s", dir.c_str());
    ::rmdir(dir.c_str());
}

}  // namespace VRK
