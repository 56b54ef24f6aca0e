// CIM operations over HTTP against the test plug-in: the server in this
// process on a free loopback port, a client sending CIM-XML to it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "CimXmlFixture.h"
#include "ExportListener.h"
#include "IndicationExport.h"
#include "KeptObjects.h"

using namespace vrkcimom;
using namespace cimxmltest;

namespace {

std::string propertyList(const std::vector<std::string>& names) {
    std::string out = "<VALUE.ARRAY>";
    for (const std::string& n : names) out += "<VALUE>" + n + "</VALUE>";
    return param("PropertyList", out + "</VALUE.ARRAY>");
}

}  // namespace

TEST_F(CimXml, IntrinsicAndExtrinsicCallsReachTheProviders) {
    serveForOperator();
    Reply names = call("EnumerateInstanceNames",
                       intrinsic("EnumerateInstanceNames", "root/qzx",
                                 param("ClassName", "<CLASSNAME NAME=\"VRKTest_Element\"/>")));
    ASSERT_EQ(names.status, 200) << names.body;
    EXPECT_EQ(names.header("cimoperation"), "MethodResponse");
    auto doc = parse(names.body);
    EXPECT_EQ(doc->select_nodes("//IRETURNVALUE/INSTANCENAME").size(), 4u) << names.body;  // e0..e2 and s0
    EXPECT_TRUE(doc->select_node("//INSTANCENAME[@CLASSNAME='VRKTest_SpecialElement']"));

    // A property list leaves out every other property; the types travel.
    Reply got = call("GetInstance", getE1(propertyList({"Number", "Values"})));
    doc = parse(got.body);
    EXPECT_EQ(doc->select_nodes("//INSTANCE/*").size(), 2u) << got.body;
    EXPECT_STREQ(doc->select_node("//PROPERTY[@NAME='Number']").node().attribute("TYPE").value(), "uint32");
    EXPECT_STREQ(doc->select_node("//PROPERTY[@NAME='Number']/VALUE").node().text().get(), "1");
    auto values = doc->select_nodes("//PROPERTY.ARRAY[@NAME='Values']/VALUE.ARRAY/*");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_STREQ(values[1].node().name(), "VALUE.NULL");

    // Deep enumeration, and the class origin of each property from the schema.
    Reply all =
        call("EnumerateInstances", intrinsic("EnumerateInstances", "root/qzx",
                                             param("ClassName", "<CLASSNAME NAME=\"VRKTest_Element\"/>") +
                                                 param("IncludeClassOrigin", "<VALUE>TRUE</VALUE>")));
    doc = parse(all.body);
    EXPECT_EQ(doc->select_nodes("//VALUE.NAMEDINSTANCE").size(), 4u);
    EXPECT_STREQ(doc->select_node("//PROPERTY[@NAME='Number']").node().attribute("CLASSORIGIN").value(),
                 "VRKTest_Element");

    // Associations, with an association-class filter, by instance path.
    std::string c0 = param(
        "ObjectName",
        instanceName("VRKTest_Container", {{"CreationClassName", "VRKTest_Container"}, {"Name", "c0"}}));
    Reply assoc =
        call("Associators", intrinsic("Associators", "root/qzx",
                                      c0 + param("AssocClass", "<CLASSNAME NAME=\"VRKTest_Contains\"/>")));
    doc = parse(assoc.body);
    EXPECT_EQ(doc->select_nodes("//VALUE.OBJECTWITHPATH/INSTANCEPATH/NAMESPACEPATH/HOST").size(), 3u)
        << assoc.body;
    Reply refs = call("ReferenceNames", intrinsic("ReferenceNames", "root/qzx", c0));
    doc = parse(refs.body);
    auto paths = doc->select_nodes("//OBJECTPATH/INSTANCEPATH/INSTANCENAME[@CLASSNAME='VRKTest_Contains']");
    EXPECT_EQ(paths.size(), 3u) << refs.body;
    EXPECT_TRUE(doc->select_node("//KEYBINDING[@NAME='PartComponent']/VALUE.REFERENCE/INSTANCEPATH"));

    // A modification of the listed property, seen by the next get.
    std::string modified =
        "<VALUE.NAMEDINSTANCE>" + instanceName("VRKTest_Element", kE1) +
        "<INSTANCE CLASSNAME=\"VRKTest_Element\"><PROPERTY NAME=\"Number\" TYPE=\"uint32\"><VALUE>42</VALUE></PROPERTY></INSTANCE></VALUE.NAMEDINSTANCE>";
    Reply mod =
        call("ModifyInstance", intrinsic("ModifyInstance", "root/qzx",
                                         param("ModifiedInstance", modified) + propertyList({"Number"})));
    EXPECT_EQ(errorCode(*parse(mod.body)), 0) << mod.body;
    doc = parse(call("GetInstance", getE1()).body);
    EXPECT_STREQ(doc->select_node("//PROPERTY[@NAME='Number']/VALUE").node().text().get(), "42");

    // A method with an argument, its return value and out-argument.
    Reply echo =
        call("Echo",
             callE1("Echo",
                    "<PARAMVALUE NAME=\"Text\" PARAMTYPE=\"string\"><VALUE>a &amp; b</VALUE></PARAMVALUE>"),
             kE1Object);
    doc = parse(echo.body);
    EXPECT_STREQ(doc->select_node("//METHODRESPONSE/RETURNVALUE").node().attribute("PARAMTYPE").value(),
                 "uint32");
    EXPECT_STREQ(doc->select_node("//RETURNVALUE/VALUE").node().text().get(), "0") << echo.body;
    EXPECT_STREQ(doc->select_node("//PARAMVALUE[@NAME='Text']/VALUE").node().text().get(), "a & b");
}

