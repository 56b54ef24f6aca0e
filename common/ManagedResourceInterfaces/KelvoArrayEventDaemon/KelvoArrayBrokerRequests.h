// The requests a broker client sends, read a piece at a time as they arrive:
// a big-endian length L (at most 4096), then L bytes of zero-terminated text.
// A longer request is read and thrown away.  Internal to the broker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvoarray {

enum class BrokerRequest { Pending, Shutdown, Other };

class BrokerRequestReader {
public:
    // Takes `n` received bytes; appends every request they complete.
    void feed(const std::uint8_t* data, std::size_t n, std::vector<BrokerRequest>& completed);
    // A request has been begun and not finished.
    bool midRequest() const { return _have > 0 || _length > 0 || _discarding; }

private:
    std::uint8_t _header[4] = {};
    std::size_t _have = 0;      // header bytes received
    std::uint32_t _length = 0;  // the body still to come
    bool _discarding = false;   // a body beyond the limit
    std::string _body;
};

}  // namespace kelvoarray
