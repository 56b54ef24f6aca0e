// The PCI instance factory and classes on scripted data adapters: how
// functions are grouped into cards and cards placed in slots, the order of
// the collection, the adapters' failures, and the properties that depend on
// single getters.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>

#include "CimPropertyTable.h"
#include "LogCapture.h"
#include "PCIInstanceFactory.h"
#include "PCISession.h"
#include "VRKUtil.h"

using namespace pcitest;
using vrktest::absent;

namespace {

using Strings = std::vector<std::string>;

// A location tuple: class 8 with `kind`, the slot in byte 2, the given
// further bytes (index, value), 0xFF elsewhere.
physloc_t at(int kind, int slot, std::initializer_list<std::pair<int, int>> more = {}) {
    physloc_t l = BMC_physloc_NULL;
    // The high nibble holds the class and the low nibble the kind, so kind 5 gives 0x85. The extra
    // bytes are written last and would replace byte 0 or 2 if given those indexes.
    l.byte[0] = static_cast<uint8_t>(0x80 | kind);
    l.byte[2] = static_cast<uint8_t>(slot);
    for (const auto& [i, v] : more) l.byte[i] = static_cast<uint8_t>(v);
    return l;
}

// A PCI function whose getters can be made to fail one at a time. A failing getter returns 1 and
// leaves the caller's variable as it was, which matters where a caller reuses that variable from
// one object to the next.
class Function : public PCIDeviceMRADataObject {
public:
    Function(int bus, int device, int fn, const physloc_t& where) {
        // The order is domain, bus, device, function, with the domain fixed at 0. That is why the
        // expected DeviceIDs have "0000" in front of the bus.
        tuple = {0, static_cast<uint32_t>(bus), static_cast<uint32_t>(device), static_cast<uint32_t>(fn)};
        location = where;
        vendorName = "Tessaly Semiconductor";
        deviceName = "Gigabit Network Connection";
        revisionId = 3;
    }
    int getPhysLoc(physloc_t& l) override {
        return locationFails ? 1 : PCIDeviceMRADataObject::getPhysLoc(l);
    }
    int getPCITuple(pcidev_t& t) override {
        return addressFails ? 1 : PCIDeviceMRADataObject::getPCITuple(t);
    }
    int getRevisionID(unsigned char& id) override {
        return revisionFails ? 1 : PCIDeviceMRADataObject::getRevisionID(id);
    }
    using PCIDeviceMRADataObject::getPhysLoc;
    // Read on each getter call, so a test may set them after the object has joined an adapter, as
    // long as it does so before the collection is filled.
    bool locationFails = false, addressFails = false, revisionFails = false;
};

// A slot with two separate switches: locationFails hides where it is, while gettersFail makes the
// power, hot plug, pinout and connector type getters fail together. A slot with only gettersFail
// set still reports its number.
class Slot : public PCISlotMRADataObject {
public:
    explicit Slot(const physloc_t& where) { setPhysLoc(where); }
    int getPhysLoc(physloc_t& l) override { return locationFails ? 1 : PCISlotMRADataObject::getPhysLoc(l); }
    int getPoweredOn(bool& on) override { return gettersFail ? 1 : PCISlotMRADataObject::getPoweredOn(on); }
    int getSupportsHotPlug(bool& hotPlug) override {
        return gettersFail ? 1 : PCISlotMRADataObject::getSupportsHotPlug(hotPlug);
    }
    int getConnectorPinout(std::string& p) override {
        return gettersFail ? 1 : PCISlotMRADataObject::getConnectorPinout(p);
    }
    int getConnectorType(PCIConnectorTypeEnum& t) override {
        return gettersFail ? 1 : PCISlotMRADataObject::getConnectorType(t);
    }
    using PCISlotMRADataObject::getPhysLoc;
    bool locationFails = false, gettersFail = false;
};

// Hands out its objects in order; `failAt` makes that call return 3.
template <class Adapter, class Object>
class Scripted : public Adapter {
public:
    // Rewinds and then shares the path of getNextData, so one adapter can be read again by a
    // second fill, and a failAt of 0 would make this first call fail.
    int getFirstData(bool, Object** out) override {
        _next = 0;
        return getNextData(false, out);
    }
    int getNextData(bool, Object** out) override {
        // Checked before the end of the list, so a failAt equal to the number of objects gives 3
        // instead of 2. The position does not move on a failure, so a repeated call fails again.
        if (_next == failAt) return 3;
        // 2 is the normal end of the list, and also the answer of getFirstData when the list is
        // empty. 3 above stands for a real failure, and the tests rely on the two being told
        // apart.
        if (_next >= objects.size()) return 2;
        *out = objects[_next++].get();
        return 0;
    }
    int updateAll() override { return 0; }