TEST_F(CimXml, ClassesComeFromTheSchemaFiles) {
    serve();
    auto getClass = [&](const std::string& cls, bool localOnly, bool qualifiers = true) {
        return parse(
            call("GetClass", intrinsic("GetClass", "root/qzx",
                                       param("ClassName", "<CLASSNAME NAME=\"" + cls + "\"/>") +
                                           param("LocalOnly",
                                                 localOnly ? "<VALUE>TRUE</VALUE>" : "<VALUE>FALSE</VALUE>") +
                                           param("IncludeQualifiers", qualifiers ? "<VALUE>TRUE</VALUE>"
                                                                                 : "<VALUE>FALSE</VALUE>") +
                                           param("IncludeClassOrigin", "<VALUE>TRUE</VALUE>")))
                .body);
    };
    auto special = getClass("VRKTest_SpecialElement", false);
    pugi::xml_node c = special->select_node("//CLASS").node();
    EXPECT_STREQ(c.attribute("SUPERCLASS").value(), "VRKTest_Element");
    pugi::xml_node name = special->select_node("//CLASS/PROPERTY[@NAME='Name']").node();
    EXPECT_STREQ(name.attribute("CLASSORIGIN").value(), "VRKTest_Element");
    EXPECT_STREQ(name.attribute("PROPAGATED").value(), "true");
    EXPECT_STREQ(name.select_node("QUALIFIER").node().attribute("NAME").value(), "Key");
    EXPECT_TRUE(special->select_node("//CLASS/PROPERTY.ARRAY[@NAME='Values'][@TYPE='uint16']"));
    EXPECT_TRUE(special->select_node(
        "//CLASS/METHOD[@NAME='Echo'][@TYPE='uint32']/PARAMETER[@NAME='Text'][@TYPE='string']"));
    // Local only: the subclass declares nothing of its own.
    EXPECT_EQ(getClass("VRKTest_SpecialElement", true)->select_nodes("//CLASS/*").size(), 0u);
    EXPECT_TRUE(getClass("VRKTest_Contains", true)
                    ->select_node(
                        "//PROPERTY.REFERENCE[@NAME='GroupComponent'][@REFERENCECLASS='VRKTest_Container']"));

    // An association and an indication class say so first, as their
    // parent does; a subclass has the qualifier also when only its own
    // members are asked for.  A parameter the method hands back is marked
    // as no input.
    const char kAssociation[] =
        "QUALIFIER[@NAME='Association'][@TYPE='boolean'][@OVERRIDABLE='false'][VALUE='TRUE']";
    const char kIndication[] =
        "QUALIFIER[@NAME='Indication'][@TYPE='boolean'][@OVERRIDABLE='false'][VALUE='TRUE']";
    for (bool localOnly : {true, false}) {
        auto contains = getClass("VRKTest_Contains", localOnly);
        pugi::xml_node c = contains->select_node("//CLASS").node();
        EXPECT_STREQ(c.first_child().name(), "QUALIFIER");
        EXPECT_STREQ(c.select_node(kAssociation).node().attribute("PROPAGATED").value(), "true");
        auto indication = getClass("VRKTest_Indication", localOnly);
        EXPECT_STREQ(indication->select_node("//CLASS")
                         .node()
                         .select_node(kIndication)
                         .node()
                         .attribute("PROPAGATED")
                         .value(),
                     "true");
    }
    auto component = getClass("CIM_Component", true);
    pugi::xml_node parent = component->select_node("//CLASS").node();
    EXPECT_TRUE(parent.select_node(kAssociation));
    EXPECT_FALSE(parent.select_node(kAssociation).node().attribute("PROPAGATED"));
    EXPECT_FALSE(special->select_node("//CLASS/QUALIFIER"));
    pugi::xml_node out =
        special->select_node("//METHOD[@NAME='Principal']/PARAMETER[@NAME='Principal'][@TYPE='string']")
            .node();
    EXPECT_TRUE(out.select_node("QUALIFIER[@NAME='In'][@TYPE='boolean'][VALUE='FALSE']"));
    EXPECT_TRUE(out.select_node("QUALIFIER[@NAME='Out'][@TYPE='boolean'][VALUE='TRUE']"));
    EXPECT_FALSE(special->select_node("//PARAMETER[@NAME='Text']/QUALIFIER"));
    EXPECT_FALSE(getClass("VRKTest_Contains", false, false)->select_node("//QUALIFIER"));

    auto names = parse(
        call("EnumerateClassNames", intrinsic("EnumerateClassNames", "root/qzx",
                                              param("ClassName", "<CLASSNAME NAME=\"CIM_Indication\"/>") +
                                                  param("DeepInheritance", "<VALUE>TRUE</VALUE>")))
            .body);
    std::vector<std::string> found;
    for (auto n : names->select_nodes("//IRETURNVALUE/CLASSNAME"))
        found.push_back(n.node().attribute("NAME").value());
    EXPECT_EQ(found, (std::vector<std::string>{"CIM_ProcessIndication", "CIM_AlertIndication",
                                               "VRKTest_Indication"}));
    auto unknown = parse(call("GetClass", intrinsic("GetClass", "root/qzx",
                                                    param("ClassName", "<CLASSNAME NAME=\"VRKTest_None\"/>")))
                             .body);
    EXPECT_EQ(errorCode(*unknown), 5);
}

