/*
 * Forwards provider operations to an inner provider, giving a derived class one place, _run, to
 * act around them. An operation first packs its name and a function that renders its arguments
 * into a Call, and wraps an instance or path sink in a counting one. _call then opens the
 * host-name scope and enters _run, which fetches the inner provider and hands it to the
 * operation's body. The body looks up the face it needs, from a cache shared under a mutex, and
 * makes the real call. When _run regains control, call.delivered holds the count.
 */
#include "ProviderDecorator.h"

#include "LogRedaction.h"
#include "ProviderFaces.h"
#include "VRKUtil.h"

namespace VRK {
namespace {

using namespace CmpiCpp;

// Sinks that count what passes through them on the way to the caller's.
class CountingInstanceResult : public CmpiInstanceResult {
public:
    CountingInstanceResult(CmpiInstanceResult& target, long& count) : _target(target), _count(count) {
        // Moves the count from its initial -1 to 0, so an operation that could deliver but found
        // nothing reads 0, while one without a counting sink stays at -1.
        _count = 0;
    }
    void deliver(const CmpiInstance& instance) override {
        _target.deliver(instance);
        // Counted only after the target has taken the object, so a delivery that throws is not
        // included.
        ++_count;
    }

private:
    CmpiInstanceResult& _target;
    long& _count;
};

// The same counter for operations that deliver object paths. It keeps references to the caller's
// sink and to the Call's field, so both must outlive it; the operations declare the Call first for
// that reason.
class CountingObjectPathResult : public CmpiObjectPathResult {
public:
    CountingObjectPathResult(CmpiObjectPathResult& target, long& count) : _target(target), _count(count) {
        _count = 0;
    }
    void deliver(const CmpiObjectPath& path) override {
        _target.deliver(path);
        ++_count;
    }

private:
    CmpiObjectPathResult& _target;
    long& _count;
};

// The face found, or the view's answer for a provider without it (which
// refuses the call).
template <class Face>
Face& faceOr(Face* found, Face& (*view)(CmpiProvider*), CmpiProvider* inner) {
    // With a cached face the cast is skipped. With none, the view repeats the cast, fails and
    // throws CmpiStatus 100 with its own text, which also covers a null inner provider.
    return found ? *found : view(inner);
}

// An empty filter shows as "-", so the log text keeps a visible value after each "=".
std::string name(const CmpiName& n) { return n.empty() ? "-" : n.str(); }

std::string associationFilters(const CmpiName& assocClass, const CmpiName& resultClass, const CmpiName& role,
                               const CmpiName& resultRole) {
    // Starts with a comma because it is appended to the path text. With only a role "Antecedent"
    // set it gives ", assocClass=-, resultClass=-, role=Antecedent, resultRole=-".
    return ", assocClass=" + name(assocClass) + ", resultClass=" + name(resultClass) +
           ", role=" + name(role) + ", resultRole=" + name(resultRole);
}

}  // namespace

std::string propertyListText(const char** properties) {
    // A null pointer and an empty list differ: null gives "all", a list holding just the
    // terminator gives "{}", and the names Name and Caption give "{Name,Caption}".
    if (!properties) return "all";
    std::string text = "{";
    // The array must end with a null pointer, as no length is passed.
    for (const char** p = properties; *p; ++p) {
        if (p != properties) text += ",";
        text += *p;
    }
    return text + "}";
}

ProviderDecorator::~ProviderDecorator() = default;

ProviderDecorator::Faces ProviderDecorator::_facesOf(CmpiProvider* inner) {
    // Must come before typeid, which throws std::bad_typeid for a dereferenced null pointer. The
    // empty Faces sends the caller on to the view, which refuses the request.
    if (!inner) return Faces{};
    // Yields the type of the actual object behind the base pointer, not CmpiProvider itself.
    const std::type_info* type = &typeid(*inner);
    // Covers the comparison, the refill and the copy made by the return, so concurrent requests
    // cannot see a half-written set of faces.
    std::lock_guard<std::mutex> lock(_facesMutex);
    // The address alone is not enough: a new provider of another type may be placed where an old
    // one was freed, and the kept face pointers would then be wrong. With the same type at the
    // same address they still fit. Only one inner provider is remembered, so a change of provider
    // replaces the entry.
    if (_faces.of != inner || _faces.type != type)
        _faces = Faces{inner,
                       type,
                       dynamic_cast<CmpiInstanceProvider*>(inner),
                       dynamic_cast<CmpiMethodProvider*>(inner),
                       dynamic_cast<CmpiAssociationProvider*>(inner),
                       dynamic_cast<CmpiIndicationProvider*>(inner)};
    // Returned by value, so the caller can use the pointers after the lock is released; the lock
    // is not held during the forwarded call.
    return _faces;
}

// This and the next three pair a cached face with the view that refuses its absence. They run
// inside the operation's body, so a refusal is thrown through _run, where an override can observe
// it like any other failure.
CmpiInstanceProvider& ProviderDecorator::_instanceFace(CmpiProvider* inner) {
    return faceOr(_facesOf(inner).instance, asInstanceProvider, inner);
}
CmpiMethodProvider& ProviderDecorator::_methodFace(CmpiProvider* inner) {
    return faceOr(_facesOf(inner).method, asMethodProvider, inner);
}
CmpiAssociationProvider& ProviderDecorator::_associationFace(CmpiProvider* inner) {
    return faceOr(_facesOf(inner).association, asAssociationProvider, inner);
}
CmpiIndicationProvider& ProviderDecorator::_indicationFace(CmpiProvider* inner) {
    return faceOr(_facesOf(inner).indication, asIndicationProvider, inner);
}

// The plain version adds nothing and ignores the Call. _inner() is asked for on each call, so a
// derived class may create or replace its provider between operations.
void ProviderDecorator::_run(Call&, const std::function<void(CmpiProvider*)>& body) { body(_inner()); }

void ProviderDecorator::_call(Call& call, const std::function<void(CmpiProvider*)>& body) {
    // Opened before _run, so finding or creating the inner provider falls within the scope as
    // well; it closes on return or on an exception.
    VRKUtil::HostNameScope hostName;
    _run(call, body);
}

int ProviderDecorator::unloadOK(const CmpiContext& ctx) {
    // The answer that stands if an overriding _run returns without running the body: the provider
    // is then kept loaded.
    int answer = CmpiProvider::DO_NOT_UNLOAD_NOW;
    Call call{"unloadOK", [] { return std::string(); }};
    // unloadOK and cleanup belong to the CmpiProvider base, so they need no face and reach a
    // provider of whatever kind.
    _call(call, [&](CmpiProvider* p) { answer = p->unloadOK(ctx); });
    return answer;
}

void ProviderDecorator::cleanup(const CmpiContext& ctx, bool terminating) {
    Call call{"cleanup",
              [terminating] { return std::string(terminating ? "terminating" : "not terminating"); }};
    _call(call, [&](CmpiProvider* p) { p->cleanup(ctx, terminating); });
}

void ProviderDecorator::enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                          CmpiObjectPathResult& result) {
    // The text is built only if _run asks for it, sparing the cost when nothing is logged. This
    // lambda refers to the parameters by reference, so an override must not keep the Call beyond
    // the operation.
    Call call{"enumInstanceNames", [&] { return path.str(); }};
    CountingObjectPathResult counted(result, call.delivered);
    _call(call, [&](CmpiProvider* p) { _instanceFace(p).enumInstanceNames(ctx, path, counted); });
}

