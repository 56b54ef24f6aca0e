// CmpiName: a CIM name (class, property, method, namespace).  CIM names
// compare without regard to ASCII letter case.
#pragma once

#include <string>

namespace CmpiCpp {

class CmpiName {
public:
    CmpiName() = default;
    CmpiName(const char* name) : _name(name ? name : "") {}
    CmpiName(const std::string& name) : _name(name) {}

    const std::string& str() const { return _name; }
    const char* c_str() const { return _name.c_str(); }
    bool empty() const { return _name.empty(); }

    friend bool operator==(const CmpiName& a, const CmpiName& b) { return equal(a._name, b._name); }
    friend bool operator!=(const CmpiName& a, const CmpiName& b) { return !equal(a._name, b._name); }
    // Ordering ignoring case, for maps keyed by name.
    friend bool operator<(const CmpiName& a, const CmpiName& b) { return less(a._name, b._name); }

    static bool equal(const std::string& a, const std::string& b);
    static bool less(const std::string& a, const std::string& b);

private:
    std::string _name;
};

}  // namespace CmpiCpp