// A class the schema holds and no provider serves (an indication class,
// and the parents only indication classes are below) has no instances;
// only a class the schema does not hold is unknown.
TEST_F(CimXml, AClassNoProviderServesIsEnumeratedEmpty) {
    serve();
    for (const char* cls : {"VRKTest_Indication", "CIM_AlertIndication", "CIM_Indication"})
        for (const char* method : {"EnumerateInstances", "EnumerateInstanceNames"}) {
            SCOPED_TRACE(std::string(method) + " " + cls);
            auto doc = parse(
                call(method, intrinsic(method, "root/qzx",
                                       param("ClassName", "<CLASSNAME NAME=\"" + std::string(cls) + "\"/>")))
                    .body);
            EXPECT_EQ(errorCode(*doc), 0);
            pugi::xml_node answer = doc->select_node("//IMETHODRESPONSE/IRETURNVALUE").node();
            EXPECT_TRUE(answer);
            EXPECT_FALSE(answer.first_child());
        }
    auto get =
        parse(call("GetInstance",
                   intrinsic("GetInstance", "root/qzx",
                             param("InstanceName", instanceName("VRKTest_Indication", {{"Name", "x"}}))))
                  .body);
    EXPECT_EQ(errorCode(*get), 6);
    auto unknown = parse(
        call("EnumerateInstanceNames", intrinsic("EnumerateInstanceNames", "root/qzx",
                                                 param("ClassName", "<CLASSNAME NAME=\"VRKTest_None\"/>")))
            .body);
    EXPECT_EQ(errorCode(*unknown), 5);
}

