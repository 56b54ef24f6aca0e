// What a message says about a name nobody registered: the names nearest
// to it ("unknown class root/qzx:VRK_Fans (nearest registered:
// root/qzx:VRK_Fan)"), and what the host knows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vrkcimom {

class Host;

// At most `most` of `candidates` nearest to `typed`, nearest first: those
// a few letters away (without regard to case), and those that hold what
// was typed (VRK_Fan for "fan").  Empty when none is near.
std::vector<std::string> nearestNames(const std::string& typed, const std::vector<std::string>& candidates,
                                      std::size_t most = 3);

// Whether the host knows the class in the namespace: registered, or in
// its schema.
bool knownClass(const Host& host, const std::string& ns, const std::string& cls);
// The namespaces of the host's registrations, in name order.
std::vector<std::string> registeredNamespaces(const Host& host);
// "unknown class SHOWN" with the registered classes of `ns` whose names
// are nearest to `cls`, and a class of that name in another namespace.
std::string unknownClassText(const Host& host, const std::string& ns, const std::string& cls,
                             const std::string& shown);
// "a, b, c".
std::string joinedNames(const std::vector<std::string>& names);

}  // namespace vrkcimom