void ProviderDecorator::enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path,
                                      const char** properties, CmpiInstanceResult& result) {
    Call call{"enumInstances", [&] { return path.str() + ", properties=" + propertyListText(properties); }};
    // Bound to call.delivered, so the number is up to date even when the inner call throws
    // halfway: after three deliveries and an exception it reads 3.
    CountingInstanceResult counted(result, call.delivered);
    _call(call, [&](CmpiProvider* p) { _instanceFace(p).enumInstances(ctx, path, properties, counted); });
}

void ProviderDecorator::getInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                    const char** properties, CmpiInstanceResult& result) {
    Call call{"getInstance", [&] { return path.str() + ", properties=" + propertyListText(properties); }};
    CountingInstanceResult counted(result, call.delivered);
    _call(call, [&](CmpiProvider* p) { _instanceFace(p).getInstance(ctx, path, properties, counted); });
}

void ProviderDecorator::createInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                       const CmpiInstance& instance, CmpiObjectPathResult& result) {
    // Only the path goes into the text; the new instance's property values are left out. The count
    // here is of the paths returned for created instances.
    Call call{"createInstance", [&] { return path.str(); }};
    CountingObjectPathResult counted(result, call.delivered);
    _call(call, [&](CmpiProvider* p) { _instanceFace(p).createInstance(ctx, path, instance, counted); });
}