    // The adapter owns the objects and hands out bare pointers, which are valid only until this
    // vector is cleared or the adapter is destroyed.
    std::vector<std::unique_ptr<Object>> objects;
    // The largest size_t, a position the list does not reach, so by default no call fails.
    std::size_t failAt = static_cast<std::size_t>(-1);

private:
    std::size_t _next = 0;
};
using Functions = Scripted<PCIDeviceMRA, PCIDeviceMRADataObject>;
using Slots = Scripted<PCISlotMRA, PCISlotMRADataObject>;

// A short name of a path: "fn bb:dd.f", "card n", "slot s", "location s",
// "system", "chassis n".
std::string shortName(const CmpiCpp::CmpiObjectPath& p) {
    // Works on the keys of the path alone. A class not named below comes back as its plain class
    // name, so an unexpected instance shows up in a failed comparison.
    const std::string cls = p.getClassName().str();
    auto key = [&](const char* name) { return p.getKey(name).str(); };
    // Cuts a fixed prefix that includes domain 0000, so "QZX:VRK_PCIDevice:0000:05:00.1" becomes
    // "fn 05:00.1". A function without an address has the shorter DeviceID "QZX:VRK_PCIDevice:3",
    // for which substr would throw std::out_of_range, so such functions must not be passed through
    // here.
    if (cls == "VRK_PCIDevice")
        return "fn " + key("DeviceID").substr(std::string("QZX:VRK_PCIDevice:0000:").size());
    // Drops the first nine characters of the tag and keeps the card number; a shorter tag would
    // throw.
    if (cls == "VRK_PCICard") return "card " + key("Tag").substr(9);
    if (cls == "VRK_PCISlot") return "slot " + key("Tag");
    if (cls == "VRK_PCISlotLocation") return "location " + key("Name");
    if (cls == "VRK_ComputerSystem") return "system";
    if (cls == "VRK_ComputerSystemChassis") return "chassis " + key("Tag");
    return cls;
}

class PCIFactory : public ::testing::Test {
protected:
    // The members are built before this body runs, so the session's broker exists by now. It has
    // to be set before a test builds instances or paths.
    PCIFactory() : _collection(_logger) { VRK::VRKUtil::setBroker(_session.broker()); }

