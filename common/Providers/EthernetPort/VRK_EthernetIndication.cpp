#include "VRK_EthernetIndication.h"

#include "EnterpriseOid.h"
#include "FrameworkNames.h"
#include "IndicationDelivery.h"
#include "LocalPath.h"
#include "QZAlertIndication.h"
#include "TrapPassThrough.h"
#include "VRKUtil.h"

namespace VRK {

namespace {

const std::string className("VRK_EthernetIndication");
const int heartBeat = 100;
const int policyChange = 201;
const int trapFlags = 8;
const unsigned int connectivityLost = 18006;
const unsigned int connectivityRestored = 18005;
const std::vector<uint32_t> ipAdEntAddrOid = {1, 3, 6, 1, 2, 1, 4, 20, 1, 1};
static_assert(EnterpriseOidLength + 10 <= VARBIND_MAX_OID, "trap OIDs fit a binding");

// A column of the NIC table: E.18.2.3.1.1.<column>.<index>.
std::vector<uint32_t> nicColumn(uint32_t column, int index) {
    return enterpriseOid({18, 2, 3, 1, 1, column, static_cast<uint32_t>(index)});
}

std::vector<uint32_t> boardNameOid(const EthernetTrapValues& v) {
    return enterpriseOid({1, 2, 13, 1, 1, 5, v.pciBus, v.pciDevice});
}

}  // namespace

VRK_EthernetIndication::VRK_EthernetIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":" + className);
    _logger.info("cxtor");
    _logger.info("Creating Ethernet Indication DB");
    _catalogue.reset(new IndicationDB(_logger, className));
}

VRK_EthernetIndication::~VRK_EthernetIndication() { _logger.info("dxtor"); }

TrapValues VRK_EthernetIndication::trapValues(const EthernetTrapValues& v) {
    const int i = v.portIndex;
    TrapValues values = TrapValues::standard(v.trap, trapFlags, v.hostName);
    values.integer("tvxNicIfPhysAdapterSlot", nicColumn(5, i), static_cast<int32_t>(v.slot));
    values.integer("tvxNiccIfPhysAdapterPort", nicColumn(10, i), static_cast<int32_t>(v.portNumber));
    values.text("tvxSiServerSystemId", enterpriseOid({2, 2, 4, 17}), v.serverSystemId);
    values.integer("tvxNicIfPhysAdapterStatus", nicColumn(14, i), v.adapterStatus);
    values.text("tvxSePciSlotBoardName", boardNameOid(v), v.boardName);
    values.text("tvxNicIfPhysAdapterPartNumber", nicColumn(32, i), "None");
    values.text("ipAdEntAddr", ipAdEntAddrOid, v.address);
    return values;
}

std::vector<varbind> VRK_EthernetIndication::trapBindings(const EthernetTrapValues& v, const Logger& logger) {
    return trapValues(v).bindings(logger);
}

std::string VRK_EthernetIndication::_firstEndpointAddress(const CmpiCpp::CmpiContext& context) {
    std::string address;
    try {
        CmpiCpp::CmpiMBService service(localBroker(), _logger);
        CmpiCpp::CmpiEnumeration endpoints = service.enumInstances(
            context, CmpiCpp::makeCmpiObjectPath(localBroker(), _nameSpace, "QZ_IPProtocolEndpoint"),
            nullptr);
        if (endpoints.hasNext()) {
            CmpiCpp::CmpiInstance first = endpoints.getNext();
            const unsigned short type = first.getProperty("ProtocolIFType");
            if (type == 4096) address = first.getProperty("IPv4Address").str();
            if (type == 4097) address = first.getProperty("IPv6Address").str();
        }
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("%s: caught CmpiStatus exception: %s", "sendIndication", status.str().c_str());
    } catch (...) {
        _logger.error("%s: caught unknown exception", "sendIndication");
    }
    return address;
}

void VRK_EthernetIndication::sendIndication(const EthernetEvent& e, const CmpiCpp::CmpiContext& context) {
    IndDBRec record;
    if (_catalogue->getRecord(e.eventId, record) != 0) {
        _logger.info("No DB record for EventID: %d", e.eventId);
        return;
    }
    _logger.info("Send ethernet indication: %d", e.eventId);
    QZAlertIndication indication(_logger, className, _nameSpace, record.perceivedSeverity());

    std::string summary = record.summaryText();
    std::string description = record.descriptionText();
    if (e.eventId == heartBeat) {
        summary += std::to_string(indication.getId());
    } else {
        if (!e.extraText.empty()) description += "(" + e.extraText + ")";
        indication.setAlertingManagedElement(e.alertingElement);
        indication.setAlertingElementFormat(2);
    }
    indication.setFromRecord(record, description, summary, context);
    if (e.eventId == policyChange) indication.setOtherEventCategory(record.otherEventCategory());
    if (e.subCategory > 0) indication.setEventSubCategory(e.subCategory);
    CmpiCpp::CmpiInstance instance = indication.getInstance();

    EthernetTrapValues v;
    if (e.eventId == 2) {
        v.trap = connectivityLost;
        v.adapterStatus = 4;
        _logger.info("NIC Connectivity Lost trap...");
    } else if (e.eventId == 3) {
        v.trap = connectivityRestored;
        v.adapterStatus = 2;
        _logger.info("NIC Connectivity Restored trap...");
    }
    TrapValues values;
    if (v.trap == 0) {
        _logger.error("sending indication without trap");
    } else {
        v.portIndex = e.portIndex;
        if (e.hasPort) {
            physloc_t location;
            e.adapter.getPhysLoc(location);
            v.slot = location.byte[2];
            uint16_t portNumber = 0;
            e.port.getPortNumber(portNumber);
            v.portNumber = portNumber;
            pcidev_t pci{};
            e.port.getPortPciInfo(pci);
            v.pciBus = pci.bus;
            v.pciDevice = pci.device;
            if (e.adapter.getModel(v.boardName) != 0) {
                _logger.info("MRA function call 'getModel' returned as not success.");
                v.boardName.clear();
            }
        }
        v.hostName = VRKUtil::getHostName();
        v.serverSystemId = VRKUtil::getServerSystemId(_logger);
        v.address = _firstEndpointAddress(context);
        values = trapValues(v);
    }
    values.addTo(instance, 10);

    if (!values.empty()) passTrapToManagementProcessor(_logger, v.trap, values.bindings(_logger));
    _logger.info(" mp_event_gen return value = %d", indication.mp_event_gen());
    deliverIndication(_logger, context, _nameSpace, instance);
}

}  // namespace VRK