void ProviderDecorator::modifyInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                       const CmpiInstance& instance, const char** properties) {
    // Nothing is delivered by a modification or a deletion, so no sink is wrapped and
    // call.delivered keeps its -1.
    Call call{"modifyInstance", [&] { return path.str() + ", properties=" + propertyListText(properties); }};
    _call(call, [&](CmpiProvider* p) { _instanceFace(p).modifyInstance(ctx, path, instance, properties); });
}

void ProviderDecorator::deleteInstance(const CmpiContext& ctx, const CmpiObjectPath& path) {
    Call call{"deleteInstance", [&] { return path.str(); }};
    _call(call, [&](CmpiProvider* p) { _instanceFace(p).deleteInstance(ctx, path); });
}

void ProviderDecorator::execQuery(const CmpiContext& ctx, const CmpiObjectPath& path,
                                  const std::string& query, const std::string& language,
                                  CmpiInstanceResult& result) {
    Call call{"execQuery", [&] { return path.str() + ", query=" + query + ", language=" + language; }};
    CountingInstanceResult counted(result, call.delivered);
    _call(call, [&](CmpiProvider* p) { _instanceFace(p).execQuery(ctx, path, query, language, counted); });
}

void ProviderDecorator::invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path,
                                     const CmpiName& method, const CmpiArgs& inArgs,
                                     CmpiMethodResult& result) {
    // The input arguments are rendered by argumentText rather than joined here. The method result
    // goes to the inner provider unwrapped, so call.delivered stays negative even if values are
    // returned.
    Call call{"invokeMethod",
              [&] { return path.str() + ", method=" + method.str() + ", in=" + argumentText(inArgs); }};
    _call(call, [&](CmpiProvider* p) { _methodFace(p).invokeMethod(ctx, path, method, inArgs, result); });
}

void ProviderDecorator::associators(const CmpiContext& ctx, const CmpiObjectPath& path,
                                    const CmpiName& assocClass, const CmpiName& resultClass,
                                    const CmpiName& role, const CmpiName& resultRole, const char** properties,
                                    CmpiInstanceResult& result) {
    // The text holds the four filters in parameter order and then the property list;
    // associatorNames has the same filters but no list, since it yields paths only.
    Call call{"associators", [&] {
                  return path.str() + associationFilters(assocClass, resultClass, role, resultRole) +
                         ", properties=" + propertyListText(properties);
              }};
    CountingInstanceResult counted(result, call.delivered);
    _call(call, [&](CmpiProvider* p) {
        _associationFace(p).associators(ctx, path, assocClass, resultClass, role, resultRole, properties,
                                        counted);
    });
}

void ProviderDecorator::associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                        const CmpiName& assocClass, const CmpiName& resultClass,
                                        const CmpiName& role, const CmpiName& resultRole,
                                        CmpiObjectPathResult& result) {
    Call call{"associatorNames",
              [&] { return path.str() + associationFilters(assocClass, resultClass, role, resultRole); }};
    CountingObjectPathResult counted(result, call.delivered);
    _call(call, [&](CmpiProvider* p) {
        _associationFace(p).associatorNames(ctx, path, assocClass, resultClass, role, resultRole, counted);
    });
}

