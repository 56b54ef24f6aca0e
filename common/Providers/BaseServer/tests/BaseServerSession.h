// The base-server plug-in driven through the host, in-process, on a fresh
// working copy of one of the built-in simulated servers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "Host.h"
#include "HostFailure.h"
#include "WorkingCopy.h"

namespace basetest {

// Property name -> value text (CmpiData::str), for table comparisons.
using Properties = std::map<std::string, std::string>;

struct Object {
    vrkcimom::Instance raw;
    CmpiCpp::CmpiInstance instance() const { return CmpiCpp::CmpiInstance(raw.get()); }
    CmpiCpp::CmpiObjectPath path() const { return instance().getPath(); }
    Properties properties() const;
    bool has(const std::string& name) const;
    std::string text(const std::string& name) const;
};

class BaseServerSession {
public:
    explicit BaseServerSession(const std::string& server);
    ~BaseServerSession();

    vrkcimom::Host& host() { return *_host; }
    const std::string& root() const { return _server.root(); }
    CmpiCpp::CmpiBroker broker() const { return CmpiCpp::CmpiBroker(_host->broker()); }

    CmpiCpp::CmpiObjectPath path(const std::string& className) const;
    CmpiCpp::CmpiObjectPath computerSystemPath() const;
    CmpiCpp::CmpiObjectPath autoStartPath() const;

    std::vector<Object> enumerate(const std::string& className);
    Object get(const CmpiCpp::CmpiObjectPath& path);
    std::vector<Object> associators(const CmpiCpp::CmpiObjectPath& source,
                                    const std::string& assocClass = "");
    std::vector<Object> references(const CmpiCpp::CmpiObjectPath& source,
                                   const std::string& resultClass = "");

    // Invokes a method; the uint32 it returns.
    unsigned int invoke(const CmpiCpp::CmpiObjectPath& path, const std::string& method,
                        const CmpiCpp::CmpiArgs& args);
    unsigned int invoke(const CmpiCpp::CmpiObjectPath& path, const std::string& method);
    // "PostStatus" on the key-less computer-system path, made as a plug-in
    // makes it (the host takes it from no client); the uint32 it returns.
    unsigned int post(const CmpiCpp::CmpiArgs& args);
    CmpiCpp::CmpiArgs args() const { return CmpiCpp::makeCmpiArgs(broker()); }
    unsigned int performWork() { return invoke(autoStartPath(), "PerformWork"); }

    // The base server's indications delivered so far, as property tables.
    std::vector<Properties> indications() const;

    // A root-owned flag file under /tmp of the working copy.
    void createFlagFile(const std::string& fixedPath) const;
    bool exists(const std::string& fixedPath) const;

private:
    vrkcimom::TemporaryServer _server;
    std::optional<vrkcimom::Host> _host;
};

using vrktest::failureCode;

}  // namespace basetest