TEST_F(CimXml, BadRequestsGetTheProtocolsAnswerAndChangeNothing) {
    cimxml::ServerConfig config;
    config.limits.bodyBytes = 256 * 1024;
    serveForOperator(config);
    std::string nested = "<CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\">";
    for (int i = 0; i < 10000; ++i) nested += "<VALUE>";
    for (int i = 0; i < 10000; ++i) nested += "</VALUE>";
    nested += "</CIM>";
    const std::string good = getE1();
    const std::string keyless = intrinsic(
        "GetInstance", "root/qzx",
        param("InstanceName", instanceName("VRKTest_Element", {{"CreationClassName", "VRKTest_Element"}})));
    const std::string badNumber = intrinsic(
        "ModifyInstance", "root/qzx",
        param(
            "ModifiedInstance",
            "<VALUE.NAMEDINSTANCE>" + instanceName("VRKTest_Element", kE1) +
                "<INSTANCE CLASSNAME=\"VRKTest_Element\"><PROPERTY NAME=\"Number\" TYPE=\"uint32\"><VALUE>many</VALUE></PROPERTY></INSTANCE></VALUE.NAMEDINSTANCE>"));
    auto withName = [](const std::string& name) {
        const std::map<std::string, std::string> keys = {{"CreationClassName", "VRKTest_Element"},
                                                         {"Name", name}};
        return intrinsic("GetInstance", "root/qzx",
                         param("InstanceName", instanceName("VRKTest_Element", keys)));
    };
    const std::vector<std::string> getting = operationHeaders("GetInstance", "root/qzx");
    std::string manyParams;
    for (int i = 0; i < 300; ++i)
        manyParams += "<PARAMVALUE NAME=\"P" + std::to_string(i) +
                      "\" PARAMTYPE=\"uint8\"><VALUE>1</VALUE></PARAMVALUE>";
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> headers;
        long status;
        const char* cimError;
        int code;  // of the ERROR element in a 200 answer
    } cases[] = {
        {"malformed XML", "<CIM><MESSAGE ID=\"1\"", operationHeaders("GetInstance", "root/qzx"), 400,
         "request-not-well-formed", 0},
        {"a truncated body", good.substr(0, good.size() / 2), operationHeaders("GetInstance", "root/qzx"),
         400, "request-not-well-formed", 0},
        {"a NUL in the body", std::string("<CIM>\0</CIM>", 12), operationHeaders("GetInstance", "root/qzx"),
         400, "request-not-well-formed", 0},
        {"a CIMProtocolVersion of 2.0",
         good,
         {"CIMOperation: MethodCall", "CIMMethod: GetInstance", "CIMObject: root/qzx",
          "CIMProtocolVersion: 2.0"},
         501,
         "unsupported-protocol-version",
         0},
        {"a message of protocol version 3.1",
         message(
             good.substr(good.find("<IMETHODCALL"), good.find("</SIMPLEREQ>") - good.find("<IMETHODCALL")),
             "3.1"),
         operationHeaders("GetInstance", "root/qzx"), 501, "unsupported-protocol-version", 0},
        {"several requests in one message",
         "<CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\"><MESSAGE ID=\"1\" PROTOCOLVERSION=\"1.0\"><MULTIREQ/></MESSAGE></CIM>",
         operationHeaders("GetInstance", "root/qzx"), 501, "multiple-requests-unsupported", 0},
        {"no CIMOperation header",
         good,
         {"CIMMethod: GetInstance", "CIMObject: root/qzx"},
         400,
         "unsupported-operation",
         0},
        {"a CIMMethod header naming another method", good, operationHeaders("DeleteInstance", "root/qzx"),
         400, "header-mismatch", 0},
        {"10,000 nested elements", nested, operationHeaders("GetInstance", "root/qzx"), 400,
         "request-not-valid", 0},
        {"a body over the limit", std::string(257 * 1024, ' '), operationHeaders("GetInstance", "root/qzx"),
         413, "", 0},
        {"more parameters than a call may have", callE1("Echo", manyParams),
         operationHeaders("Echo", kE1Object), 400, "request-not-valid", 0},
        // A character XML does not allow, even as a reference: &#0; would
        // end the text there, and name e1 by a key with junk after it.
        {"a NUL by reference", withName("e1&#0;junk"), getting, 400, "request-not-well-formed", 0},
        {"a NUL in hexadecimal", withName("e1&#x0000;"), getting, 400, "request-not-well-formed", 0},
        {"a reference past U+10FFFF", withName("e1&#x110000;"), getting, 400, "request-not-well-formed", 0},
        {"a reference of many digits", withName("e1&#99999999999999999999999;"), getting, 400,
         "request-not-well-formed", 0},
        {"a reference to a surrogate", withName("e1&#xD800;"), getting, 400, "request-not-well-formed", 0},
        {"a reference to U+FFFE", withName("e1&#65534;"), getting, 400, "request-not-well-formed", 0},
        {"a reference to ESC", withName("e1&#27;"), getting, 400, "request-not-well-formed", 0},
        {"a reference in an attribute",
         intrinsic("GetInstance", "root/qzx",
                   param("InstanceName", "<INSTANCENAME CLASSNAME=\"VRKTest_Element&#0;\"/>")),
         getting, 400, "request-not-well-formed", 0},
        {"an unknown intrinsic method", intrinsic("FrobnicateInstances", "root/qzx", ""),
         operationHeaders("FrobnicateInstances", "root/qzx"), 200, "", 7},
        {"a path with a missing key", keyless, operationHeaders("GetInstance", "root/qzx"), 200, "", 6},
        {"a missing parameter", intrinsic("GetInstance", "root/qzx", ""),
         operationHeaders("GetInstance", "root/qzx"), 200, "", 4},
        {"a parameter of the wrong shape",
         intrinsic("GetInstance", "root/qzx", param("InstanceName", "<VALUE>e1</VALUE>")),
         operationHeaders("GetInstance", "root/qzx"), 200, "", 4},
        {"an unknown parameter", getE1(param("Colour", "<VALUE>red</VALUE>")),
         operationHeaders("GetInstance", "root/qzx"), 200, "", 4},
        {"an unknown namespace",
         intrinsic("EnumerateInstanceNames", "root/none", param("ClassName", "<CLASSNAME NAME=\"X\"/>")),
         operationHeaders("EnumerateInstanceNames", "root%2Fnone"), 200, "", 3},
        {"a property value not of its type", badNumber, operationHeaders("ModifyInstance", "root/qzx"), 200,
         "", 4},
        {"a method argument not of its type",
         callE1("Echo", "<PARAMVALUE NAME=\"Text\" PARAMTYPE=\"uint8\"><VALUE>300</VALUE></PARAMVALUE>"),
         operationHeaders("Echo", kE1Object), 200, "", 4},
        {"a method that fails", callE1("Fail", ""), operationHeaders("Fail", kE1Object), 200, "", 1},
        {"a method argument given twice",
         callE1(
             "Echo",
             "<PARAMVALUE NAME=\"Text\"><VALUE>a</VALUE></PARAMVALUE><PARAMVALUE NAME=\"TEXT\"><VALUE>b</VALUE></PARAMVALUE>"),
         operationHeaders("Echo", kE1Object), 200, "", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply r = client->send(c.body, c.headers, credentials);
        EXPECT_EQ(r.status, c.status) << r.body;
        EXPECT_EQ(r.header("ciMerror"), "") << "header names are kept in lower case";
        EXPECT_EQ(r.header("cimerror"), c.cimError);
        if (c.status == 200) {
            auto doc = parse(r.body);
            EXPECT_EQ(errorCode(*doc), c.code) << r.body;
            EXPECT_STRNE(doc->select_node("//ERROR").node().attribute("DESCRIPTION").value(), "");
        }
        // The server keeps answering, on a new connection as on this one.
        Reply after = client->send(good, operationHeaders("GetInstance", "root/qzx"), credentials);
        ASSERT_EQ(after.status, 200);
        auto doc = parse(after.body);
        EXPECT_STREQ(doc->select_node("//PROPERTY[@NAME='Number']/VALUE").node().text().get(), "1")
            << "a refused request changed the instance";
    }
    EXPECT_EQ(client->send("", {}, credentials, "GET").status, 405);

    // References to characters XML allows are the characters; inside a
    // CDATA section the text is as it stands.
    auto doc = parse(client->send(withName("&#x65;&#49;"), getting, credentials).body);
    EXPECT_EQ(errorCode(*doc), 0);
    EXPECT_STREQ(doc->select_node("//PROPERTY[@NAME='Name']/VALUE").node().text().get(), "e1");
    const std::string text =
        "<PARAMVALUE NAME=\"Text\" PARAMTYPE=\"string\"><VALUE>&#233;&#x1F600;<![CDATA[&#0;]]></VALUE></PARAMVALUE>";
    Reply echo = client->send(callE1("Echo", text), operationHeaders("Echo", kE1Object), credentials);
    EXPECT_STREQ(parse(echo.body)->select_node("//PARAMVALUE[@NAME='Text']/VALUE").node().text().get(),
                 "\xC3\xA9\xF0\x9F\x98\x80&#0;")
        << echo.body;
}

