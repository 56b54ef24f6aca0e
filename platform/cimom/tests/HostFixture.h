// A host on a fresh copy of the standard simulated server, with the host's
// own classes and the test plug-in registered (and nothing else, so other
// plug-ins of the build do not take part).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "CimValue.h"
#include "Host.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

namespace vrkcimom {

// Paths the test plug-in publishes.
inline std::string element(int i) {
    return "root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e" + std::to_string(i) +
           "\"";
}
inline const char* kContainer =
    "root/qzx:VRKTest_Container.CreationClassName=\"VRKTest_Container\",Name=\"c0\"";

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<TemporaryServer>();
        VRK::sys::setRoot(server_->root());
        vrksim::clearFaults();
        vrksim::clearCalls();
        start();
    }

    void TearDown() override {
        host.reset();
        vrksim::clearFaults();
        VRK::sys::setRoot("");
        server_.reset();
    }

    static HostConfig testConfig() {
        HostConfig c;
        c.registrationDirs = {std::string(VRK_BUILD_DIR) + "/lib/cimom-hosttest"};
        return c;
    }

    void start(HostConfig c = testConfig()) {
        host.reset();
        host = std::make_unique<Host>(std::move(c));
    }

    Path path(const std::string& text) const { return makePath(host->broker(), parsePath(text)); }

    static std::vector<std::string> texts(const std::vector<Instance>& v) {
        std::vector<std::string> out;
        for (const Instance& i : v) {
            const CMPIObjectPath* p = i->ft->getObjectPath(i.get(), nullptr);
            out.push_back(pathText(p));
        }
        return out;
    }

    static std::vector<std::string> texts(const std::vector<Path>& v) {
        std::vector<std::string> out;
        for (const Path& p : v) out.push_back(pathText(p.get()));
        return out;
    }

    static CMPIData property(const Instance& i, const char* name) {
        CMPIStatus st{CMPI_RC_OK, nullptr};
        return i->ft->getProperty(i.get(), name, &st);
    }

    // The handlers an indication the test plug-in sends now reaches.
    std::vector<std::string> reached() {
        host->clearIndications();
        host->invokeMethod(path(element(0)).get(), "Send", nullptr);
        auto got = host->indications();
        return got.empty() ? std::vector<std::string>{"nothing sent"} : got[0].subscriptions;
    }

    static CMPIrc rcOf(const std::function<void()>& fn) {
        try {
            fn();
        } catch (const HostError& e) {
            return e.rc();
        }
        return CMPI_RC_OK;
    }

    std::unique_ptr<TemporaryServer> server_;
    std::unique_ptr<Host> host;
};

}  // namespace vrkcimom
