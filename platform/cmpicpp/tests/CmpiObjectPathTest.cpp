// Object paths: equality as the collection relies on it, and the stable
// text that serves as a data-store key.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "CmpiCpp.h"
#include "TestBroker.h"

using namespace CmpiCpp;

namespace {

class CmpiPaths : public ::testing::Test {
protected:
    VRK::cmpi::test::TestBroker tb;
    CmpiBroker broker{tb.broker()};

    // The SystemName key stays "host1" whatever host is passed, so a different host argument
    // changes only the host part of the path and none of its keys.
    CmpiObjectPath port(const std::string& host = "host1", const std::string& device = "vmnic0") {
        CmpiObjectPath p = makeCmpiObjectPath(broker, "root/qzx", "VRK_EthernetPort");
        p.setHost(host);
        p.addKey("CreationClassName", "VRK_EthernetPort");
        p.addKey("DeviceID", device);
        p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
        p.addKey("SystemName", "host1");
        return p;
    }
};

TEST_F(CmpiPaths, EqualityComparesNamespaceClassHostAndKeysAsASet) {
    CmpiObjectPath base = port();
    struct Case {
        const char* what;
        std::function<CmpiObjectPath()> other;
        bool equal;
    };
    // Class, namespace, host and key names compare without regard to case, but key values compare
    // exactly: "vmnic0" and "VMNIC0" are different devices. A missing host is not a wildcard; it
    // differs from "host1".
    const Case cases[] = {
        {"same path", [&] { return port(); }, true},
        {"keys added in another order",
         [&] {
             CmpiObjectPath p = makeCmpiObjectPath(broker, "root/qzx", "VRK_EthernetPort");
             p.setHost("host1");
             p.addKey("SystemName", "host1");
             p.addKey("DeviceID", "vmnic0");
             p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
             p.addKey("CreationClassName", "VRK_EthernetPort");
             return p;
         },
         true},
        {"class, namespace and key names in other case",
         [&] {
             CmpiObjectPath p = makeCmpiObjectPath(broker, "ROOT/QZX", "vrk_ethernetport");
             p.setHost("HOST1");
             p.addKey("creationclassname", "VRK_EthernetPort");
             p.addKey("deviceid", "vmnic0");
             p.addKey("systemcreationclassname", "VRK_ComputerSystem");
             p.addKey("systemname", "host1");
             return p;
         },
         true},
        {"key value in other case", [&] { return port("host1", "VMNIC0"); }, false},
        {"other host", [&] { return port("host2"); }, false},
        {"no host", [&] { return port(""); }, false},
        {"other namespace",
         [&] {
             CmpiObjectPath p = port();
             p.setNameSpace("root/cimv2");
             return p;
         },
         false},
        {"one key fewer",
         [&] {
             // SystemName is left out while the three remaining keys all match. A comparison that
             // only looked up this path's keys in the longer one would wrongly call them equal.
             CmpiObjectPath p = makeCmpiObjectPath(broker, "root/qzx", "VRK_EthernetPort");
             p.setHost("host1");
             p.addKey("CreationClassName", "VRK_EthernetPort");
             p.addKey("DeviceID", "vmnic0");
             p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
             return p;
         },
         false},
        {"empty path", [&] { return makeCmpiObjectPath(broker); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CmpiObjectPath other = c.other();
        EXPECT_EQ(base == other, c.equal);
        // Asked in both directions because a path with fewer keys could pass in one and fail in
        // the other.
        EXPECT_EQ(other == base, c.equal);
        EXPECT_EQ(base != other, !c.equal);
    }
}

TEST_F(CmpiPaths, ReferenceKeysCompareAsPaths) {
    // Passes whole paths as key values, which makes them reference keys, not strings.
    auto association = [&](const CmpiObjectPath& member, const CmpiObjectPath& collection) {
        CmpiObjectPath p = makeCmpiObjectPath(broker, "root/qzx", "VRK_MemberOfCollection");
        p.setHost("host1");
        p.addKey("Member", member);
        p.addKey("Collection", collection);
        return p;
    };
    // Has no host, unlike the member, so a reference key is also tried without one.
    CmpiObjectPath collection = makeCmpiObjectPath(broker, "root/qzx", "VRK_EthernetCollection");
    collection.addKey("InstanceID", "QZX:1");
    CmpiObjectPath a = association(port(), collection);

    // The same member with its keys in another order and other letter case
    // of the class name is the same reference.
    CmpiObjectPath member = makeCmpiObjectPath(broker, "root/qzx", "vrk_ethernetport");
    member.setHost("host1");
    member.addKey("SystemName", "host1");
    member.addKey("SystemCreationClassName", "VRK_ComputerSystem");
    member.addKey("DeviceID", "vmnic0");
    member.addKey("CreationClassName", "VRK_EthernetPort");
    // The two members would differ if they were compared field by field in order, so equality here
    // has to apply the path rules inside the key as well.
    EXPECT_TRUE(a == association(member, collection));
    EXPECT_FALSE(a == association(port("host1", "vmnic1"), collection));
    // The key converts back into a path equal to the one put in, host included.
    EXPECT_EQ(static_cast<CmpiObjectPath>(a.getKey("Member")), port());
}

TEST_F(CmpiPaths, TextIsStableSortedAndFreeOfBlanks) {
    CmpiObjectPath p = port();
    const std::string expected =
        "//host1/root/qzx:VRK_EthernetPort.CreationClassName=\"VRK_EthernetPort\",DeviceID=\"vmnic0\",SystemCreationClassName=\"VRK_ComputerSystem\",SystemName=\"host1\"";
    // port() adds its keys in alphabetical order already, so this check fixes the format but
    // proves nothing about sorting; the reordered path below does that.
    EXPECT_EQ(p.str(), expected);

    CmpiObjectPath reordered = makeCmpiObjectPath(broker, "root/qzx", "VRK_EthernetPort");
    reordered.setHost("host1");
    reordered.addKey("SystemName", "host1");
    reordered.addKey("DeviceID", "vmnic0");
    reordered.addKey("CreationClassName", "VRK_EthernetPort");
    reordered.addKey("SystemCreationClassName", "VRK_ComputerSystem");
    EXPECT_EQ(reordered.str(), expected);

    // Blanks, line ends, '%' and quotes inside values are escaped, so the
    // text is one word and quoted values cannot run together.
    CmpiObjectPath odd = makeCmpiObjectPath(broker, "root/qzx", "VRK_Processor");
    odd.addKey("DeviceID", "Proc 1\r\n\"50%\"");
    // Each escape is a percent sign and two hex digits: blank %20, carriage return %0D, line feed
    // %0A, quote %22 and the percent sign itself %25, so "50%" in quotes becomes %2250%25%22. With
    // no host set, the leading "//host/" is left out.
    EXPECT_EQ(odd.str(), "root/qzx:VRK_Processor.DeviceID=\"Proc%201%0D%0A%2250%25%22\"");

    CmpiObjectPath withRef = makeCmpiObjectPath(broker, "root/qzx", "VRK_Assoc");
    withRef.addKey("Antecedent", odd);
    // A reference is written as R and the inner path's text in quotes, escaped once more. The
    // inner %20 becomes %2520, and the quotes round the inner value become %22 while a quote
    // inside that value becomes %2522, so one decoding per level restores the text.
    EXPECT_EQ(
        withRef.str(),
        "root/qzx:VRK_Assoc.Antecedent=R\"root/qzx:VRK_Processor.DeviceID=%22Proc%25201%250D%250A%252250%2525%2522%22\"");
}

TEST_F(CmpiPaths, EmptyPathAndAccessors) {
    EXPECT_TRUE(makeCmpiObjectPath(broker).empty());
    EXPECT_TRUE(CmpiObjectPath().empty());
    // A class name alone, without a namespace, is enough to make a path count as not empty.
    EXPECT_FALSE(makeCmpiObjectPath(broker, "", "VRK_X").empty());
    // A path made without a broker equals an empty one made through a broker.
    EXPECT_TRUE(CmpiObjectPath() == makeCmpiObjectPath(broker));

    CmpiObjectPath p = port();
    EXPECT_EQ(p.getKeyCount(), 4u);
    EXPECT_EQ(p.getNameSpace(), "root/qzx");
    EXPECT_EQ(p.getHost(), "host1");
    CmpiName name;
    // Positions count from zero, and the key's name comes back through the pointer. DeviceID is
    // second both as added and as sorted, so this does not tell which order is used.
    EXPECT_EQ(p.getKeyAt(1, &name).str(), "vmnic0");
    EXPECT_EQ(name, "DeviceID");

    // A copy changes on its own.
    CmpiObjectPath q = p;
    q.setHost("other");
    EXPECT_EQ(p.getHost(), "host1");
    EXPECT_EQ(q.getHost(), "other");
}

TEST_F(CmpiPaths, ClassPathIsAAsksTheBroker) {
    // Stands in for the class hierarchy: a class is itself, in any letter case, and
    // VRK_EthernetPort is also a CIM_EthernetPort. The path knows no hierarchy of its own, so its
    // answers come from here.
    tb.setClassIsA([](const std::string&, const std::string& cls, const std::string& type) {
        return CmpiName(cls) == CmpiName(type) ||
               (CmpiName(cls) == "VRK_EthernetPort" && CmpiName(type) == "CIM_EthernetPort");
    });
    CmpiObjectPath p = port();
    EXPECT_TRUE(p.classPathIsA(broker, "CIM_EthernetPort"));
    EXPECT_TRUE(p.classPathIsA(broker, "vrk_ethernetport"));
    EXPECT_FALSE(p.classPathIsA(broker, "CIM_Processor"));
}

TEST(CmpiNames, CompareIgnoringCase) {
    EXPECT_TRUE(CmpiName("VRKBaseServer") == CmpiName("vrkbaseserver"));
    EXPECT_TRUE(CmpiName("PerformWork") != "PerformWorks");
    // Compares c with D once case is ignored. A plain byte comparison would give the opposite
    // answer, since 'a' (97) is greater than 'A' (65).
    EXPECT_TRUE(CmpiName("abc") < CmpiName("ABD"));
    EXPECT_STREQ(CmpiName("X").c_str(), "X");
    // A null pointer is accepted and gives an empty name; the cast settles which constructor is
    // called.
    EXPECT_TRUE(CmpiName(static_cast<const char*>(nullptr)).empty());
}

// Tables keyed by name find a name however it is spelled: names equal
// without regard to case hash alike, at every length (whole words of eight
// characters and the rest).
TEST(CmpiNames, HashIgnoresCaseAtEveryLength) {
    // Has 42 characters, so the lengths 0 to 42 cover up to five whole words of eight with every
    // remainder from 0 to 7.
    const std::string name = "VRK_EthernetPortControllerFirmwareIdentity";
    for (std::size_t length = 0; length <= name.size(); ++length) {
        const std::string spelled = name.substr(0, length);
        std::string lower = spelled, upper = spelled;
        // tolower and toupper are undefined for negative values other than EOF, so each char goes
        // through unsigned char first.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(CmpiName::hash(spelled), CmpiName::hash(lower)) << spelled;
        EXPECT_EQ(CmpiName::hash(spelled), CmpiName::hash(upper)) << spelled;
        // The empty name has no shorter prefix: length - 1 would wrap round and select the whole
        // name.
        if (length > 0) {
            // Shows that the last character takes part in the hash. Unequal hashes are not
            // guaranteed for unequal names in general, so a new hash function could fail here by
            // plain collision.
            EXPECT_NE(CmpiName::hash(spelled), CmpiName::hash(name.substr(0, length - 1))) << spelled;
        }
    }
    EXPECT_NE(CmpiName::hash("VRK_Fan"), CmpiName::hash("VRK_Fen"));
}

}  // namespace
