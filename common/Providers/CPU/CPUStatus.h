// The status properties every processor class publishes for its processor:
// OperationalStatus, HealthState and StatusDescriptions.
#pragma once

#include <cstdint>

#include "CPUMRADataObject.h"
#include "CmpiCpp.h"
#include "OperationalStatus.h"

namespace VRK {
namespace cpu {

// HealthState of a processor in this status: 5 OK, 15 stopped, 20
// predicted failure, 25 error, else 0.
uint16_t healthState(operationalStatus status);

// OperationalStatus {S} and HealthState when the record has a status S,
// then StatusDescriptions {text of S} (S = 0 without one), in this order.
void addStatusProperties(CmpiCpp::CmpiInstance& instance, const CPUMRADataObject& record);

// The record's status, or Unknown when it has none.
operationalStatus statusOf(const CPUMRADataObject& record);

// The physical-location text of the record's location.
std::string locationText(const CPUMRADataObject& record);

// Characteristics: {3, 2} for a 64-bit capable processor, else {3}.
CmpiCpp::CmpiArray characteristics(bool capable64);

}  // namespace cpu
}  // namespace VRK
