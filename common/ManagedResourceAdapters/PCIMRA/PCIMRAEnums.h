// Codes the PCI data adapters publish.
#pragma once

// CIM_PCIController capability codes.
enum PCICtrlCapabilityEnum {
    PCI_CAP_UNKNOWN = 0,
    PCI_CAP_OTHER = 1,
    PCI_CAP_66MHZ = 2,
    PCI_CAP_USER_DEFINABLE_FEATURES = 3,
    PCI_CAP_FAST_BACK_TO_BACK = 4,
    PCI_CAP_PCIX = 5,
    PCI_CAP_POWER_MANAGEMENT = 6,
    PCI_CAP_MSI = 7,
    PCI_CAP_PARITY_ERROR_RECOVERY = 8,
    PCI_CAP_AGP = 9,
    PCI_CAP_VPD = 10,
    PCI_CAP_SLOT_ID = 11,
    PCI_CAP_HOT_SWAP = 12,
    PCI_CAP_PCIE = 13,
    PCI_CAP_PCIE_GEN2 = 14,
    PCI_CAP_PCIE_GEN3 = 15,
};

// CIM_PhysicalConnector connector types of PCI slots.
enum PCIConnectorTypeEnum {
    PCI_CONNECTOR_OTHER = 1,  // also every PCI Express kind and an unknown slot type
    PCI_CONNECTOR_PCI = 43,
    PCI_CONNECTOR_PCI_66MHZ = 80,
    PCI_CONNECTOR_PCIX = 98,
};
