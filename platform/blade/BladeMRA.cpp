// Stand-in of the blade-enclosure data library, driven by the simulated
// server's <root>/sim/blade.json (described in sim/README.md).
#include "BladeMRA.h"

#include <new>

#include "SimState.h"

using vrksim::json;

namespace {

// Reduces a fired fault to yes or no for the callers that have a single way to fail;
// getEnclosureData asks checkFault itself because it passes the fault's own code on.
bool faulted(const char* point) { return vrksim::checkFault(point).has_value(); }

// A missing key and a value of another type both read as the empty string, so an incomplete
// document fills what it can instead of raising an exception.
std::string textOf(const json& doc, const char* key) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flagOf(const json& doc, const char* key) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

BladeMRADataObject::BladeMRADataObject(Logger& logger) : _logger(logger) { vrksim::countOpen("blade.data"); }

BladeMRADataObject::~BladeMRADataObject() { vrksim::countClose("blade.data"); }

bool BladeMRADataObject::isBlade() { return _isBlade; }

bool BladeMRADataObject::isQVServer() { return _isQVServer; }

int BladeMRADataObject::getEnclosureName(std::string& name) {
    vrksim::record("blade.getEnclosureName", "");
    // The fill test comes first, so an object without data refuses before the fault point is
    // consulted. On either refusal the caller's string keeps its old content.
    if (!_filled || faulted("blade.getEnclosureName")) return 1;
    name = _enclosureName;
    return 0;
}

int BladeMRADataObject::getRackName(std::string& name) {
    vrksim::record("blade.getRackName", "");
    if (!_filled || faulted("blade.getRackName")) return 1;
    name = _rackName;
    return 0;
}

int BladeMRADataObject::getRackUUID(std::string& uuid) {
    vrksim::record("blade.getRackUUID", "");
    if (!_filled || faulted("blade.getRackUUID")) return 1;
    uuid = _rackUUID;
    return 0;
}

BladeMRA::BladeMRA(Logger& logger) : _logger(logger) { vrksim::countOpen("blade.reader"); }

BladeMRA::~BladeMRA() { vrksim::countClose("blade.reader"); }

int BladeMRA::getEnclosureData(BladeMRADataObject* data) {
    vrksim::record("blade.getEnclosureData", "");
    if (data == nullptr) return 1;
    // A fault that carries 0 is turned into 1, because 0 would tell the caller that the data
    // object was filled.
    if (auto f = vrksim::checkFault("blade.getEnclosureData")) return f->rc != 0 ? f->rc : 1;
    json doc = vrksim::load("blade");
    data->_isBlade = flagOf(doc, "isBlade");
    data->_isQVServer = flagOf(doc, "isQVServer");
    data->_enclosureName = textOf(doc, "enclosureName");
    data->_rackName = textOf(doc, "rackName");
    data->_rackUUID = textOf(doc, "rackUUID");
    // Set after the fields, so a new object whose load throws still has its text getters refuse.
    data->_filled = true;
    return 0;
}

BladeMRA* BladeMRAFactory(Logger& logger) {
    vrksim::record("blade.BladeMRAFactory", "");
    if (faulted("blade.BladeMRAFactory")) return nullptr;
    // The nothrow form makes a failed allocation come back as null, like the fault above, instead
    // of as an exception.
    return new (std::nothrow) BladeMRA(logger);
}
