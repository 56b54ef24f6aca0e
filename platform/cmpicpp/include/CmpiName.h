// CmpiName: a CIM name (class, property, method, namespace).  CIM names
// compare without regard to ASCII letter case.
#pragma once

#include <cstddef>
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
    // A hash that names equal() finds alike share, for tables keyed by name.
    static std::size_t hash(const std::string& name);

private:
    std::string _name;
};

// A name handed to a call that reads it only while the call runs (a key or
// property being set or read, a new path's namespace and class): a C
// string, std::string or CmpiName, taken as it is, without a copy.
class NameArg {
public:
    NameArg(const char* name) : _name(name ? name : "") {}
    NameArg(const std::string& name) : _name(name.c_str()) {}
    NameArg(const CmpiName& name) : _name(name.c_str()) {}

    const char* c_str() const { return _name; }

private:
    const char* _name;
};

}  // namespace CmpiCpp
