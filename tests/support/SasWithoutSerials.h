// The standard server's SAS adapters with drives, boxes and adapters that
// report no serial number, in the working copy whose root is in force:
//   - adapter 0 reports only blanks, adapter 1 an empty serial;
//   - adapter 0's direct drive in bay 1 (drive 1) reports none, its box's
//     drive in bay 3 (drive 8) only blanks, adapter 1's disk (drive 1) none;
//   - adapter 0's box reports none, and adapter 1 gains an expander on its
//     phy 5 with a box of four empty bays that reports none either.
#pragma once

#include <map>
#include <string>

#include "SimState.h"

namespace vrktest {

inline void sasWithoutSerials() {
    const std::map<std::string, std::string> serials = {{"5021EF700A1B2C01", ""},
                                                        {"5021EF700A1B2C07", "        "},
                                                        {"5021EF700A1B2C08", ""},
                                                        {"5021EF7C2D3E503E", ""}};
    vrksim::update("sas", [&](vrksim::json& doc) {
        vrksim::json& adapters = doc["adapters"];
        adapters[0]["serialNumber"] = "          ";
        adapters[1]["serialNumber"] = "";
        for (vrksim::json& adapter : adapters)
            for (vrksim::json& device : adapter["devices"]) {
                auto serial = serials.find(device.value("sasAddress", ""));
                if (serial != serials.end()) device["serialNumber"] = serial->second;
            }
        adapters[1]["phys"][5]["attached"] = "5021EF7C2D3E7000";
        adapters[1]["devices"].push_back(
            {{"kind", "expander"},
             {"sasAddress", "5021EF7C2D3E7000"},
             {"vendor", "QZX"},
             {"product", "SAS Expander Mk2"},
             {"revision", "0210"},
             {"phys",
              vrksim::json::array({{{"phy", 12}, {"attached", "5021EF7C2D3E703E"}, {"virtual", true}}})}});
        adapters[1]["devices"].push_back({{"kind", "enclosure"},
                                          {"sasAddress", "5021EF7C2D3E703E"},
                                          {"expander", "5021EF7C2D3E7000"},
                                          {"vendor", "QZX"},
                                          {"product", "SAS Bay Mk2"},
                                          {"revision", "0125"},
                                          {"bays", 4},
                                          {"slots", vrksim::json::array()},
                                          {"power", vrksim::json::array({1})},
                                          {"cooling", vrksim::json::array({1})},
                                          {"temperature", vrksim::json::array({1})}});
        return true;
    });
}

}  // namespace vrktest
