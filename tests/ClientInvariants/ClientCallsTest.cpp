// What a client's CIM-XML calls meet on every class, with every plug-in of
// the build in the host (the registrations of <build>/lib/cimom), through
// the dispatch `cimhost serve` answers with:
//   - a method no class above the path's declares answers 17
//     (CIM_ERR_METHOD_NOT_FOUND) on an instance of every served class, and
//     an argument a declared method does not take, or only hands back,
//     answers 4; neither reaches a plug-in, and a request without
//     credentials is still refused first (2);
//   - a declared method of a declared class nothing serves answers 6, as a
//     get of the path does;
//   - an enumeration with DeepInheritance false gives only the members the
//     named class declares, for every class (none for one that declares
//     none).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CimValue.h"
#include "CimXmlClient.h"
#include "CimXmlOperations.h"
#include "CimXmlWriter.h"
#include "SuiteClasses.h"

namespace {

using vrkcimom::ClassDeclaration;
using vrkcimom::Path;
using vrkcimom::Registration;
using vrkcimom::SchemaMethod;
using vrkcimom::SchemaProperty;

// The suite, asked through the dispatch of CIM-XML requests.
struct Suite : vrktest::Suite {
    const std::string hostName = session.hostName();

    // The answer to a CIM-XML request of `principal`.
    std::string answer(const std::string& body, const std::string& principal = "root") {
        return vrkcimom::cimxml::carryOut(host(), vrkcimom::cimxml::decodeRequest(body), principal, hostName);
    }
    // The ERROR code of the answer, 0 for none.
    int code(const std::string& body, const std::string& principal = "root") {
        return cimxmltest::errorCode(*cimxmltest::parse(answer(body, principal)));
    }

    // A call of `method` on the object at `op`, with a string PARAMVALUE
    // for each of `args`.
    std::string call(const CMPIObjectPath* op, const std::string& method,
                     const std::vector<std::string>& args = {}) {
        vrkcimom::cimxml::Writer w(hostName);
        w.instanceName(op);
        std::string params;
        for (const std::string& a : args)
            params += "<PARAMVALUE NAME=\"" + a + "\"><VALUE>1</VALUE></PARAMVALUE>";
        return cimxmltest::message("<METHODCALL NAME=\"" + method + "\"><LOCALINSTANCEPATH>" +
                                   cimxmltest::localNamespace(vrkcimom::namespaceOf(op)) + w.text() +
                                   "</LOCALINSTANCEPATH>" + params + "</METHODCALL>");
    }

    // One instance of every class a provider serves instances of, where it
    // has one, as its name.
    std::vector<Path> oneOfEachServedClass() {
        std::vector<Path> out;
        for (const Registration& r : host().registrations().all()) {
            if (!(r.faces & vrkcimom::FaceInstance)) continue;
            auto op = vrkcimom::makePath(host().broker(), vrkcimom::parsePath(r.ns + ":" + r.cls));
            for (const Path& p : host().enumerateInstanceNames(op.get()))
                if (vrkcimom::sameName(vrkcimom::classNameOf(p.get()), r.cls)) {
                    out.push_back(p);
                    break;
                }
        }
        return out;
    }

    // Method calls that reached a plug-in from a client, not the up-calls
    // the suite's executive makes meanwhile.
    std::size_t methodRequests() {
        return host().recorder().count(
            [](const vrkcimom::Record& r) { return r.op == "invokeMethod" && r.kind == "request"; });
    }
};

}  // namespace