    // Ownership stays with _functions. The returned pointer survives later additions, because
    // growing the vector moves the unique_ptrs and not the objects, so tests can keep several and
    // set their flags afterwards.
    Function* function(int bus, int device, int fn, const physloc_t& where) {
        _functions.objects.push_back(std::make_unique<Function>(bus, device, fn, where));
        return static_cast<Function*>(_functions.objects.back().get());
    }
    Slot* slot(const physloc_t& where) {
        _slots.objects.push_back(std::make_unique<Slot>(where));
        return static_cast<Slot*>(_slots.objects.back().get());
    }
    // Passes a null adapter for a kind that is switched off. The helper does not empty _collection
    // itself, so tests that fill twice clear it in between.
    void fill(bool partitionable = false, bool withFunctions = true, bool withSlots = true) {
        VRK::pci::fillPCICollection(_logger, "root/qzx", _collection, withFunctions ? &_functions : nullptr,
                                    withSlots ? &_slots : nullptr, partitionable);
    }
    // The collection in order: an instance by its short name, an
    // association as "Class(first key's end, second key's end)".
    Strings contents() {
        Strings lines;
        for (unsigned i = 0; i < _collection.size(); ++i) {
            VRK::CmpiManagedInstance* m = _collection.getManagedInstance(i);
            const CmpiCpp::CmpiObjectPath p = m->getPath();
            // Two keys mark an association, except for the classes named here, whose keys are
            // plain values and must not be read as object paths. The search for "PCISlotLocation"
            // does not catch VRK_PCISlotElementLocation, which has "Element" in the middle and is
            // rightly treated as an association.
            if (p.getKeyCount() == 2 && p.getClassName().str().find("PCISlotLocation") == std::string::npos &&
                p.getClassName().str() != "VRK_PCISlot" && p.getClassName().str() != "VRK_PCICard") {
                // The key names are fetched but not used: the text follows the order of the keys
                // in the path, so a change of that order shows up in the expected lists.
                CmpiCpp::CmpiName a, b;
                const CmpiCpp::CmpiObjectPath first(p.getKeyAt(0, &a)), second(p.getKeyAt(1, &b));
                lines.push_back(p.getClassName().str() + "(" + shortName(first) + ", " + shortName(second) +
                                ")");
            } else {
                lines.push_back(shortName(p));
            }
        }
        return lines;
    }
    // Returns the instance of the class at a position counted from 0 among instances of that class
    // only.
    CmpiCpp::CmpiInstance instanceOf(const std::string& cls, unsigned index = 0) {
        for (unsigned i = 0; i < _collection.size(); ++i) {
            VRK::CmpiManagedInstance* m = _collection.getManagedInstance(i);
            // The count goes down only on a class match, because && skips the right side
            // otherwise. With index 1 the first match compares 1 with 0 and lowers it, and the
            // second match is returned.
            if (m->getClassName().str() == cls && index-- == 0) return m->getInstance();
        }
        // Throwing makes the test fail with the class name instead of going on with an instance
        // that does not exist.
        throw std::runtime_error("no " + cls);
    }

    // The order of these members matters. They are built from top to bottom, so _logger exists
    // when _collection takes it, and destroyed from bottom to top, so the collection goes first,
    // while the adapters, the logger and the session are still there.
    PCISession _session;
    Logger _logger{"VRKPCI"};
    Functions _functions;
    Slots _slots;
    VRK::CmpiManagedInstanceCollection _collection;
};

// The number at the end is the slot number from byte 2 of the location, not the position in the
// list: the slot at number 2 is the first one added.
const std::string slot2 = "slot QZX:VRK_PCISlot:2", slot3 = "slot QZX:VRK_PCISlot:3";
const std::string where2 = "location QZX:VRK_PCISlotLocation:2",
                  where3 = "location QZX:VRK_PCISlotLocation:3";

}  // namespace

