// Texts several classes of the Ethernet plug-in build alike.
#pragma once

#include <cstdint>
#include <string>

#include "EthernetAdapterDataObject.h"

namespace VRK {
namespace eth {

// "QZX:" + class name + ":" + number: the key of an instance the factory
// numbers.
std::string numberedKey(const std::string& className, int number);

// The text without its ":" characters (MAC addresses).
std::string withoutColons(std::string text);

// "Ethernet port <n> on ethernet controller <c>", the number and its blank
// left out for port number 0.
std::string portDescription(uint16_t portNumber, int controllerNumber);

// The location kind of an adapter: the low four bits of byte 0 of its
// location (5 PCI slot, 8 embedded, 3 and 4 slots of the large partitionable
// platform).
int locationKind(const EthernetAdapterDataObject& adapter);

}  // namespace eth
}  // namespace VRK
