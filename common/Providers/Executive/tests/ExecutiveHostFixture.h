// The executive with its fixture plug-ins in the host, on a fresh copy of
// the standard simulated server, ticking through a clock the test steps.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CimValue.h"
#include "CmpiCpp.h"
#include "Host.h"
#include "LogCapture.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "TestClocks.h"
#include "WorkingCopy.h"

extern "C" {
// Called by the fixture plug-ins at the start of every "PerformWork".
extern void (*vrkFixturePerformWorkHook)(const char* provider);
}

namespace vrktest {

inline const char kStatusPath[] = "root/qzx:VRK_ExecutiveStatus.InstanceID=\"VRK_ExecutiveStatus\"";
inline const char kTrigger[] = "interop:VRK_AutoStartAurentInterop";
inline const std::time_t kClockStart = 1767225600;

class ExecutiveHostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<vrkcimom::TemporaryServer>();
        VRK::sys::setRoot(server_->root());
        vrksim::clearFaults();
        vrksim::clearCalls();
        VRK::sys::setClock(&clock_);
        setHostName("exec-host-a");
        VRK::sys::setHostNameOverride([this] {
            std::lock_guard<std::mutex> lock(hostMutex_);
            return hostName_;
        });
    }

    void TearDown() override {
        // The executive thread may wait in its sleep: let it run to its end.
        clock_.release();
        host.reset();
        // The host's end unloads every plug-in it loaded, so the next host
        // in this process starts each one afresh.
        for (const char* lib : {"libVRKExecutiveProvider.so", "libVRKFixA.so", "libVRKFixB.so",
                                "libVRKFixC.so", "libVRKFixD.so"}) {
            std::string file = std::string(VRK_BUILD_DIR) + "/lib/" + lib;
            if (void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
                dlclose(handle);
                ADD_FAILURE() << lib << " is still loaded after the host ended";
            }
        }
        vrkFixturePerformWorkHook = nullptr;
        VRK::sys::setHostNameOverride(nullptr);
        VRK::sys::setClock(nullptr);
        vrksim::clearFaults();
        VRK::sys::setRoot("");
        server_.reset();
    }

    static vrkcimom::HostConfig config() {
        vrkcimom::HostConfig c;
        c.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-exectest"};
        return c;
    }

    void startHost(vrkcimom::HostConfig c = config()) {
        host = std::make_unique<vrkcimom::Host>(std::move(c));
    }

    // Starts the suite and waits until the executive thread sleeps before
    // its first tick.
    void startSuite() {
        if (!host) startHost();
        ASSERT_TRUE(host->startSuite());
        ASSERT_TRUE(clock_.waitSleeping());
    }

    void ticks(uint64_t n) { ASSERT_TRUE(clock_.tick(n)); }

    void setHostName(const std::string& name) {
        std::lock_guard<std::mutex> lock(hostMutex_);
        hostName_ = name;
    }

    vrkcimom::Path path(const std::string& text) const {
        return vrkcimom::makePath(host->broker(), vrkcimom::parsePath(text));
    }

    CmpiCpp::CmpiInstance status() {
        vrkcimom::Instance i = host->getInstance(path(kStatusPath).get());
        return CmpiCpp::CmpiInstance::adopt(i.release());
    }

    // The ticks of every "PerformWork" a fixture received, by provider.
    std::map<std::string, std::vector<uint64_t>> callTicks() const {
        std::map<std::string, std::vector<uint64_t>> out;
        for (const auto& call : vrksim::calls("fixture.PerformWork")) {
            auto blank = call.args.find(' ');
            out[call.args.substr(0, blank)].push_back(std::stoull(call.args.substr(blank + 1)) - kClockStart);
        }
        return out;
    }

    // Call order: the providers of the calls, in the order they came.
    std::vector<std::string> callOrder() const {
        std::vector<std::string> out;
        for (const auto& call : vrksim::calls("fixture.PerformWork"))
            out.push_back(call.args.substr(0, call.args.find(' ')));
        return out;
    }

    std::size_t restartCalls() const {
        return host->recorder().count([](const vrkcimom::Record& r) { return r.kind == "restart"; });
    }

    std::unique_ptr<vrkcimom::TemporaryServer> server_;
    SteppedClock clock_;
    std::mutex hostMutex_;
    std::string hostName_;
    LogCapture log_;
    std::unique_ptr<vrkcimom::Host> host;
};

inline std::string textOf(const CmpiCpp::CmpiInstance& i, const char* name) { return i.getProperty(name); }

template <typename T>
std::vector<T> arrayOf(const CmpiCpp::CmpiInstance& i, const char* name) {
    CmpiCpp::CmpiArray a = i.getProperty(name);
    std::vector<T> out;
    for (unsigned int k = 0; k < a.getSize(); ++k) out.push_back(static_cast<T>(a.getElementAt(k)));
    return out;
}

}  // namespace vrktest