// Three functions share slot 2, one has kind 8 and gets no card, and one sits in slot 3, which
// gives cards 1 and 2.
TEST_F(PCIFactory, RunsOfFunctionsBecomeCardsInTheirSlots) {
    function(5, 0, 0, at(5, 2));
    function(5, 0, 1, at(5, 2));
    function(5, 0, 2, at(5, 2));
    function(0, 31, 2, at(8, 0));
    function(6, 0, 0, at(5, 3));
    slot(at(5, 2));
    slot(at(5, 3));
    fill();
    // The order is part of what is checked. A card comes right after the first function on it,
    // each function is followed by its associations, and the slots come after all functions, each
    // with its card link before its location.
    EXPECT_EQ(contents(), (Strings{"fn 05:00.0",
                                   "card 1",
                                   "VRK_RealizesPCIDevice(fn 05:00.0, card 1)",
                                   "VRK_SystemPCIDevice(system, fn 05:00.0)",
                                   "fn 05:00.1",
                                   "VRK_RealizesPCIDevice(fn 05:00.1, card 1)",
                                   "VRK_SystemPCIDevice(system, fn 05:00.1)",
                                   "fn 05:00.2",
                                   "VRK_RealizesPCIDevice(fn 05:00.2, card 1)",
                                   "VRK_SystemPCIDevice(system, fn 05:00.2)",
                                   "fn 00:31.2",
                                   "VRK_SystemPCIDevice(system, fn 00:31.2)",
                                   "fn 06:00.0",
                                   "card 2",
                                   "VRK_RealizesPCIDevice(fn 06:00.0, card 2)",
                                   "VRK_SystemPCIDevice(system, fn 06:00.0)",
                                   slot2,
                                   "VRK_PCICardInSlot(" + slot2 + ", card 1)",
                                   where2,
                                   "VRK_PCISlotElementLocation(" + where2 + ", " + slot2 + ")",
                                   "VRK_SystemPCISlot(chassis 1, " + slot2 + ")",
                                   slot3,
                                   "VRK_PCICardInSlot(" + slot3 + ", card 2)",
                                   where3,
                                   "VRK_PCISlotElementLocation(" + where3 + ", " + slot3 + ")",
                                   "VRK_SystemPCISlot(chassis 1, " + slot3 + ")"}));
}

