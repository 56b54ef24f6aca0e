// The installer plug-in through the host, in-process, on a working copy of a
// built-in server, with a scripted job body installed in the plug-in the
// host loaded and a fast clock (shared by the installer's host tests).
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CmpiCpp.h"
#include "Host.h"
#include "InstallerJobWork.h"
#include "InstanceProperties.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "TestClocks.h"
#include "WorkingCopy.h"

namespace wztest {

namespace fs = std::filesystem;

using vrktest::Properties;

inline Properties propertiesOf(const CMPIInstance* raw) {
    return vrktest::propertiesOf(CmpiCpp::CmpiInstance(raw));
}

// A scripted job body: the download waits until the test releases it (or
// the job is stopped), then both steps answer what the test set.
class ScriptedWork : public VRK::wz::JobWork {
public:
    void download(Logger&, const std::string& uri, const std::string& packageFile,
                  const std::atomic<bool>& stop, int& code, std::string& text) override {
        std::unique_lock<std::mutex> lock(mutex);
        seenUri = uri;
        seenPackage = packageFile;
        inDownload = true;
        changed.notify_all();
        // The stop flag is polled, as a transfer's progress callback does.
        for (int i = 0; i < 2000 && !released && !stop.load(); ++i)
            changed.wait_for(lock, std::chrono::milliseconds(10));
        inDownload = false;
        stoppedInDownload = stop.load();
        code = downloadCode;
        text = downloadText;
    }
    void flash(Logger&, const std::string&, const std::string&, const std::string& unpackDir,
               const std::vector<std::string>& options, int& code, std::string& text) override {
        std::lock_guard<std::mutex> lock(mutex);
        flashed = true;
        seenOptions = options;
        seenUnpackDir = unpackDir;
        if (!componentLog.empty()) std::ofstream(VRK::sys::mapPath("/var/tvx/Component.log")) << componentLog;
        code = flashCode;
        text = flashText;
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    bool waitInDownload() {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return inDownload; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool released = false, inDownload = false, stoppedInDownload = false, flashed = false;
    int downloadCode = 0, flashCode = 0;
    std::string downloadText = "OK", flashText = "OK", componentLog;
    std::string seenUri, seenPackage, seenUnpackDir;
    std::vector<std::string> seenOptions;
};

struct Answer {
    int rc = 0;  // 0, or the CMPI code of a failed request
    std::string message;
    unsigned int value = 0;
    std::string job;  // the "Job" out-parameter's path text
    std::vector<std::string> lines;
};

class Installer : public ::testing::Test {
protected:
    // `heartBeatFlag`: the flag file is there before the provider starts.
    void start(const std::string& server = "standard", bool heartBeatFlag = false) {
        _server.emplace(server);
        VRK::sys::setRoot(_server->root());
        fs::create_directories(_server->root() + "/tmp");
        fs::create_directories(_server->root() + "/var");
        if (heartBeatFlag) std::ofstream(VRK::sys::mapPath("/tmp/VRK.heartbeats")) << "\n";
        VRK::sys::setClock(&clock);
        vrkcimom::HostConfig config;
        config.registrationDirs = {VRK_BUILD_DIR "/lib/cimom-wzinstaller"};
        _host.emplace(config);
        enumerate("VRK_WZInstallationService");  // loads the plug-in
        void* plugin = ::dlopen(VRK_BUILD_DIR "/lib/libVRKWZInstallerProvider.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(nullptr, plugin);
        _setJobWork = reinterpret_cast<SetJobWork>(::dlsym(plugin, "VRKWZInstaller_setJobWork"));
        ::dlclose(plugin);
        ASSERT_NE(nullptr, _setJobWork);
        useWork(std::make_shared<ScriptedWork>());
    }
    void useWork(std::shared_ptr<ScriptedWork> w) {
        work = w;
        _setJobWork(w);
    }
    void TearDown() override {
        if (work) work->release();
        _host.reset();
        VRK::sys::setClock(nullptr);
        vrksim::clearFaults();
        VRK::sys::setRoot("");
        _server.reset();
    }

    CmpiCpp::CmpiBroker broker() const { return CmpiCpp::CmpiBroker(_host->broker()); }
    CmpiCpp::CmpiObjectPath path(const std::string& cls) const {
        return CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", cls);
    }
    CmpiCpp::CmpiObjectPath servicePath(const std::string& host = "") const {
        CmpiCpp::CmpiObjectPath p = path("VRK_WZInstallationService");
        if (!host.empty()) p.setHost(host);
        p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
        p.addKey("CreationClassName", "VRK_WZInstallationService");
        p.addKey("SystemName", VRK::sys::serverConf("hostname"));
        p.addKey("Name", "QZ Velto Component Installer");
        return p;
    }
    CmpiCpp::CmpiObjectPath jobPath(unsigned int n = 0) const {
        CmpiCpp::CmpiObjectPath p = path("VRK_WZInstallerConcreteJob");
        p.addKey("InstanceID", "QZX:" + std::to_string(n));
        return p;
    }

    std::vector<Properties> enumerate(const std::string& cls) {
        std::vector<Properties> out;
        for (const auto& i : _host->enumerateInstances(path(cls).toCMPI()))
            out.push_back(propertiesOf(i.get()));
        return out;
    }

    Answer call(const CmpiCpp::CmpiObjectPath& p, const std::string& method, const CmpiCpp::CmpiArgs& in,
                const std::string& principal = "") {
        Answer a;
        vrkcimom::RequestOptions options;
        options.principal = principal;
        try {
            vrkcimom::MethodResult r = _host->invokeMethod(p.toCMPI(), method, in.toCMPI(), options);
            if (r.returnValue) a.value = static_cast<unsigned int>(CmpiCpp::CmpiData(r.returnValue->get()));
            CmpiCpp::CmpiArgs out(r.out.get());
            for (unsigned int i = 0; r.out.get() && i < out.getArgCount(); ++i) {
                CmpiCpp::CmpiName name;
                CmpiCpp::CmpiData d = out.getArgAt(i, &name);
                if (name.str() == "Job") a.job = d.str();
                if (d.isArray()) {
                    CmpiCpp::CmpiArray array = d;
                    for (unsigned int k = 0; k < array.getSize(); ++k)
                        a.lines.push_back(array.getElementAt(k).str());
                }
            }
        } catch (const vrkcimom::HostError& e) {
            a.rc = e.rc();
            a.message = e.message();
        }
        return a;
    }

    CmpiCpp::CmpiArgs installArgs(const std::string& uri, const std::vector<unsigned short>& options,
                                  const std::vector<std::string>& values, int count = 4) {
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker());
        if (count >= 1) in.setArg("URI", uri);
        CmpiCpp::CmpiArray o =
            CmpiCpp::makeCmpiArray(broker(), static_cast<unsigned int>(options.size()), CMPI_uint16);
        for (std::size_t i = 0; i < options.size(); ++i)
            o.setElementAt(static_cast<unsigned int>(i), options[i]);
        CmpiCpp::CmpiArray v =
            CmpiCpp::makeCmpiArray(broker(), static_cast<unsigned int>(values.size()), CMPI_string);
        for (std::size_t i = 0; i < values.size(); ++i)
            v.setElementAt(static_cast<unsigned int>(i), values[i]);
        if (count >= 2) in.setArg("InstallOptions", o);
        if (count >= 3) in.setArg("InstallOptionValues", v);
        for (int extra = 4; extra <= count; ++extra)
            in.setArg(("Extra" + std::to_string(extra)).c_str(), "x");
        return in;
    }
    Answer install(const std::string& uri, const std::vector<unsigned short>& options,
                   std::vector<std::string> values = {}, int count = 4) {
        if (values.empty()) values.assign(options.size(), "");
        return call(servicePath(), "InstallFromURI", installArgs(uri, options, values, count));
    }
    unsigned int performWork() {
        CmpiCpp::CmpiObjectPath autoStart = path("VRK_AutoStartWZInstaller");
        autoStart.addKey("ProviderName", "VRKWZInstaller");
        return call(autoStart, "PerformWork", CmpiCpp::makeCmpiArgs(broker())).value;
    }
    Properties job(unsigned int n = 0) {
        for (const Properties& p : enumerate("VRK_WZInstallerConcreteJob"))
            if (p.at("InstanceID") == "QZX:" + std::to_string(n)) return p;
        return {};
    }
    Answer stateChange(unsigned short state) {
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker());
        in.setArg("RequestedState", state);
        return call(jobPath(), "RequestStateChange", in);
    }
    // Worker runs until the job has ended (or a bound).
    void runUntilEnded(unsigned int n = 0) {
        for (int i = 0; i < 200 && job(n).count("ErrorCode") == 0; ++i) {
            performWork();
            if (job(n).count("ErrorCode")) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::string file(const std::string& fixed) {
        std::ifstream in(VRK::sys::mapPath(fixed));
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The seam's own type: a changed signature fails the test's build.
    using SetJobWork = decltype(&VRK::wz::VRKWZInstaller_setJobWork);
    SetJobWork _setJobWork = nullptr;
    vrktest::FastClock clock;
    std::shared_ptr<ScriptedWork> work;
    std::optional<vrkcimom::TemporaryServer> _server;
    std::optional<vrkcimom::Host> _host;
};

}  // namespace wztest
