// CmpiObjectPath: the name of a CIM object: host, namespace, class and keys.
#pragma once

#include <cmpift.h>

#include <string>

#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiHandle.h"
#include "CmpiName.h"

namespace CmpiCpp {

class CmpiObjectPath {
public:
    // A value with no path behind it; empty() is true.
    CmpiObjectPath() = default;
    // Wraps a path the object manager passed in (see CmpiHandle.h).
    explicit CmpiObjectPath(const CMPIObjectPath* path);
    // Takes over an owned path.
    static CmpiObjectPath adopt(CMPIObjectPath* path);

    void setHost(const std::string& host);
    void setNameSpace(NameArg ns);
    void setClassName(NameArg className);
    // A string key, or a reference key.  Adding a key again replaces it.
    void addKey(NameArg name, const std::string& value);
    void addKey(NameArg name, const char* value);
    void addKey(NameArg name, const CmpiObjectPath& value);

    std::string getHost() const;
    CmpiName getNameSpace() const;
    CmpiName getClassName() const;
    unsigned int getKeyCount() const;
    // A key by name; an absent key throws CmpiStatus CMPI_RC_ERR_NO_SUCH_PROPERTY.
    CmpiData getKey(NameArg name) const;
    // The key at index (0 ... getKeyCount()-1); its name goes to *name.
    CmpiData getKeyAt(unsigned int index, CmpiName* name = nullptr) const;

    // True for a path with no namespace, class or keys (as made from the
    // broker alone).
    bool empty() const;
    // The object manager's text form of the path.  Equal paths give equal
    // text (keys appear sorted), and it holds no blank or line end, so it
    // can serve as a stored key.
    std::string str() const;
    // Same namespace, class and host (CIM names, ignoring case) and the same
    // keys by name, whatever their order; string keys compare exactly,
    // reference keys as paths, numbers by value.
    bool operator==(const CmpiObjectPath& other) const;
    bool operator!=(const CmpiObjectPath& other) const { return !(*this == other); }
    // The object manager's class-hierarchy test: is the path's class
    // `className` or a subclass of it?
    bool classPathIsA(const CmpiBroker& broker, const CmpiName& className) const;

    const CMPIObjectPath* toCMPI() const { return _h.get(); }
    // For a C call that needs a changeable path: made private to this value.
    CMPIObjectPath* toMutableCMPI() { return _h.mutableObject("object path"); }

private:
    explicit CmpiObjectPath(detail::Handle<CMPIObjectPath> h) : _h(std::move(h)) {}
    void setKey(NameArg name, const CMPIValue& value, CMPIType type);
    detail::Handle<CMPIObjectPath> _h;
};

CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker, NameArg ns, NameArg className);
// An empty path: no namespace, class or keys.
CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker);

}  // namespace CmpiCpp