// An instance name holds at most a few key bindings, an instance at most a
// thousand properties: 40,000 are refused at once (each one looked up
// those before it), and cost the other clients nothing.
TEST_F(CimXml, NamesAndInstancesOfManyMembersAreRefusedAtOnce) {
    serveForOperator();
    auto nameOf = [](std::size_t keys) {
        std::map<std::string, std::string> bindings = {{"CreationClassName", "VRKTest_Element"},
                                                       {"Name", "e1"}};
        for (std::size_t i = bindings.size(); i < keys; ++i) bindings["K" + std::to_string(i)] = "v";
        return instanceName("VRKTest_Element", bindings);
    };
    auto modified = [&](std::size_t properties) {
        std::string out = "<VALUE.NAMEDINSTANCE>" + nameOf(2) + "<INSTANCE CLASSNAME=\"VRKTest_Element\">";
        for (std::size_t i = 0; i < properties; ++i)
            out +=
                "<PROPERTY NAME=\"P" + std::to_string(i) + "\" TYPE=\"uint32\"><VALUE>1</VALUE></PROPERTY>";
        return intrinsic("ModifyInstance", "root/qzx",
                         param("ModifiedInstance", out + "</INSTANCE></VALUE.NAMEDINSTANCE>") +
                             param("PropertyList", "<VALUE.ARRAY><VALUE>P0</VALUE></VALUE.ARRAY>"));
    };
    const struct {
        const char* what;
        std::string method, body;
    } cases[] = {
        {"40,000 key bindings", "GetInstance",
         intrinsic("GetInstance", "root/qzx", param("InstanceName", nameOf(40000)))},
        {"40,000 properties", "ModifyInstance", modified(40000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        Reply r = call(c.method, c.body);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(r.status, 400);
        EXPECT_EQ(r.header("cimerror"), "request-not-valid");
    }
    // At the limits the request is read (the test plug-in looks at its own
    // keys, and refuses properties it does not have).
    const std::string atLimit = param("InstanceName", nameOf(cimxml::Limits{}.keys));
    Reply keys = call("GetInstance", intrinsic("GetInstance", "root/qzx", atLimit));
    ASSERT_EQ(keys.status, 200);
    EXPECT_EQ(errorCode(*parse(keys.body)), 0) << keys.body;
    Reply properties = call("ModifyInstance", modified(cimxml::Limits{}.properties));
    EXPECT_EQ(properties.status, 200);
    EXPECT_EQ(errorCode(*parse(call("GetInstance", getE1()).body)), 0);
}

// A reference key whose path holds a reference is as deep as names go: a
// name nested deeper, whose text would double at each level (18 levels of
// a 5 KB request made an answer of 34 MB), is refused at once, and what a
// message shows of a name is cut, however long its keys.
TEST_F(CimXml, NamesNestedDeeperThanAnyClassAreRefusedAndMessagesCutNames) {
    serve();  // anonymous: reads only, as the attack was made
    // A subscription whose Filter is a subscription ... `levels` times,
    // down to a filter named `name`.
    auto nested = [](int levels, const std::string& name) {
        std::string out =
            "<INSTANCENAME CLASSNAME=\"CIM_IndicationFilter\"><KEYBINDING NAME=\"Name\"><KEYVALUE>" + name +
            "</KEYVALUE></KEYBINDING></INSTANCENAME>";
        for (int i = 0; i < levels; ++i)
            out =
                "<INSTANCENAME CLASSNAME=\"CIM_IndicationSubscription\"><KEYBINDING NAME=\"Filter\"><VALUE.REFERENCE>" +
                out +
                "</VALUE.REFERENCE></KEYBINDING><KEYBINDING NAME=\"Handler\"><KEYVALUE>\"h\"</KEYVALUE></KEYBINDING></INSTANCENAME>";
        return out;
    };
    auto get = [](const std::string& name) {
        return intrinsic("GetInstance", "root/interop", param("InstanceName", name));
    };
    // A new subscription whose Filter property names a path `levels` deep:
    // the property is a key of the new object's name, one level more.
    auto create = [&](int levels) {
        return intrinsic(
            "CreateInstance", "root/interop",
            param(
                "NewInstance",
                "<INSTANCE CLASSNAME=\"CIM_IndicationSubscription\"><PROPERTY.REFERENCE NAME=\"Filter\"><VALUE.REFERENCE>" +
                    nested(levels, "f") + "</VALUE.REFERENCE></PROPERTY.REFERENCE></INSTANCE>"));
    };
    const std::string longName(3000, 'n');
    const struct {
        const char* what;
        std::string method, body;
        long status;
        int code;  // of the ERROR element in a 200 answer
    } cases[] = {
        {"references two levels deep", "GetInstance", get(nested(2, longName)), 200, 6},
        {"references three levels deep", "GetInstance", get(nested(3, "f")), 400, 0},
        {"references 18 levels deep", "GetInstance", get(nested(18, "f")), 400, 0},
        {"a reference property one level deep", "CreateInstance", create(1), 200, 2},
        {"a reference property two levels deep", "CreateInstance", create(2), 400, 0},
    };
    EXPECT_LT(cases[2].body.size(), 8000u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        Reply r = call(c.method, c.body, "root/interop");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(r.status, c.status) << r.body.substr(0, 2000);
        EXPECT_LT(r.body.size(), 1500u) << r.body.substr(0, 2000);
        if (c.status == 200) {
            EXPECT_EQ(errorCode(*parse(r.body)), c.code) << r.body.substr(0, 2000);
        } else {
            EXPECT_EQ(r.header("cimerror"), "request-not-valid");
        }
    }
    // The name that was not found is shown, cut, with its whole size.
    Reply r = call("GetInstance", get(nested(2, longName)), "root/interop");
    const std::string said = parse(r.body)->select_node("//ERROR").node().attribute("DESCRIPTION").value();
    EXPECT_EQ(said.find("no object root/interop:CIM_IndicationSubscription.Filter="), 0u) << said;
    EXPECT_NE(said.find(" bytes) in the repository"), std::string::npos) << said;
}

// A subscription is made only when it can deliver: to an http:// listener
// on the loopback interface.  One loaded as it is from the server's
// repository file that names another destination is refused at each
// delivery (and logged once).
TEST_F(CimXml, SubscribedIndicationsAreExportedToLoopbackListenersOnly) {
    ExportListener listener;
    const std::string here = "http://127.0.0.1:" + std::to_string(listener.port) + "/indications";
    const json kept = json::array({vrkcimom::kept::filterObject("kept"),
                                   vrkcimom::kept::handlerObject("kept-tls", "root", "https://127.0.0.1:1/"),
                                   vrkcimom::kept::subscriptionObject("kept", "kept-tls")});
    const std::string file = server_->root() + "/var/lib/cimhost/root-interop.json";
    std::filesystem::create_directories(server_->root() + "/var/lib/cimhost");
    std::ofstream(file) << kept.dump();
    start();
    host->startSuite();

    cimxml::ServerConfig config;
    config.usersFile = writeUsersFile("cimxml-subscriber", "alice:" + sha512("wonder land") + "\n");
    serve(config);
    cimxml::IndicationExporter exporter(*host);
    auto create = [&](const std::string& instance) {
        Reply r = call("CreateInstance",
                       intrinsic("CreateInstance", "root/interop", param("NewInstance", instance)),
                       "root/interop", "alice:wonder land");
        EXPECT_EQ(r.status, 200);
        return parse(r.body);
    };
    EXPECT_EQ(errorCode(*create(filterInstance("f", "SELECT * FROM VRKTest_Indication"))), 0);
    for (const char* refused :
         {"https://127.0.0.1:5990/", "http://listener.invalid/", "http://127.0.0.1@192.0.2.1/"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(errorCode(*create(handlerInstance("away", refused))), CMPI_RC_ERR_INVALID_PARAMETER);
        EXPECT_EQ(errorCode(*create(subscriptionInstance("f", "away"))), CMPI_RC_ERR_INVALID_PARAMETER);
    }
    EXPECT_EQ(errorCode(*create(handlerInstance("here", here))), 0);
    auto made = create(subscriptionInstance("f", "here"));
    EXPECT_TRUE(made->select_node("//IRETURNVALUE/INSTANCENAME[@CLASSNAME='CIM_IndicationSubscription']"));
    EXPECT_EQ(host->repositoryContents().size(), 6u) << "the kept three, and f, here and their subscription";

    Reply sent = call("Send", callE1("Send", ""), kE1Object, "alice:wonder land");
    ASSERT_EQ(sent.status, 200);
    ASSERT_EQ(errorCode(*parse(sent.body)), 0) << sent.body;
    auto got = listener.waitFor(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].exportHeader, "ExportIndication");
    auto doc = parse(got[0].body);
    EXPECT_TRUE(doc->select_node(
        "/CIM/MESSAGE/SIMPLEEXPREQ/EXPMETHODCALL[@NAME='ExportIndication']/EXPPARAMVALUE[@NAME='NewIndication']/INSTANCE[@CLASSNAME='VRKTest_Indication']"))
        << got[0].body;
    EXPECT_TRUE(doc->select_node("//PROPERTY.ARRAY[@NAME='IndicationOIDs']"));
    // The listener has the request before its sender counts the answer.
    for (int i = 0; i < 500 && (exporter.failed() < 1 || exporter.sent() < 1); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(exporter.sent(), 1u);
    EXPECT_EQ(exporter.failed(), 1u) << "the kept https:// destination is refused";
    EXPECT_EQ(host->indicationCount(), 1u) << "the indication is still recorded";
}

namespace {

// The INSTANCENAME of a filter or handler objectKeys() names.
std::string interopName(const std::string& cls, const std::string& name) {
    return instanceName(cls, {{"SystemCreationClassName", "CIM_ComputerSystem"},
                              {"SystemName", "test"},
                              {"CreationClassName", cls},
                              {"Name", name}});
}

std::string subscriptionName(const std::string& filter, const std::string& handler) {
    return "<INSTANCENAME CLASSNAME=\"CIM_IndicationSubscription\"><KEYBINDING NAME=\"Filter\">" +
           interopReference("CIM_IndicationFilter", filter) + "</KEYBINDING><KEYBINDING NAME=\"Handler\">" +
           interopReference("CIM_IndicationHandlerCIMXML", handler) + "</KEYBINDING></INSTANCENAME>";
}

}  // namespace

// A listener's credentials in a handler's Destination are the deliveries':
// every answer that holds the handler masks its password, for a user of
// the users file and, after a restart, for a request without credentials,
// while each delivery sends them.
TEST_F(CimXml, AListenersPasswordIsMaskedInEveryAnswerAndDeliveredWith) {
    ExportListener listener;
    const std::string port = std::to_string(listener.port);
    const std::string given = "http://u:p@127.0.0.1:" + port + "/",
                      masked = "http://u:***@127.0.0.1:" + port + "/";
    serveForOperator();
    for (const std::string& instance : {filterInstance("f", "SELECT * FROM VRKTest_Indication"),
                                        handlerInstance("h", given), subscriptionInstance("f", "h")}) {
        Reply r =
            call("CreateInstance",
                 intrinsic("CreateInstance", "root/interop", param("NewInstance", instance)), "root/interop");
        ASSERT_EQ(errorCode(*parse(r.body)), 0) << r.body;
    }
    const std::string handler = param("InstanceName", interopName("CIM_IndicationHandlerCIMXML", "h"));
    const std::string filter = param("ObjectName", interopName("CIM_IndicationFilter", "f"));
    const struct {
        const char* method;
        std::string params;
    } answers[] = {
        {"EnumerateInstances", param("ClassName", "<CLASSNAME NAME=\"CIM_IndicationHandlerCIMXML\"/>")},
        {"EnumerateInstances", param("ClassName", "<CLASSNAME NAME=\"CIM_IndicationHandler\"/>")},
        {"GetInstance", handler},
        {"Associators", filter},
        {"Associators", filter + param("ResultClass", "<CLASSNAME NAME=\"CIM_IndicationHandlerCIMXML\"/>")},
    };
    auto allMasked = [&](const std::string& user) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(a.method) + " as " + (user.empty() ? "nobody" : user));
            Reply r = call(a.method, intrinsic(a.method, "root/interop", a.params), "root/interop", user);
            EXPECT_EQ(errorCode(*parse(r.body)), 0) << r.body;
            EXPECT_NE(r.body.find(masked), std::string::npos) << r.body;
            EXPECT_EQ(r.body.find("u:p@"), std::string::npos) << r.body;
        }
    };
    auto delivered = [&](std::size_t n) {
        cimxml::IndicationExporter exporter(*host);
        host->invokeMethod(path(element(0)).get(), "Send", nullptr);
        auto got = listener.waitFor(n);
        ASSERT_EQ(got.size(), n);
        EXPECT_EQ(got.back().authorization, "Basic dTpw") << "the credentials u:p";
    };
    allMasked(kOperator);
    std::size_t handlers = 0;
    for (const Instance& i : host->repositoryContents()) {
        CMPIStatus st{CMPI_RC_OK, nullptr};
        CMPIData d = i->ft->getProperty(i.get(), "Destination", &st);
        if (st.rc != CMPI_RC_OK) continue;
        ++handlers;
        EXPECT_EQ(d.type == CMPI_string ? str(d.value.string) : std::string(d.value.chars), masked);
    }
    EXPECT_EQ(handlers, 1u);
    delivered(1);

    // Kept as given, served masked after a restart.
    const std::string file = server_->root() + "/var/lib/cimhost/root-interop.json";
    std::ifstream in(file);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find(given), std::string::npos);
    server.reset();
    start();
    host->startSuite();
    serve();
    allMasked("");
    delivered(2);
}

