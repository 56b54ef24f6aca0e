#include "KelvoArrayBrokerRequests.h"

#include <algorithm>
#include <cstring>

#include "KelvoArrayEventBroker.h"

namespace kelvoarray {

namespace {

BrokerRequest classify(const std::string& body) {
    // "pending" and "shutdown" with their terminating zero, nothing more.
    if (body.size() == 8 && std::memcmp(body.data(), "pending", 8) == 0) return BrokerRequest::Pending;
    if (body.size() == 9 && std::memcmp(body.data(), "shutdown", 9) == 0) return BrokerRequest::Shutdown;
    return BrokerRequest::Other;
}

}  // namespace

void BrokerRequestReader::feed(const std::uint8_t* data, std::size_t n,
                               std::vector<BrokerRequest>& completed) {
    std::size_t at = 0;
    while (at < n) {
        if (_have < sizeof _header && _length == 0 && !_discarding) {
            _header[_have++] = data[at++];
            if (_have < sizeof _header) continue;
            const std::uint32_t length = static_cast<std::uint32_t>(_header[0]) << 24 |
                                         static_cast<std::uint32_t>(_header[1]) << 16 |
                                         static_cast<std::uint32_t>(_header[2]) << 8 | _header[3];
            _have = 0;
            _body.clear();
            if (length == 0) {
                completed.push_back(BrokerRequest::Other);
                continue;
            }
            _length = length;
            _discarding = length > kBrokerRequestMax;
            continue;
        }
        const std::size_t take = std::min<std::size_t>(_length, n - at);
        if (!_discarding) _body.append(reinterpret_cast<const char*>(data + at), take);
        at += take;
        _length -= static_cast<std::uint32_t>(take);
        if (_length > 0) continue;
        if (_discarding)
            _discarding = false;  // a request too long to answer
        else
            completed.push_back(classify(_body));
        _body.clear();
    }
}

}  // namespace kelvoarray
