// Instances, arrays, arguments and CmpiData: the CIM types the overloads
// set, and the error codes of absent names and wrong types.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "CmpiCpp.h"
#include "TestBroker.h"

using namespace CmpiCpp;

namespace {

// Each test gets a fresh broker. The members are initialized in the order they are declared, so tb
// must stay above broker, which is built from it.
class CmpiValues : public ::testing::Test {
protected:
    VRK::cmpi::test::TestBroker tb;
    CmpiBroker broker{tb.broker()};
    CmpiObjectPath path() { return makeCmpiObjectPath(broker, "root/qzx", "VRK_Test"); }
};

// Turns a thrown CmpiStatus into its code, so that a table of cases can compare plain numbers. It
// returns 0 when nothing is thrown; an exception of another type passes through and fails the
// test.
int codeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CmpiStatus& st) {
        return st.getRC();
    }
    return 0;
}

// The C++ type of the argument alone decides the CIM type, so the values are picked to show a
// wrong choice: 200 does not fit a signed byte, 4000000000 does not fit a signed 32-bit integer,
// and a string literal could convert to bool as well as to text.
TEST_F(CmpiValues, AddPropertyOverloadSetsCimType) {
    CmpiInstance inst = makeCmpiInstance(broker, path());
    std::ostringstream ss;
    ss << "from a stream " << 7;
    struct Case {
        const char* name;
        std::function<void()> add;
        CMPIType type;
        std::string text;
    };
    // The closures add to inst only when the loop calls them, one property per case and each under
    // a different name. The count check after the loop relies on both.
    const Case cases[] = {
        {"S", [&] { inst.addProperty("S", std::string("text")); }, CMPI_string, "text"},
        {"C", [&] { inst.addProperty("C", "chars"); }, CMPI_string, "chars"},
        {"Stream", [&] { inst.addProperty("Stream", ss.str()); }, CMPI_string, "from a stream 7"},
        {"B", [&] { inst.addProperty("B", true); }, CMPI_boolean, "true"},
        {"U8", [&] { inst.addProperty("U8", static_cast<unsigned char>(200)); }, CMPI_uint8, "200"},
        {"U16", [&] { inst.addProperty("U16", static_cast<unsigned short>(65535)); }, CMPI_uint16, "65535"},
        {"U32", [&] { inst.addProperty("U32", 4000000000u); }, CMPI_uint32, "4000000000"},
        {"S32", [&] { inst.addProperty("S32", -5); }, CMPI_sint32, "-5"},
        {"U64", [&] { inst.addProperty("U64", 18446744073709551615ull); }, CMPI_uint64,
         "18446744073709551615"},
        {"R32", [&] { inst.addProperty("R32", 0.1f); }, CMPI_real32, "0.1"},
        {"R64", [&] { inst.addProperty("R64", -2.5e-300); }, CMPI_real64, "-2.5e-300"},
        {"DT", [&] { inst.addProperty("DT", makeCmpiDateTime(broker, std::time_t(0))); }, CMPI_dateTime,
         "19700101000000.000000+000"},
        {"Ref",
         [&] {
             // The path gets a key first, so that the expected text shows the reference with its
             // namespace, class and key value.
             CmpiObjectPath p = path();
             p.addKey("Name", "x");
             inst.addProperty("Ref", p);
         },
         CMPI_ref, "root/qzx:VRK_Test.Name=\"x\""},
        {"Arr", [&] { inst.addProperty("Arr", makeCmpiArray(broker, 2, CMPI_uint16)); }, CMPI_uint16, "{,}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.add();
        CmpiData d = inst.getProperty(c.name);
        EXPECT_EQ(d.getType(), c.type);
        // An array reports the type of its elements, so Arr and U16 both give CMPI_uint16 and only
        // isArray tells them apart. Its text is a pair of braces with one comma, as neither of the
        // two elements was set.
        EXPECT_EQ(d.isArray(), std::string(c.name) == "Arr");
        EXPECT_EQ(d.str(), c.text);
    }
    // Holds only if no add replaced an earlier property, so a new case needs a name that differs
    // in more than case.
    EXPECT_EQ(inst.getPropertyCount(), sizeof(cases) / sizeof(cases[0]));
}

TEST_F(CmpiValues, AddingAPropertyAgainReplacesItAndKeepsCopiesApart) {
    CmpiInstance inst = makeCmpiInstance(broker, path());
    inst.addProperty("Status", static_cast<unsigned short>(2));
    // The copy and the datum are both taken before the change, so each must still give the old
    // value 2 afterwards.
    CmpiInstance copy = inst;
    CmpiData before = inst.getProperty("Status");
    // The second add changes the type as well as the value, from uint16 to string, and still
    // leaves one property.
    inst.addProperty("status", std::string("now text"));  // CIM names ignore case
    EXPECT_EQ(inst.getPropertyCount(), 1u);
    EXPECT_EQ(inst.getProperty("STATUS").str(), "now text");
    EXPECT_EQ(static_cast<unsigned short>(copy.getProperty("Status")), 2);
    EXPECT_EQ(static_cast<unsigned short>(before), 2);  // a datum read earlier stays valid
}

TEST_F(CmpiValues, AbsentNamesAndWrongTypesThrowTheirCodes) {
    CmpiInstance inst = makeCmpiInstance(broker, path());
    inst.addProperty("Text", "t");
    inst.addProperty("Flag", false);
    inst.addProperty("Small", static_cast<unsigned char>(3));
    inst.addProperty("Count", 9u);
    // A null pointer adds a property that exists but holds no value. Reading it as text therefore
    // gives a different code from an absent name.
    inst.addProperty("Nothing", static_cast<const char*>(nullptr));
    CmpiArgs args = makeCmpiArgs(broker);
    args.setArg("URI", "http://x/y");
    CmpiObjectPath keyed = path();
    keyed.addKey("Name", "n");

    struct Case {
        const char* what;
        std::function<void()> f;
        int code;
    };
    // The rules shown here: an absent name gives NO_SUCH_PROPERTY for properties, arguments and
    // keys alike; a value of another type gives TYPE_MISMATCH; a null of the right type gives
    // INVALID_DATA_TYPE. The value is not looked at when narrowing: Count is 9 and would fit a
    // uint16, yet the read is refused. Code 0 stands for no exception, as in the widening case.
    const Case cases[] = {
        {"absent property", [&] { inst.getProperty("Missing"); }, CMPI_RC_ERR_NO_SUCH_PROPERTY},
        {"absent argument", [&] { args.getArg("InstallOptions"); }, CMPI_RC_ERR_NO_SUCH_PROPERTY},
        {"argument of no list", [&] { CmpiArgs().getArg("URI"); }, CMPI_RC_ERR_NO_SUCH_PROPERTY},
        {"absent key", [&] { keyed.getKey("InstanceID"); }, CMPI_RC_ERR_NO_SUCH_PROPERTY},
        {"text as uint16", [&] { (void)static_cast<unsigned short>(inst.getProperty("Text")); },
         CMPI_RC_ERR_TYPE_MISMATCH},
        {"boolean as text", [&] { (void)static_cast<std::string>(inst.getProperty("Flag")); },
         CMPI_RC_ERR_TYPE_MISMATCH},
        {"uint32 as uint16 (no narrowing)",
         [&] { (void)static_cast<unsigned short>(inst.getProperty("Count")); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"uint32 as sint32", [&] { (void)static_cast<int>(inst.getProperty("Count")); },
         CMPI_RC_ERR_TYPE_MISMATCH},
        {"text as instance", [&] { (void)static_cast<CmpiInstance>(inst.getProperty("Text")); },
         CMPI_RC_ERR_TYPE_MISMATCH},
        {"text as boolean", [&] { (void)static_cast<bool>(inst.getProperty("Text")); },
         CMPI_RC_ERR_TYPE_MISMATCH},
        {"null text", [&] { (void)static_cast<std::string>(inst.getProperty("Nothing")); },
         CMPI_RC_ERR_INVALID_DATA_TYPE},
        {"empty datum", [&] { (void)static_cast<unsigned int>(CmpiData()); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"widening is fine",
         [&] { EXPECT_EQ(static_cast<unsigned long long>(inst.getProperty("Small")), 3u); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(codeOf(c.f), c.code);
    }
    // Argument names ignore case too: the argument was set as URI.
    EXPECT_EQ(static_cast<std::string>(args.getArg("uri")), "http://x/y");
    EXPECT_EQ(args.getArgCount(), 1u);
}

TEST_F(CmpiValues, ArraysKeepNeverSetElementsNullAndReportTheirElementType) {
    CmpiArray oids = makeCmpiArray(broker, 10, CMPI_string);
    // Only element 0 is set, so the other nine must read as null rather than as empty text.
    oids.setElementAt(0, "1.3.6.1.4.1.99.0.6001");
    EXPECT_EQ(oids.getSize(), 10u);
    EXPECT_FALSE(oids.getElementAt(0).isNull());
    for (unsigned i = 1; i < 10; ++i) EXPECT_TRUE(oids.getElementAt(i).isNull()) << i;
    // The last valid index is 9; reading at the size itself is refused with the code used for
    // absent names.
    EXPECT_EQ(codeOf([&] { oids.getElementAt(10); }), CMPI_RC_ERR_NO_SUCH_PROPERTY);

    // An array argument reports its element type; isArray tells it is one.
    CmpiArray options = makeCmpiArray(broker, 2, CMPI_uint16);
    options.setElementAt(0, static_cast<unsigned short>(4));
    // 32770 is above 32767, so it also shows that the element is kept and read back as unsigned.
    options.setElementAt(1, 32770);  // an int fits the uint16 element type
    CmpiArgs args = makeCmpiArgs(broker);
    args.setArg("InstallOptions", options);
    args.setArg("InstallOptionValues", oids);
    CmpiData o = args.getArg("InstallOptions");
    CmpiData v = args.getArg("InstallOptionValues");
    EXPECT_TRUE(o.isArray());
    // The types are given as plain numbers here: 144 is the uint16 of options and 5632 the string
    // of oids, with nothing in them to mark an array.
    EXPECT_EQ(o.getType(), 144);
    EXPECT_EQ(v.getType(), 5632);
    CmpiArray back = o;
    EXPECT_EQ(static_cast<unsigned short>(back.getElementAt(1)), 32770);

    struct Case {
        const char* what;
        std::function<void()> f;
        int code;
    };
    // An integer is judged by its value when it is set into an integer array. Were it cut to 16
    // bits instead, 70000 would be stored as 4464 and -1 as 65535.
    const Case cases[] = {
        {"text into uint16", [&] { options.setElementAt(0, "4"); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"out of range for uint16", [&] { options.setElementAt(0, 70000); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"negative for uint16", [&] { options.setElementAt(0, -1); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"integer into string", [&] { oids.setElementAt(1, 5u); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"index past the end", [&] { oids.setElementAt(10, "x"); }, CMPI_RC_ERR_NO_SUCH_PROPERTY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(codeOf(c.f), c.code);
    }
    // Three sets on this element were refused above, and the 4 stored before them must remain.
    EXPECT_EQ(static_cast<unsigned short>(options.getElementAt(0)), 4);  // refused sets changed nothing
}

TEST_F(CmpiValues, RealsKeepTheirTypeAndValueInPropertiesArgumentsAndArrays) {
    CmpiInstance inst = makeCmpiInstance(broker, path());
    inst.addProperty("PercentComplete", 42.7f);
    CmpiArgs args = makeCmpiArgs(broker);
    args.setArg("Ratio", 0.1f);
    args.setArg("Scale", 1e300);
    // Built from the raw CMPIData, which gives a null that still carries the type real32; the null
    // case in the table below needs that type to get past the type check.
    args.setArg("Nothing", CmpiData(CMPIData{CMPI_real32, CMPI_nullValue, {}}));

    CmpiData percent = inst.getProperty("PercentComplete");
    EXPECT_EQ(percent.getType(), CMPI_real32);
    EXPECT_EQ(static_cast<float>(percent), 42.7f);
    // The expected value is the float widened, not the literal 42.7, which as a double is a
    // slightly different number.
    EXPECT_EQ(static_cast<double>(percent), static_cast<double>(42.7f));  // a real32 widens
    CmpiData ratio = args.getArg("Ratio");
    EXPECT_EQ(ratio.getType(), CMPI_real32);
    EXPECT_EQ(static_cast<float>(ratio), 0.1f);
    // The text is the short form 0.1, not the digits of the float widened to double, which start
    // 0.100000001.
    EXPECT_EQ(ratio.str(), "0.1");
    EXPECT_EQ(args.getArg("Scale").getType(), CMPI_real64);
    EXPECT_EQ(static_cast<double>(args.getArg("Scale")), 1e300);
    EXPECT_EQ(static_cast<float>(CmpiData(2.5f)), 2.5f);
    EXPECT_EQ(static_cast<double>(CmpiData(2.5)), 2.5);

    // A real32 array takes a real64 it holds exactly; a real64 array any real32.
    CmpiArray singles = makeCmpiArray(broker, 3, CMPI_real32);
    singles.setElementAt(0, 1.5f);
    // 0.25 is a power of two and so exact in a real32, while 0.1 is not and is refused in the
    // table below.
    singles.setElementAt(1, 0.25);
    CmpiArray doubles = makeCmpiArray(broker, 1, CMPI_real64);
    doubles.setElementAt(0, 0.1f);
    EXPECT_EQ(singles.getElementAt(1).getType(), CMPI_real32);
    // The third element was never set and shows as nothing after the last comma.
    EXPECT_EQ(CmpiData(singles).str(), "{1.5,0.25,}");
    EXPECT_EQ(static_cast<double>(doubles.getElementAt(0)), static_cast<double>(0.1f));

    struct Case {
        const char* what;
        std::function<void()> f;
        int code;
    };
    // Integers and reals never convert into each other, not even a 1 that a real32 could hold
    // exactly. Reading a real64 as float is refused by type alone, whatever its value.
    const Case cases[] = {
        {"real64 as float (no narrowing)", [&] { (void)static_cast<float>(args.getArg("Scale")); },
         CMPI_RC_ERR_TYPE_MISMATCH},
        {"uint32 as double", [&] { (void)static_cast<double>(CmpiData(7u)); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"real32 as uint32", [&] { (void)static_cast<unsigned int>(ratio); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"null real32", [&] { (void)static_cast<float>(args.getArg("Nothing")); },
         CMPI_RC_ERR_INVALID_DATA_TYPE},
        {"inexact real64 into real32", [&] { singles.setElementAt(2, 0.1); }, CMPI_RC_ERR_TYPE_MISMATCH},
        {"integer into real32", [&] { singles.setElementAt(2, 1); }, CMPI_RC_ERR_TYPE_MISMATCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(codeOf(c.f), c.code);
    }
}

TEST_F(CmpiValues, Uint8ArrayHoldsBytes) {
    const std::string text = "ab\x01";
    CmpiArray bytes = makeCmpiArray(broker, static_cast<unsigned>(text.size()), CMPI_uint8);
    // The cast matters: a plain char is a type of its own and may be signed, whereas unsigned char
    // is the type that stands for uint8.
    for (unsigned i = 0; i < text.size(); ++i) bytes.setElementAt(i, static_cast<unsigned char>(text[i]));
    CmpiInstance inst = makeCmpiInstance(broker, path());
    inst.addProperty("Raw", bytes);
    // The bytes come back as numbers in the text, 97 and 98 for the two letters and 1 for the
    // control character.
    CmpiData d = inst.getProperty("Raw");
    EXPECT_EQ(d.getType(), CMPI_uint8);
    EXPECT_EQ(d.str(), "{97,98,1}");
}

TEST_F(CmpiValues, DataMadeFromValuesAndInstancesReadBack) {
    CmpiInstance inst = makeCmpiInstance(broker, path());
    inst.addProperty("Name", "n1");
    CmpiData wrapped(inst);
    CmpiInstance back = wrapped;
    EXPECT_EQ(back.getProperty("Name").str(), "n1");
    // The path was made with VRK_Test, so this equality holds only because class names compare
    // without regard to case.
    EXPECT_EQ(back.getClassName(), "vrk_test");
    EXPECT_EQ(CmpiData(std::string("x")).getType(), CMPI_string);
    EXPECT_EQ(static_cast<unsigned int>(CmpiData(7u)), 7u);
    EXPECT_TRUE(CmpiData(static_cast<const char*>(nullptr)).isNull());
}

}  // namespace