// A filter or handler a subscription names is not deleted under it: the
// client is answered 1, naming the subscription, and nothing is deleted,
// also in the kept file.  Deleted in order, all three go.
TEST_F(CimXml, TheEndsOfASubscriptionAreNotDeletedUnderIt) {
    serveForOperator();
    auto answer = [&](const char* method, const std::string& params) {
        return parse(call(method, intrinsic(method, "root/interop", params), "root/interop").body);
    };
    for (const std::string& instance :
         {filterInstance("f", "SELECT * FROM VRKTest_Indication"),
          handlerInstance("h", "http://127.0.0.1:9/"), subscriptionInstance("f", "h")})
        ASSERT_EQ(errorCode(*answer("CreateInstance", param("NewInstance", instance))), 0);
    const std::string ends[] = {interopName("CIM_IndicationFilter", "f"),
                                interopName("CIM_IndicationHandlerCIMXML", "h")};
    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "as made");
        for (const std::string& end : ends) {
            auto refused = answer("DeleteInstance", param("InstanceName", end));
            EXPECT_EQ(errorCode(*refused), CMPI_RC_ERR_FAILED);
            const std::string why = refused->select_node("//ERROR").node().attribute("DESCRIPTION").value();
            EXPECT_NE(why.find("the subscription CIM_IndicationSubscription (Filter "), std::string::npos)
                << why;
        }
        EXPECT_EQ(host->repositoryContents().size(), 3u);
        server.reset();
        start();
        serveForOperator();
    }
    EXPECT_EQ(errorCode(*answer("DeleteInstance", param("InstanceName", subscriptionName("f", "h")))), 0);
    for (const std::string& end : ends)
        EXPECT_EQ(errorCode(*answer("DeleteInstance", param("InstanceName", end))), 0);
    EXPECT_EQ(host->repositoryContents().size(), 0u);
}
