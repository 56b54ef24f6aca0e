#include "IndicationTestBroker.h"

#include <cstring>

#include "CmpiData.h"
#include "CmpiObjectPath.h"
#include "CmpiStatus.h"
#include "VRKUtil.h"
#include "vrkcmpi/VrkCmpi.h"

struct IndicationTestBroker::State {
    CMPIBrokerFT bft;
    std::unique_ptr<VRK::cmpi::Broker> broker;
    VRK::cmpi::Arena arena;
    std::unique_ptr<VRK::cmpi::ArenaScope> scope;

    std::vector<ScriptedEndpoint> endpoints;
    CMPIrc endCode = CMPI_RC_OK;
    std::string endMessage;
    CMPIrc callCode = CMPI_RC_OK;
    std::string callMessage;

    int upCalls = 0;
    std::string lastNameSpace;
    std::string lastClassName;
    bool lastAllProperties = false;
};

namespace {

CMPIEnumeration* enumerateInstances(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath* op,
                                    const char** properties, CMPIStatus* rc) {
    auto* s = static_cast<IndicationTestBroker::State*>(VRK::cmpi::Broker::hostHandle(mb));
    ++s->upCalls;
    CmpiCpp::CmpiObjectPath asked(op);
    s->lastNameSpace = asked.getNameSpace().str();
    s->lastClassName = asked.getClassName().str();
    s->lastAllProperties = properties == nullptr;
    if (s->callCode != CMPI_RC_OK) {
        if (rc) *rc = VRK::cmpi::makeStatus(s->callCode, s->callMessage);
        return nullptr;
    }

    CmpiCpp::CmpiBroker broker(mb);
    std::vector<CmpiCpp::CmpiInstance> made;
    std::vector<CMPIData> items;
    for (const ScriptedEndpoint& e : s->endpoints) {
        CmpiCpp::CmpiInstance endpoint = CmpiCpp::makeCmpiInstance(
            broker, CmpiCpp::makeCmpiObjectPath(broker, "root/qzx", "QZ_IPProtocolEndpoint"));
        endpoint.addProperty("ProtocolIFType", e.protocolIFType);
        if (!e.ipv4Address.empty() || e.protocolIFType == 4096)
            endpoint.addProperty("IPv4Address", e.ipv4Address);
        if (!e.ipv6Address.empty() || e.protocolIFType == 4097)
            endpoint.addProperty("IPv6Address", e.ipv6Address);
        CMPIData item;
        std::memset(&item, 0, sizeof item);
        item.type = CMPI_instance;
        item.state = CMPI_goodValue;
        item.value.inst = const_cast<CMPIInstance*>(endpoint.toCMPI());
        items.push_back(item);
        made.push_back(endpoint);
    }
    if (rc) *rc = VRK::cmpi::makeStatus(CMPI_RC_OK);
    return VRK::cmpi::newEnumeration(items, s->endCode, s->endMessage);
}

std::string typeName(const CmpiCpp::CmpiData& d) {
    std::string name;
    switch (d.getType()) {
        case CMPI_string:
            name = "string";
            break;
        case CMPI_uint16:
            name = "uint16";
            break;
        case CMPI_uint32:
            name = "uint32";
            break;
        case CMPI_dateTime:
            name = "datetime";
            break;
        default:
            name = "type" + std::to_string(d.getType());
            break;
    }
    return d.isArray() ? name + "[]" : name;
}

}  // namespace

IndicationTestBroker::IndicationTestBroker() : _state(new State) {
    std::memset(&_state->bft, 0, sizeof _state->bft);
    _state->bft.brokerVersion = CMPIVersion200;
    _state->bft.brokerName = "indication test broker";
    _state->bft.enumerateInstances = enumerateInstances;
    _state->broker.reset(new VRK::cmpi::Broker(&_state->bft, _state.get()));
    _state->scope.reset(new VRK::cmpi::ArenaScope(_state->arena));
    VRK::VRKUtil::setBroker(CmpiCpp::CmpiBroker(_state->broker->get()));
}

IndicationTestBroker::~IndicationTestBroker() { _state->scope.reset(); }

void IndicationTestBroker::script(std::vector<ScriptedEndpoint> endpoints, CMPIrc endCode,
                                  const std::string& endMessage) {
    _state->endpoints = std::move(endpoints);
    _state->endCode = endCode;
    _state->endMessage = endMessage;
    _state->callCode = CMPI_RC_OK;
}

void IndicationTestBroker::failUpCall(CMPIrc code, const std::string& message) {
    _state->callCode = code;
    _state->callMessage = message;
}

int IndicationTestBroker::upCalls() const { return _state->upCalls; }
std::string IndicationTestBroker::lastNameSpace() const { return _state->lastNameSpace; }
std::string IndicationTestBroker::lastClassName() const { return _state->lastClassName; }
bool IndicationTestBroker::lastAskedForAllProperties() const { return _state->lastAllProperties; }

CmpiCpp::CmpiBroker IndicationTestBroker::broker() const {
    return CmpiCpp::CmpiBroker(_state->broker->get());
}

std::vector<std::string> describeProperties(const CmpiCpp::CmpiInstance& instance) {
    std::vector<std::string> out;
    for (unsigned int i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        CmpiCpp::CmpiData value = instance.getPropertyAt(i, &name);
        out.push_back(name.str() + " " + typeName(value) + " " + value.str());
    }
    return out;
}
