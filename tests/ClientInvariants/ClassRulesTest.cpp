// What a client that works from the classes alone takes for granted of
// every class GetClass answers, in every namespace, with every plug-in of
// the build in the host (the registrations of <build>/lib/cimom):
//   - an association is told by its qualifier, and only an association
//     declares references, two or more;
//   - an indication class is told by its qualifier: every class the
//     plug-ins send indications of, no class they serve instances of;
//   - every reference, of a class or of a method, names a class (in the
//     namespace of the class, or in the one it refers into), and one that
//     a class declares again names its parent's class or one below it;
//   - the methods declared are the ones the plug-ins and the host answer,
//     each on a class registered for the method face;
//   - a class no provider serves has no instances: its enumerations are
//     empty and a get of a path in it finds nothing, while an up-call of a
//     plug-in is told there is no such class.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CimValue.h"
#include "SuiteClasses.h"

namespace {

using vrkcimom::ClassDeclaration;
using vrkcimom::Registration;
using vrkcimom::SchemaMethod;
using vrkcimom::SchemaProperty;
using vrktest::Suite;

bool isReference(const SchemaProperty& p) { return p.type == "ref" || p.type == "ref[]"; }

std::string nameOf(const ClassDeclaration& d) { return d.ns + ":" + d.name; }

TEST(EveryClass, AssociationsAndIndicationsAreToldByTheirQualifiers) {
    Suite s;
    const std::vector<ClassDeclaration> all = s.classes();
    ASSERT_GT(all.size(), 500u);
    std::size_t associations = 0;
    for (const ClassDeclaration& d : all) {
        std::size_t references = 0;
        for (const SchemaProperty& p : d.properties) references += isReference(p);
        EXPECT_EQ(references > 0, d.has("Association"))
            << nameOf(d) << " declares " << references << " references"
            << (d.has("Association") ? " and is an association" : " and is no association");
        if (d.has("Association")) {
            EXPECT_GE(references, 2u) << nameOf(d);
        }
        EXPECT_FALSE(d.has("Association") && d.has("Indication")) << nameOf(d);
        associations += d.has("Association");
    }
    EXPECT_GT(associations, 200u);
    for (const Registration& r : s.host().registrations().all()) {
        const ClassDeclaration d = s.host().classDeclaration(r.ns, r.cls, true);
        if (r.faces & vrkcimom::FaceIndication) {
            EXPECT_TRUE(d.has("Indication")) << nameOf(d);
        }
        if (r.faces & vrkcimom::FaceInstance) {
            EXPECT_FALSE(d.has("Indication")) << nameOf(d);
        }
    }
}

TEST(EveryClass, EveryReferenceNamesAClassItsParentsAllow) {
    Suite s;
    for (const ClassDeclaration& d : s.classes()) {
        std::vector<SchemaProperty> references;
        for (const SchemaProperty& p : d.properties)
            if (isReference(p)) references.push_back(p);
        for (const SchemaMethod& m : d.methods)
            for (const SchemaProperty& p : m.params)
                if (isReference(p)) references.push_back(p);
        std::optional<ClassDeclaration> parent;
        if (!d.super.empty()) parent = s.host().classDeclaration(d.ns, d.super, true);
        for (const SchemaProperty& p : references) {
            const std::string where = s.namespaceOf(d.ns, p.refClass);
            EXPECT_FALSE(p.refClass.empty() || where.empty())
                << nameOf(d) << "." << p.name << " refers to \"" << p.refClass << "\"";
            if (!parent || where.empty()) continue;
            for (const SchemaProperty& above : parent->properties) {
                if (vrkcimom::sameName(above.name, p.name) && isReference(above)) {
                    EXPECT_TRUE(s.host().classIsA(where, p.refClass, above.refClass))
                        << nameOf(d) << "." << p.name << " refers to " << p.refClass << ", which is no "
                        << above.refClass << " as " << above.origin << " declares it";
                }
            }
        }
    }
}

// The methods the plug-ins and the host answer, each on the class whose
// paths it takes ("namespace:class signature"), as their classes' owners
// give them.
const std::set<std::string> kAnswered = {
    "root/qzx:VRK_AutoStart uint32 PerformWork()",
    "root/qzx:VRK_ComputerSystem uint32 PostStatus(string ClassName, uint16 Status)",
    "root/qzx:VRK_ComputerSystem uint32 SendTestIndication(uint32 EventID, uint32 TestIndicationID)",
    "root/qzx:VRK_RKLRecordLog uint32 ClearLog()",
    "root/qzx:VRK_RKLRecordLog uint32 RepairAll()",
    "root/qzx:VRK_RKLLogEntry uint32 Repair()",
    "root/qzx:VRK_KAArraySystem uint32 Identify(uint32 Duration)",
    "root/qzx:VRK_KAStorageVolume uint32 Identify(uint32 Duration)",
    "root/qzx:VRK_KADiskDrive uint32 Identify(uint32 Duration)",
    "root/qzx:VRK_WZInstallationService uint32 InstallFromURI(string URI, uint16[] InstallOptions, string[] InstallOptionValues, string Reserved, out ref:VRK_WZInstallerConcreteJob Job)",
    "root/qzx:VRK_WZInstallerConcreteJob uint32 GetDetailedStatus(out string[] DetailedStatus)",
    "root/qzx:VRK_WZInstallerConcreteJob uint32 GetDiscoveryData(out string[] DiscoveryData)",
    "root/qzx:VRK_WZInstallerConcreteJob uint32 RequestStateChange(uint16 RequestedState)",
    "root/cimv2:VMware_UserAuthorizationService uint16 CheckPermissions(string User)",
};

std::string signature(const SchemaMethod& m) {
    std::string out = m.type + " " + m.name + "(";
    for (std::size_t i = 0; i < m.params.size(); ++i) {
        const SchemaProperty& p = m.params[i];
        const std::string type =
            p.refClass.empty() ? p.type : "ref:" + p.refClass + (p.type == "ref[]" ? "[]" : "");
        out += (i ? ", " : "") + std::string(p.out ? "out " : "") + type + " " + p.name;
    }
    return out + ")";
}

TEST(DeclaredMethods, AreTheOnesAnsweredOnClassesRegisteredForThem) {
    Suite s;
    std::set<std::string> declared;
    for (const ClassDeclaration& d : s.classes())
        for (const SchemaMethod& m : d.methods) declared.insert(d.ns + ":" + m.origin + " " + signature(m));
    EXPECT_EQ(declared, kAnswered);
    for (const Registration& r : s.host().registrations().all()) {
        if (!s.host().classDeclaration(r.ns, r.cls, true).methods.empty()) {
            EXPECT_TRUE(r.faces & vrkcimom::FaceMethod) << r.ns << ":" << r.cls << " declares methods";
        }
    }
}

TEST(EveryClass, OneNoProviderServesHasNoInstancesButIsNoClassToAPlugIn) {
    Suite s;
    vrkcimom::Host& host = s.host();
    const CMPIBroker* broker = host.broker();
    const CMPIContext* plugin = host.pluginContext("VRKBaseServer");
    std::size_t unserved = 0;
    for (const ClassDeclaration& d : s.classes()) {
        bool served = false;
        for (const Registration& r : host.registrations().all())
            served = served || ((r.faces & vrkcimom::FaceInstance) && vrkcimom::sameName(r.ns, d.ns) &&
                                host.classIsA(d.ns, r.cls, d.name));
        if (served) continue;
        ++unserved;
        SCOPED_TRACE(nameOf(d));
        const vrkcimom::Path cls = vrkcimom::makePath(broker, vrkcimom::parsePath(nameOf(d)));
        EXPECT_TRUE(host.enumerateInstances(cls.get()).empty());
        EXPECT_TRUE(host.enumerateInstanceNames(cls.get()).empty());
        const vrkcimom::Path one =
            vrkcimom::makePath(broker, vrkcimom::parsePath(nameOf(d) + ".Name=\"none\""));
        try {
            host.getInstance(one.get());
            ADD_FAILURE() << "a get answers";
        } catch (const vrkcimom::HostError& e) {
            EXPECT_EQ(e.rc(), CMPI_RC_ERR_NOT_FOUND) << e.message();
        }
        CMPIStatus st{CMPI_RC_OK, nullptr};
        CMPIEnumeration* found = broker->bft->enumerateInstanceNames(broker, plugin, cls.get(), &st);
        EXPECT_EQ(st.rc, CMPI_RC_ERR_INVALID_CLASS);
        EXPECT_EQ(found, nullptr);
    }
    // The 21 indication classes among them.
    EXPECT_GE(unserved, 21u);
}

}  // namespace
