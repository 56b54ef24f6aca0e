// The SAS HBA plug-in through the host, beside the base server and the PCI
// plug-in, on a working copy of a built-in server.
#pragma once

#include <string>
#include <vector>

#include "PluginSession.h"

namespace sastest {

using vrktest::CimObject;

// Every class the plug-in publishes for adapters and logical drives.
extern const std::vector<std::string> kInstanceClasses;
extern const std::vector<std::string> kAssociationClasses;
// Every class the plug-in publishes for drives and boxes.
extern const std::vector<std::string> kDriveAndBoxClasses;

class SASHBASession : public vrktest::PluginSession {
public:
    explicit SASHBASession(const std::string& server = "standard");

    CmpiCpp::CmpiObjectPath autoStartPath();
    CmpiCpp::CmpiObjectPath arraySystemPath(const std::string& serial);
    CmpiCpp::CmpiObjectPath collectionPath();
    unsigned int performWork() { return invoke(autoStartPath(), "PerformWork"); }
    // The instance of a class whose property has the value text.
    CimObject find(const std::string& className, const std::string& property, const std::string& value);
};

// Every object the plug-in holds, by path text.
std::vector<std::string> everything(SASHBASession& s);
// How many of the path texts contain `text`.
std::size_t naming(const std::vector<std::string>& all, const std::string& text);
// Every reference of every object the plug-in holds names an object the
// host gets.
void expectEveryReferenceResolves(SASHBASession& s);

}  // namespace sastest
