// libFuzzer target: a client's bytes, cut into pieces at the places the
// input names, through the broker's request reader.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "KelvoArrayBrokerRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t piece = 1 + data[0] % 64;  // the first byte sets the piece size
    kelvoarray::BrokerRequestReader reader;
    std::vector<kelvoarray::BrokerRequest> requests;
    for (std::size_t at = 1; at < size; at += piece) {
        const std::size_t n = at + piece <= size ? piece : size - at;
        reader.feed(data + at, n, requests);
    }
    return 0;
}
