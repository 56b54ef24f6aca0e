// The CIM-XML server in the test's own process, on a free loopback port,
// over a host of the test plug-in (HostFixture), with a client sending
// CIM-XML to it.
#pragma once

#include <crypt.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "CimXmlClient.h"
#include "CimXmlServer.h"
#include "HostFixture.h"

namespace cimxmltest {

inline const std::map<std::string, std::string> kE1 = {{"CreationClassName", "VRKTest_Element"},
                                                       {"Name", "e1"}};
inline const std::string kE1Object =
    "root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e1\"";

inline std::string getE1(const std::string& extra = "") {
    return intrinsic("GetInstance", "root/qzx",
                     param("InstanceName", instanceName("VRKTest_Element", kE1)) + extra);
}

// A call of a method of element e1 with PARAMVALUE elements.
inline std::string callE1(const std::string& method, const std::string& params) {
    return message("<METHODCALL NAME=\"" + method + "\"><LOCALINSTANCEPATH>" + localNamespace("root/qzx") +
                   instanceName("VRKTest_Element", kE1) + "</LOCALINSTANCEPATH>" + params + "</METHODCALL>");
}

inline std::string sha512(const std::string& password, const std::string& salt = "$6$saltsaltsalt$") {
    struct crypt_data data {};
    return ::crypt_r(password.c_str(), salt.c_str(), &data);
}

// A users file as the server takes it: yours, for your eyes only.
inline std::string writeUsersFile(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    ::chmod(path.c_str(), 0600);
    return path;
}

// The user of the users file `serveForOperator` gives the server, as the
// client's credentials.
inline const std::string kOperator = "operator:s3rve-m3";

class CimXml : public vrkcimom::HostFixture {
protected:
    // Without a users file of its own the server answers reads only.
    void serve(vrkcimom::cimxml::ServerConfig c = {}) {
        server.reset();
        c.port = 0;
        server = std::make_unique<vrkcimom::cimxml::Server>(*host, c);
        client = std::make_unique<Client>(server->port());
        credentials.clear();
    }
    // With a users file that lists kOperator, whose credentials call()
    // then sends unless told otherwise.
    void serveForOperator(vrkcimom::cimxml::ServerConfig c = {}) {
        const std::string name = kOperator.substr(0, kOperator.find(':'));
        const std::string password = kOperator.substr(name.size() + 1);
        c.usersFile = writeUsersFile("cimxml-operator", name + ":" + sha512(password) + "\n");
        serve(c);
        credentials = kOperator;
    }
    void TearDown() override {
        client.reset();
        server.reset();
        HostFixture::TearDown();
    }

    // `user`: "user:password", "" for none; the server's operator when not given.
    Reply call(const std::string& method, const std::string& body, const std::string& object = "root/qzx",
               const std::optional<std::string>& user = std::nullopt) {
        return client->send(body, operationHeaders(method, object), user.value_or(credentials));
    }

    std::unique_ptr<vrkcimom::cimxml::Server> server;
    std::unique_ptr<Client> client;
    std::string credentials;  // what call() sends by default
};

}  // namespace cimxmltest