TEST(ClientCalls, AMethodOrArgumentNoClassDeclaresIsRefusedBeforeAnyPlugIn) {
    Suite s;
    const std::vector<Path> instances = s.oneOfEachServedClass();
    EXPECT_GT(instances.size(), 300u);
    const std::size_t before = s.methodRequests();
    std::size_t methods = 0;
    for (const Path& p : instances) {
        SCOPED_TRACE(vrkcimom::pathText(p.get()));
        EXPECT_EQ(s.code(s.call(p.get(), "NoSuchMethod")), CMPI_RC_ERR_METHOD_NOT_FOUND);
        const ClassDeclaration d =
            s.host().classDeclaration(vrkcimom::namespaceOf(p.get()), vrkcimom::classNameOf(p.get()), true);
        for (const SchemaMethod& m : d.methods) {
            SCOPED_TRACE(m.name);
            ++methods;
            // A misspelt argument after the declared ones that take the text
            // "1", with the method named in another case.
            std::vector<std::string> given;
            for (const SchemaProperty& a : m.params)
                if (!a.out && (a.type == "string" || a.type.rfind("uint", 0) == 0)) given.push_back(a.name);
            given.push_back("Bogus");
            EXPECT_EQ(s.code(s.call(p.get(), vrkcimom::lowerName(m.name), given)),
                      CMPI_RC_ERR_INVALID_PARAMETER);
            for (const SchemaProperty& a : m.params) {
                if (a.out) {
                    EXPECT_EQ(s.code(s.call(p.get(), m.name, {a.name})), CMPI_RC_ERR_INVALID_PARAMETER);
                }
            }
        }
    }
    EXPECT_GT(methods, 10u);
    EXPECT_EQ(s.methodRequests(), before) << "a refused call reached a provider";

    // Without credentials a call is refused before it is looked at.
    EXPECT_EQ(s.code(s.call(instances.front().get(), "NoSuchMethod"), vrkcimom::kAnonymousPrincipal),
              CMPI_RC_ERR_ACCESS_DENIED);
}

TEST(ClientCalls, AMethodOfAClassNothingServesFindsNoInstanceAsAGetDoes) {
    Suite s;
    std::size_t unserved = 0;
    for (const std::string& ns : s.namespaces())
        for (const std::string& cls : s.host().classNames(ns, "", true)) {
            const ClassDeclaration d = s.host().classDeclaration(ns, cls, true);
            if (d.methods.empty() || s.host().registrations().find(ns, cls)) continue;
            ++unserved;
            SCOPED_TRACE(ns + ":" + cls);
            vrkcimom::PathSpec spec;
            spec.ns = ns;
            spec.cls = cls;
            for (const SchemaProperty& p : d.properties)
                if (p.key)
                    spec.keys.push_back({p.name, vrkcimom::KeySpec::Kind::String, "VRKBaseServer", nullptr});
            const Path op = vrkcimom::makePath(s.host().broker(), spec);
            EXPECT_EQ(s.code(s.call(op.get(), d.methods.front().name)), CMPI_RC_ERR_NOT_FOUND);
            vrkcimom::cimxml::Writer w(s.hostName);
            w.instanceName(op.get());
            EXPECT_EQ(
                s.code(cimxmltest::intrinsic("GetInstance", ns, cimxmltest::param("InstanceName", w.text()))),
                CMPI_RC_ERR_NOT_FOUND);
        }
    EXPECT_GE(unserved, 1u) << "VRK_AutoStart declares PerformWork for every auto-start class";
}

TEST(ClientCalls, AShallowEnumerationGivesOnlyWhatTheNamedClassDeclares) {
    Suite s;
    std::size_t cut = 0;
    for (const std::string& ns : s.namespaces())
        for (const std::string& cls : s.host().classNames(ns, "", true)) {
            SCOPED_TRACE(ns + ":" + cls);
            std::set<std::string> declared;
            for (const SchemaProperty& p : s.host().classDeclaration(ns, cls, true).properties)
                declared.insert(vrkcimom::lowerName(p.name));
            auto doc = cimxmltest::parse(s.answer(
                cimxmltest::intrinsic("EnumerateInstances", ns,
                                      cimxmltest::param("ClassName", "<CLASSNAME NAME=\"" + cls + "\"/>") +
                                          cimxmltest::param("DeepInheritance", "<VALUE>FALSE</VALUE>"))));
            ASSERT_EQ(cimxmltest::errorCode(*doc), 0);
            for (const auto& n : doc->select_nodes("//VALUE.NAMEDINSTANCE/INSTANCE/*[@NAME]")) {
                const std::string name = n.node().attribute("NAME").value();
                EXPECT_TRUE(declared.count(vrkcimom::lowerName(name))) << name;
            }
            if (!doc->select_nodes("//VALUE.NAMEDINSTANCE").empty() && declared.empty()) ++cut;
        }
    EXPECT_GT(cut, 0u) << "CIM_ManagedElement declares nothing and has instances below it";
}
