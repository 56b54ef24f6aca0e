// The request reader: requests split anywhere, long ones thrown away.
#include <gtest/gtest.h>

#include "KelvoArrayBrokerRequests.h"

namespace {

using kelvoarray::BrokerRequest;
using Bytes = std::vector<std::uint8_t>;

Bytes request(const std::string& text, bool terminated = true) {
    const std::size_t n = text.size() + (terminated ? 1 : 0);
    Bytes b;
    for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<std::uint8_t>(n >> shift));
    for (char c : text) b.push_back(static_cast<std::uint8_t>(c));
    if (terminated) b.push_back(0);
    return b;
}

TEST(KelvoArrayBrokerRequests, RequestsArriveInAnyPieces) {
    Bytes stream;
    for (const Bytes& r : {request("pending"), request("shutdown"), request("pending", false),
                           request("pendingx"), request(std::string(5000, 'p')), request("pending")})
        stream.insert(stream.end(), r.begin(), r.end());
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, stream.size()}) {
        kelvoarray::BrokerRequestReader reader;
        std::vector<BrokerRequest> got;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            reader.feed(stream.data() + at, std::min(piece, stream.size() - at), got);
        }
        EXPECT_FALSE(reader.midRequest());
        EXPECT_EQ(got, (std::vector<BrokerRequest>{BrokerRequest::Pending, BrokerRequest::Shutdown,
                                                   BrokerRequest::Other, BrokerRequest::Other,
                                                   BrokerRequest::Pending}))
            << "pieces of " << piece;
    }
    kelvoarray::BrokerRequestReader reader;
    std::vector<BrokerRequest> got;
    const Bytes two = {0, 0};
    reader.feed(two.data(), two.size(), got);
    EXPECT_TRUE(reader.midRequest());
    EXPECT_TRUE(got.empty());
}

}  // namespace
