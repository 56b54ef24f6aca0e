// What the host honours in root/interop: the one form of query it
// evaluates, the destinations it delivers to, and the checks a new filter,
// handler or subscription passes before the repository keeps it, so that
// nothing is accepted that could never deliver.
#pragma once

#include <string>

#include "CmpiHandles.h"
#include "Host.h"

namespace vrkcimom {

class Repository;

// The class of "SELECT * FROM <class>" in WQL, the only query the host
// evaluates; "" for any other query or language.
std::string selectedClass(const std::string& query, const std::string& language);

// The destination whose indications are discarded: the suite's own
// handler's, which only the suite's plug-ins may make.
inline constexpr const char kDiscardDestination[] = "file:///dev/null";
// Whether indications are sent to `destination`: http:// on 127.0.0.0/8,
// [::1] or localhost, with no character a URL parser could read two ways.
bool loopbackHttpDestination(const std::string& destination);
// The longest Destination a handler may have, in bytes.
inline constexpr std::size_t kMaxDestinationBytes = 2048;

// What a reader is shown of an object the repository holds (`inst`, a
// copy, changed in place): a handler's Destination with the password of
// its user information masked as log lines mask it
// ("http://u:***@127.0.0.1:5990/").  The stored object keeps it, for the
// deliveries.
void maskSecrets(Host::Impl& host, const CMPIInstance* inst);

// A reference as it names an object of `ns`: in that namespace when it
// names none.
Path referenceIn(const CMPIObjectPath* ref, const std::string& ns);

// The path and instance the repository keeps for a CreateInstance of `op`:
// every key the class declares, from the path or the instance, and those
// the object manager owns (CreationClassName, SystemCreationClassName,
// SystemName) filled in where they are missing; set in the path and as
// properties.  Throws HostError with the code a client is answered: 4 for
// a missing key or a reference or destination the host cannot use (the
// discarding one is the suite's: taken only when `byPlugin`), 14 for
// a query language other than WQL, 15 for a query the host does not
// evaluate or whose class is no indication class of its source namespace.
struct NewObject {
    Path path;
    Instance instance;
};
NewObject checkedNewObject(Host::Impl& host, const Repository& repository, const CMPIObjectPath* op,
                           const CMPIInstance* inst, bool byPlugin);

}  // namespace vrkcimom