void ProviderDecorator::references(const CmpiContext& ctx, const CmpiObjectPath& path,
                                   const CmpiName& resultClass, const CmpiName& role, const char** properties,
                                   CmpiInstanceResult& result) {
    // References take just a result class and a role, so the text is put together here instead of
    // by associationFilters, which would show two filters that do not exist.
    Call call{"references", [&] {
                  return path.str() + ", resultClass=" + name(resultClass) + ", role=" + name(role) +
                         ", properties=" + propertyListText(properties);
              }};
    CountingInstanceResult counted(result, call.delivered);
    _call(call, [&](CmpiProvider* p) {
        _associationFace(p).references(ctx, path, resultClass, role, properties, counted);
    });
}

void ProviderDecorator::referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                       const CmpiName& resultClass, const CmpiName& role,
                                       CmpiObjectPathResult& result) {
    Call call{"referenceNames",
              [&] { return path.str() + ", resultClass=" + name(resultClass) + ", role=" + name(role); }};
    CountingObjectPathResult counted(result, call.delivered);
    _call(call, [&](CmpiProvider* p) {
        _associationFace(p).referenceNames(ctx, path, resultClass, role, counted);
    });
}

void ProviderDecorator::authorizeFilter(const CmpiContext& ctx, const CmpiSelectExp& filter,
                                        const CmpiName& className, const CmpiObjectPath& path,
                                        const std::string& owner) {
    // The class name leads the text in the filter operations, and the filter expression itself is
    // not included. None of the indication operations has a sink, so call.delivered stays -1 for
    // them.
    Call call{"authorizeFilter", [&] { return className.str() + ", " + path.str() + ", owner=" + owner; }};
    _call(call,
          [&](CmpiProvider* p) { _indicationFace(p).authorizeFilter(ctx, filter, className, path, owner); });
}

void ProviderDecorator::mustPoll(const CmpiContext& ctx, const CmpiSelectExp& filter,
                                 const CmpiName& className, const CmpiObjectPath& path) {
    Call call{"mustPoll", [&] { return className.str() + ", " + path.str(); }};
    _call(call, [&](CmpiProvider* p) { _indicationFace(p).mustPoll(ctx, filter, className, path); });
}

void ProviderDecorator::activateFilter(const CmpiContext& ctx, const CmpiSelectExp& filter,
                                       const CmpiName& className, const CmpiObjectPath& path,
                                       bool firstActivation) {
    Call call{"activateFilter", [&] {
                  // The flag becomes a word, so a first activation ends in ", first" and a later
                  // one in ", not first"; deactivateFilter does the same with "last".
                  return className.str() + ", " + path.str() + (firstActivation ? ", first" : ", not first");
              }};
    _call(call, [&](CmpiProvider* p) {
        _indicationFace(p).activateFilter(ctx, filter, className, path, firstActivation);
    });
}

void ProviderDecorator::deactivateFilter(const CmpiContext& ctx, const CmpiSelectExp& filter,
                                         const CmpiName& className, const CmpiObjectPath& path,
                                         bool lastActivation) {
    Call call{"deactivateFilter", [&] {
                  return className.str() + ", " + path.str() + (lastActivation ? ", last" : ", not last");
              }};
    _call(call, [&](CmpiProvider* p) {
        _indicationFace(p).deactivateFilter(ctx, filter, className, path, lastActivation);
    });
}

void ProviderDecorator::enableIndications(const CmpiContext& ctx) {
    // No arguments besides the context, so the text is empty.
    Call call{"enableIndications", [] { return std::string(); }};
    _call(call, [&](CmpiProvider* p) { _indicationFace(p).enableIndications(ctx); });
}

void ProviderDecorator::disableIndications(const CmpiContext& ctx) {
    Call call{"disableIndications", [] { return std::string(); }};
    _call(call, [&](CmpiProvider* p) { _indicationFace(p).disableIndications(ctx); });
}

}  // namespace VRK