// Each case checks two rules at once: which neighbouring functions share a card, and which cards
// are then linked to a slot. The two use different comparisons, so a change to one need not show
// in the other.
TEST_F(PCIFactory, CardRuleCases) {
    struct Case {
        const char* name;
        std::vector<physloc_t> functions;
        bool partitionable;
        Strings cardsOfFunctions;  // the card each function is realised by, "-" for none
        physloc_t slot;            // the one slot
        Strings slotLinks;         // the cards its VRK_PCICardInSlot name
    };
    // A function joins only the card of the run before it, so slots 2, 3, 2 give three cards,
    // while the slot is compared with all cards and finds 1 and 3. Bytes 3 and 4 separate cards
    // only on the partitionable platform, byte 6 only off it. In the last case slot 0xFF and kinds
    // 8 and 0 give no card, while kinds 3, 4 and 5 in slot 2 share one despite their different
    // bytes 0 and 1.
    const Case cases[] = {
        {"a slot visited twice",
         {at(5, 2), at(5, 3), at(5, 2)},
         false,
         {"card 1", "card 2", "card 3"},
         at(5, 2),
         {"card 1", "card 3"}},
        {"bytes 3 and 4 off the partitionable platform",
         {at(5, 2, {{3, 1}, {4, 7}}), at(5, 2, {{3, 2}, {4, 8}})},
         false,
         {"card 1", "card 1"},
         at(5, 2, {{3, 1}, {4, 7}}),
         {"card 1"}},
        {"bytes 3 and 4 on the partitionable platform",
         {at(3, 2, {{3, 1}, {4, 7}}), at(3, 2, {{3, 2}, {4, 8}})},
         true,
         {"card 1", "card 2"},
         at(3, 2, {{3, 2}, {4, 8}}),
         {"card 2"}},
        {"byte 6 on the partitionable platform",
         {at(4, 2, {{6, 0}}), at(4, 2, {{6, 1}})},
         true,
         {"card 1", "card 1"},
         at(4, 2, {{6, 0}}),
         {"card 1"}},
        {"byte 6 off the partitionable platform",
         {at(5, 2, {{6, 0}}), at(5, 2, {{6, 1}})},
         false,
         {"card 1", "card 2"},
         at(5, 2, {{6, 1}}),
         {"card 2"}},
        // Bytes 0 and 1 do not count when a card is matched to a slot.
        {"kinds",
         {at(5, 0xFF), at(8, 2), at(0, 2), at(3, 2), at(4, 2), at(5, 2, {{1, 4}})},
         false,
         {"-", "-", "-", "card 1", "card 1", "card 1"},
         at(5, 2, {{1, 0}}),
         {"card 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh adapters and a fresh collection for each case keep the results apart. The
        // collection is declared after the adapters and so is destroyed before them.
        Functions functions;
        Slots slots;
        int n = 0;
        // The running function number gives every function of a case its own name, 09:00.0,
        // 09:00.1 and so on, which the lookup further down builds again.
        for (const physloc_t& l : c.functions)
            functions.objects.push_back(std::make_unique<Function>(9, 0, n++, l));
        slots.objects.push_back(std::make_unique<Slot>(c.slot));
        VRK::CmpiManagedInstanceCollection collection(_logger);
        VRK::pci::fillPCICollection(_logger, "root/qzx", collection, &functions, &slots, c.partitionable);

        std::map<std::string, std::string> cardOf;
        Strings links;
        for (unsigned i = 0; i < collection.size(); ++i) {
            const CmpiCpp::CmpiObjectPath p = collection.getManagedInstance(i)->getPath();
            const std::string cls = p.getClassName().str();
            // Here the function is the Dependent and the card the Antecedent. In VRK_PCICardInSlot
            // below it is the card that is the Dependent.
            if (cls == "VRK_RealizesPCIDevice")
                cardOf[shortName(CmpiCpp::CmpiObjectPath(p.getKey("Dependent")))] =
                    shortName(CmpiCpp::CmpiObjectPath(p.getKey("Antecedent")));
            // The slot side of the link is not checked, since each case has a single slot. The
            // links keep the order of the collection, so {"card 1", "card 3"} also fixes their
            // order.
            if (cls == "VRK_PCICardInSlot")
                links.push_back(shortName(CmpiCpp::CmpiObjectPath(p.getKey("Dependent"))));
        }
        Strings got;
        for (int i = 0; i < n; ++i) {
            const std::string fn = "fn 09:00." + std::to_string(i);
            // A function without a VRK_RealizesPCIDevice is not in the map and counts as having no
            // card.
            got.push_back(cardOf.count(fn) ? cardOf[fn] : "-");
        }
        EXPECT_EQ(got, c.cardsOfFunctions);
        EXPECT_EQ(links, c.slotLinks);
    }
}

// Losing one kind must cost one error line and nothing else: the other kind still appears in full.
TEST_F(PCIFactory, AnEmptyOrFailingAdapterLeavesTheOtherKind) {
    struct Case {
        const char* name;
        // Which kinds have an object in this case. The log line belongs to the kind that has none.
        bool functions, slots;
        const char* line;
        Strings contents;
    };
    const Case cases[] = {
        {"no function",
         false,
         true,
         "failed to _pciDevMRA::getFirstData()",
         {slot2, where2, "VRK_PCISlotElementLocation(" + where2 + ", " + slot2 + ")",
          "VRK_SystemPCISlot(chassis 1, " + slot2 + ")"}},
        {"no slot",
         true,
         false,
         "failed to _pciSlotMRA::getFirstData()",
         {"fn 05:00.0", "card 1", "VRK_RealizesPCIDevice(fn 05:00.0, card 1)",
          "VRK_SystemPCIDevice(system, fn 05:00.0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The instances go before the data objects they were built from, and the adapters start
        // each case empty.
        _collection.clear();
        _functions.objects.clear();
        _slots.objects.clear();
        if (c.functions) function(5, 0, 0, at(5, 2));
        if (c.slots) slot(at(5, 2));
        // Lives across both fills below, which is why the line is expected twice, once for each of
        // them.
        LogCapture log;
        // An adapter with an empty list and no adapter at all answer alike.
        for (bool present : {true, false}) {
            _collection.clear();
            // The first pass hands over both adapters, the missing kind's with an empty list,
            // whose first call returns 2. The second pass gives a null pointer for that kind. The
            // kind that has an object keeps its adapter in both passes.
            fill(false, c.functions || present, c.slots || present);
            EXPECT_EQ(contents(), c.contents);
        }
        EXPECT_EQ(log.count(c.line), 2u) << log.dump();
        for (const LogLine& line : log.lines()) {
            if (line.text == c.line) {
                EXPECT_EQ(line.level, Logger::Level::Error);
            }
        }
    }
}

// A failure in the middle of a list keeps what was read before it and stops reading that list,
// without stopping the other kind.
TEST_F(PCIFactory, AFailingNextCallEndsTheListWithItsLine) {
    function(5, 0, 0, at(5, 2));
    function(5, 0, 1, at(5, 2));
    slot(at(5, 2));
    slot(at(5, 3));
    // Position 1 is the second call, so each adapter gives its first object and then returns 3.
    // Function 05:00.1 and slot 3 are therefore missing from the expected contents.
    _functions.failAt = 1;
    _slots.failAt = 1;
    LogCapture log;
    fill();
    EXPECT_EQ(contents(), (Strings{"fn 05:00.0", "card 1", "VRK_RealizesPCIDevice(fn 05:00.0, card 1)",
                                   "VRK_SystemPCIDevice(system, fn 05:00.0)", slot2,
                                   "VRK_PCICardInSlot(" + slot2 + ", card 1)", where2,
                                   "VRK_PCISlotElementLocation(" + where2 + ", " + slot2 + ")",
                                   "VRK_SystemPCISlot(chassis 1, " + slot2 + ")"}));
    EXPECT_TRUE(log.contains("failed to _pciDevMRA::getNextData()"));
    EXPECT_TRUE(log.contains("failed to _pciSlotMRA::getNextData()"));
    // The normal end of a list is no failure.
    log.clear();
    // Without this the second fill would start from a collection that still holds the first one's
    // instances.
    _collection.clear();
    _functions.failAt = _slots.failAt = static_cast<std::size_t>(-1);
    fill();
    // Both lists now run to their end and get 2 from getNextData, which is not logged. The same 2
    // from getFirstData is logged as an error, as the empty adapter case shows.
    EXPECT_FALSE(log.contains("getNextData"));
}

TEST_F(PCIFactory, PartitionableSlotsNameTheChassisOfTheirBlade) {
    // Enclosure 1, blade 2 / blade 3 in byte 5.
    slot(at(3, 1, {{7, 1}, {6, 0}, {5, 2}, {4, 1}, {3, 3}}));
    slot(at(4, 2, {{7, 1}, {6, 0}, {5, 3}, {4, 1}, {3, 5}}));
    // Byte 5 would give chassis 4, but the location getter fails without writing to its argument,
    // so this value must not appear in the result.
    Slot* unknown = slot(at(4, 3, {{7, 1}, {6, 0}, {5, 4}, {4, 1}, {3, 7}}));
    unknown->locationFails = true;
    fill(true);
    Strings chassis;
    // "VRK_SystemPCISlot(" is 18 characters long and "chassis 2" is 9, so the cut leaves just the
    // chassis. It holds one digit only; a chassis number of 10 or more would lose its end.
    for (const std::string& line : contents())
        if (line.rfind("VRK_SystemPCISlot(", 0) == 0) chassis.push_back(line.substr(18, 9));
    // A slot without a location keeps the chassis of the slot before it.
    EXPECT_EQ(chassis, (Strings{"chassis 2", "chassis 3", "chassis 3"}));
    _collection.clear();
    fill(false);
    chassis.clear();
    for (const std::string& line : contents())
        if (line.rfind("VRK_SystemPCISlot(", 0) == 0) chassis.push_back(line.substr(18, 9));
    // Off the partitionable platform byte 5 is not used and the same three slots all name chassis
    // 1.
    EXPECT_EQ(chassis, (Strings{"chassis 1", "chassis 1", "chassis 1"}));
}

TEST_F(PCIFactory, FunctionProperties) {
    // The bus appears in hexadecimal in the DeviceID and the device in decimal: bus 0x1a and
    // device 12 give "1a:12.3", while BusNumber is the plain number 26. Kind 8 keeps cards out of
    // this test.
    Function* f = function(0x1a, 12, 3, at(8, 0));
    f->capabilities = {PCI_CAP_PCIE};
    Function* bare = function(0x1a, 12, 4, at(8, 0));
    bare->revisionFails = true;
    // Its PCI function number is 0, so the 3 in the DeviceID and Name expected below is its place
    // among the functions, as the third one added.
    Function* lost = function(0x1b, 0, 0, at(8, 0));
    lost->addressFails = true;
    fill();
    // The vendor, the device name and the revision as two digits. The second function's Caption
    // still ends in "(03)" although its revision getter fails and both revision properties are
    // absent.
    const std::string product = "Tessaly Semiconductor Gigabit Network Connection(03)";
    vrktest::expectCimProperties(instanceOf("VRK_PCIDevice", 0),
                                 {{"DeviceID", CMPI_string, "QZX:VRK_PCIDevice:0000:1a:12.3"},
                                  {"Name", CMPI_string, "0000:1a:12.3- " + product},
                                  {"ElementName", CMPI_string, "0000:1a:12.3- " + product},
                                  {"BusNumber", CMPI_uint8, "26"},
                                  {"DeviceNumber", CMPI_uint8, "12"},
                                  {"FunctionNumber", CMPI_uint8, "3"},
                                  {"Revision", CMPI_uint8, "3"},
                                  {"RevisionID", CMPI_uint8, "3"},
                                  {"Capabilities", CMPI_uint16A, "{13}"},
                                  {"CapabilityDescriptions", CMPI_stringA, "{Supports PCI Express}"}});
    vrktest::expectCimProperties(instanceOf("VRK_PCIDevice", 1), {absent("Revision"),
                                                                  absent("RevisionID"),
                                                                  absent("Capabilities"),
                                                                  absent("CapabilityDescriptions"),
                                                                  {"Caption", CMPI_string, product}});
    // Without an address the DeviceID and Name fall back on the function
    // number, and the four address properties are absent.
    vrktest::expectCimProperties(instanceOf("VRK_PCIDevice", 2),
                                 {{"DeviceID", CMPI_string, "QZX:VRK_PCIDevice:3"},
                                  {"Name", CMPI_string, "3- " + product},
                                  absent("DomainNumber"),
                                  absent("BusNumber"),
                                  absent("DeviceNumber"),
                                  absent("FunctionNumber")});
}

TEST_F(PCIFactory, SlotPropertiesAndTheirDefaults) {
    // For the connector type OTHER the pinout text is also given as ConnectorDescription. The
    // PCI-X slot has a type of its own and therefore no description.
    Slot* express = slot(at(5, 2));
    express->setConnectorType(PCI_CONNECTOR_OTHER);
    express->setConnectorPinout("PCI Express");
    Slot* pcix = slot(at(5, 3));
    pcix->setConnectorType(PCI_CONNECTOR_PCIX);
    pcix->setConnectorPinout("PCI-X");
    Slot* silent = slot(at(5, 4));
    silent->gettersFail = true;
    Slot* unknown = slot(at(5, 5));
    unknown->locationFails = true;
    // Placed where the fourth slot would be if its location could be read. The function gets a
    // card, but none of the slots with a known location, 2, 3 and 4, matches it.
    function(5, 0, 0, at(5, 5));
    LogCapture log;
    fill();
    vrktest::expectCimProperties(instanceOf("VRK_PCISlot", 0),
                                 {{"ConnectorType", CMPI_uint16A, "{1}"},
                                  {"ConnectorPinout", CMPI_string, "PCI Express"},
                                  {"ConnectorDescription", CMPI_string, "PCI Express"}});
    vrktest::expectCimProperties(instanceOf("VRK_PCISlot", 1), {{"ConnectorType", CMPI_uint16A, "{98}"},
                                                                {"ConnectorPinout", CMPI_string, "PCI-X"},
                                                                absent("ConnectorDescription")});
    // The location can still be read, so Number is 4. Power and hot plug fall back on assumed
    // values, whereas the connector properties are left out altogether.
    vrktest::expectCimProperties(instanceOf("VRK_PCISlot", 2), {{"Number", CMPI_uint16, "4"},
                                                                {"PoweredOn", CMPI_boolean, "true"},
                                                                {"SupportsHotPlug", CMPI_boolean, "false"},
                                                                absent("ConnectorType"),
                                                                absent("ConnectorPinout"),
                                                                absent("ConnectorDescription")});
    // The 4 in these two messages is the slot number from the location; this is the third slot
    // added. The message about the missing slot number further down has only the instance number
    // to go by, which is also 4.
    EXPECT_TRUE(
        log.contains("Couldn't determine power state for slot 4 assuming 'On'", "VRKPCI:VRK_PCISlot"));
    EXPECT_TRUE(log.contains("Couldn't determine if slot 4 supports hot plug. Assuming 'false'"));

    // A slot without a location: Number 255, the unknown texts, and no card
    // in it although a function sits at the location it would have.
    vrktest::expectCimProperties(instanceOf("VRK_PCISlot", 3),
                                 {{"Number", CMPI_uint16, "255"},
                                  {"Caption", CMPI_string, "PCI Slot Unknown [instance id:4]"},
                                  {"Tag", CMPI_string, "QZX:VRK_PCISlot:4"}});
    EXPECT_EQ(log.count("Couldn't determine PCI slot number for VRK_PCISlot instance 4"), 1u);
    for (const std::string& line : contents()) {
        EXPECT_EQ(line.find("VRK_PCICardInSlot"), std::string::npos) << line;
    }
    vrktest::expectCimProperties(instanceOf("VRK_PCISlotLocation", 3),
                                 {{"Name", CMPI_string, "QZX:VRK_PCISlotLocation:4"},
                                  {"Caption", CMPI_string, "PCI Slot Location Unknown [instance id:4]"}});
}

// One function and one slot at the same place give exactly one instance of each of the nine
// classes, so each expected count is 1 per class.
TEST_F(PCIFactory, ConstructionLines) {
    function(5, 0, 0, at(5, 2));
    slot(at(5, 2));
    LogCapture log;
    fill();
    // These three write their construction line before their class name
    // joins the log source; the other classes after.
    for (const char* cls : {"VRK_PCICardInSlot", "VRK_SystemPCIDevice", "VRK_SystemPCISlot"}) {
        SCOPED_TRACE(cls);
        EXPECT_FALSE(log.contains("cxtor()", cls));
    }
    // Compares the whole source, since "VRKPCI" begins all the other sources and "VRK_PCISlot"
    // also begins "VRK_PCISlotLocation". A match on part of the name would count lines of other
    // classes.
    auto lines = [&](const std::string& text, const std::string& source) {
        std::size_t n = 0;
        for (const LogLine& line : log.lines())
            if (line.text == text && line.source == source) ++n;
        return n;
    };
    for (const char* cls : {"VRK_RealizesPCIDevice", "VRK_PCISlotElementLocation", "VRK_PCIDevice",
                            "VRK_PCICard", "VRK_PCISlot", "VRK_PCISlotLocation"}) {
        SCOPED_TRACE(cls);
        EXPECT_EQ(lines("cxtor()", std::string("VRKPCI:") + cls), 1u);
    }
    // One line from each of the three classes above, written while the source was still the plain
    // plug-in name.
    EXPECT_EQ(lines("cxtor()", "VRKPCI"), 3u);
    // Clearing destroys the instances while the capture is still running. By then the class name
    // has joined the source in all of them, so the three classes log their destruction under their
    // own names.
    _collection.clear();
    for (const char* cls : {"VRK_PCICardInSlot", "VRK_SystemPCIDevice", "VRK_SystemPCISlot", "VRK_PCIDevice"})
        EXPECT_EQ(lines("dxtor()", std::string("VRKPCI:") + cls), 1u) << cls;
}
