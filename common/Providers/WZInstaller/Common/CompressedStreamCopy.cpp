#include "CompressedStreamCopy.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Common {
namespace {

constexpr std::uint32_t compressPiece = 65536;
constexpr std::uint32_t uncompressArea = 32u * 1024 * 1024;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Area = std::unique_ptr<unsigned char, FreeDeleter>;

Area zeroedArea(std::size_t size) {
    Area area(static_cast<unsigned char*>(std::calloc(size, 1)));
    if (!area) throw std::bad_alloc();
    return area;
}

}  // namespace

bool compressStream(const SharedPtr<InputStream>& input, const SharedPtr<OutputStream>& output) {
    Area area = zeroedArea(compressPiece);
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) return false;

    bool failed = false;
    ByteString content;
    (input.get()->*input->readAllEntry)(content);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = content.size();
    auto offerArea = [&] {
        stream.next_out = area.get();
        stream.avail_out = compressPiece;
    };
    auto writeProduced = [&] {
        const std::uint32_t produced = compressPiece - stream.avail_out;
        if (produced) {
            output->write(area.get(), produced);
            std::memset(area.get(), 0, produced);
        }
        offerArea();
    };
    offerArea();
    while (!failed && stream.avail_in > 0) {
        if (deflate(&stream, Z_NO_FLUSH) != Z_OK)
            failed = true;
        else
            writeProduced();
    }
    while (!failed) {
        const int rc = deflate(&stream, Z_FINISH);
        writeProduced();
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK) failed = true;
    }
    if (deflateEnd(&stream) != Z_OK) failed = true;
    return !failed;
}

bool uncompressStream(const SharedPtr<InputStream>& input, const SharedPtr<OutputStream>& output) {
    Area area = zeroedArea(uncompressArea);
    ByteString content;
    (input.get()->*input->readAllEntry)(content);
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = content.size();
    stream.next_out = area.get();
    stream.avail_out = uncompressArea;
    if (inflateInit(&stream) != Z_OK) return false;
    bool failed = inflate(&stream, Z_FINISH) != Z_STREAM_END;
    if (!failed) {
        const std::uint32_t produced = static_cast<std::uint32_t>(stream.total_out);
        output->write(area.get(), produced);
    }
    if (inflateEnd(&stream) != Z_OK) failed = true;
    return !failed;
}

}  // namespace Common
