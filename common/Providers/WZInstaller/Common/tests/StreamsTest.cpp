#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ByteString.h"
#include "CompressedStreamCopy.h"
#include "InputStreams.h"
#include "OutputStreams.h"
#include "ReadFile.h"
#include "SharedPtr.h"
#include "TestBytes.h"

using Common::ByteString;
using Common::InputStream;
using Common::OutputStream;
using Common::SharedPtr;

using wztest::bytesOf;
using wztest::fileContent;

namespace {

std::string tempFile(const std::string& content) {
    char pattern[] = "/tmp/vrk-stream-XXXXXX";
    const int fd = ::mkstemp(pattern);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(static_cast<ssize_t>(content.size()), ::write(fd, content.data(), content.size()));
    ::close(fd);
    return pattern;
}

// A buffer writer whose chunks a test can count.
class InspectedBufferWriter : public Common::OutputStreamToBuffer {
public:
    explicit InspectedBufferWriter(std::uint32_t chunkSize) : OutputStreamToBuffer(chunkSize) {}
    std::uint32_t chunks() const { return _chunks.size(); }
    std::uint32_t fill() const { return _fill; }
    std::uint32_t chunkSize() const { return _chunkSize; }
};

// Reads what it writes: the two buffer streams share one data buffer.
class Loopback : public Common::InputStreamFromBuffer, public Common::OutputStreamToBuffer {
public:
    Loopback() : InputStreamFromBuffer(ByteString()), OutputStreamToBuffer(4) {}
    bool isOpen() override { return true; }
};

}  // namespace

TEST(InputStreamFromBuffer, ReadLine) {
    struct Case {
        std::string content, line, rest;
    };
    const Case cases[] = {
        {"ab\r\ncd", "ab\r", "cd"},
        {"ab\n\rcd", "ab", "cd"},
        {"ab\ncd\nef", "ab", "cd\nef"},
        {"abcd", "abcd", ""},
    };
    for (const Case& c : cases) {
        SharedPtr<InputStream> in(new Common::InputStreamFromBuffer(ByteString(c.content.c_str())));
        ByteString line, rest;
        in->readLine(line);
        EXPECT_EQ(c.line, bytesOf(line)) << c.content;
        in->readAll(rest);
        EXPECT_EQ(c.rest, bytesOf(rest)) << c.content;
        EXPECT_TRUE(in->atEnd());
        ByteString untouched("keep");
        in->readLine(untouched);
        EXPECT_EQ("keep", bytesOf(untouched));
    }
    SharedPtr<InputStream> in(new Common::InputStreamFromBuffer(ByteString("\0b", 2)));
    ByteString byte("x");
    in->readByte(byte);
    EXPECT_TRUE(byte.isEmpty());  // a NUL byte reads as the empty string
    in->readByte(byte);
    EXPECT_EQ("b", bytesOf(byte));
    EXPECT_TRUE(in->atEnd());
}

TEST(InputStreamFromFile, ReadsLinesBytesAndAll) {
    const std::string path = tempFile("ab\r\ncd");
    {
        SharedPtr<InputStream> in(new Common::InputStreamFromFile(path.c_str()));
        ASSERT_TRUE(in->isOpen());
        ByteString line;
        in->readLine(line);
        EXPECT_EQ("ab", bytesOf(line));
        in->readLine(line);
        EXPECT_EQ("cd", bytesOf(line));
        EXPECT_TRUE(in->atEnd());
    }
    {
        SharedPtr<InputStream> in(new Common::InputStreamFromFile(path.c_str()));
        ByteString byte, rest;
        for (int i = 0; i < 6; ++i) in->readByte(byte);
        EXPECT_EQ("d", bytesOf(byte));  // the last byte
        EXPECT_FALSE(in->atEnd());
        in->readByte(byte);
        EXPECT_TRUE(byte.isEmpty());
        EXPECT_TRUE(in->atEnd());
    }
    ::unlink(path.c_str());

    const std::string binary = tempFile(std::string("x\0y\0z", 5));
    SharedPtr<InputStream> in(new Common::InputStreamFromFile(binary.c_str()));
    ByteString first, rest;
    in->readByte(first);
    in->readAll(rest);
    EXPECT_EQ(std::string("\0y\0z", 4), bytesOf(rest));
    EXPECT_TRUE(in->atEnd());
    ::unlink(binary.c_str());

    SharedPtr<InputStream> missing(new Common::InputStreamFromFile("/nonexistent/file"));
    EXPECT_FALSE(missing->isOpen());
    EXPECT_TRUE(missing->atEnd());
}

// Whole-stream readers go through a stream's read-all entry, which starts
// out bound to that stream's own readAll.
TEST(InputStream, CopiesReadThroughTheReadAllEntry) {
    auto roundTrip = [](const SharedPtr<InputStream>& in) {
        auto* packed = new Common::OutputStreamToBuffer(0);
        const SharedPtr<OutputStream> packedOut(packed);
        EXPECT_TRUE(Common::compressStream(in, packedOut));
        auto* unpacked = new Common::OutputStreamToBuffer(0);
        const SharedPtr<OutputStream> unpackedOut(unpacked);
        EXPECT_TRUE(Common::uncompressStream(
            SharedPtr<InputStream>(new Common::InputStreamFromBuffer(packed->content())), unpackedOut));
        return bytesOf(unpacked->content());
    };
    const std::string text("first\nsec\0ond", 13);
    const std::string path = tempFile(text);
    EXPECT_EQ(text, roundTrip(SharedPtr<InputStream>(new Common::InputStreamFromFile(path.c_str()))));
    ::unlink(path.c_str());
    SharedPtr<InputStream> lineOnly(new Common::InputStreamFromBuffer(ByteString(text.data(), 13)));
    lineOnly->readAllEntry = &InputStream::readLine;
    EXPECT_EQ("first", roundTrip(lineOnly));
}

TEST(OutputStreamToBuffer, ChunksAndContent) {
    InspectedBufferWriter* writer = new InspectedBufferWriter(0);
    SharedPtr<OutputStream> hold(writer);
    EXPECT_EQ(8192u, writer->chunkSize());
    const std::string data(8192, 'q');
    writer->write(data.data(), 8192);
    EXPECT_EQ(2u, writer->chunks());  // one full, one empty
    EXPECT_EQ(0u, writer->fill());
    writer->flush();
    EXPECT_EQ(0u, writer->chunks());
    EXPECT_EQ(data, bytesOf(writer->bytes));

    InspectedBufferWriter* small = new InspectedBufferWriter(3);
    SharedPtr<OutputStream> holdSmall(small);
    Common::writeText(*small, "abcd");
    EXPECT_EQ("abcd", bytesOf(small->content()));
    Common::writeText(Common::writeText(*small, "ef"), "ghi");
    EXPECT_EQ("abcdefghi", bytesOf(small->content()));

    Loopback* loop = new Loopback;
    SharedPtr<InputStream> holdLoop(loop);
    Common::writeText(*loop, "one\ntwo");
    ByteString line;
    loop->readLine(line);
    EXPECT_EQ("one", bytesOf(line));
    loop->readAll(line);
    EXPECT_EQ("two", bytesOf(line));
}

TEST(OutputStreamToFile, TruncatesOrAppends) {
    const std::string path = tempFile("old");
    {
        SharedPtr<OutputStream> out(new Common::OutputStreamToFile(path.c_str(), true));
        Common::writeText(*out, "+1");
        EXPECT_EQ("old+1", fileContent(path));  // flushed at once
    }
    {
        SharedPtr<OutputStream> out(new Common::OutputStreamToFile(path.c_str(), false));
        EXPECT_EQ("", fileContent(path));
        out->write("a\0b", 3);
    }
    EXPECT_EQ(std::string("a\0b", 3), fileContent(path));
    ::unlink(path.c_str());

    SharedPtr<OutputStream> nowhere(new Common::OutputStreamToFile("/nonexistent/dir/f", false));
    EXPECT_FALSE(nowhere->isOpen());
    Common::writeText(*nowhere, "dropped");
}

TEST(OutputStreamToConsole, PrintsPercentSignsUnchanged) {
    SharedPtr<OutputStream> console(new Common::OutputStreamToConsole);
    ::testing::internal::CaptureStdout();
    Common::writeText(*console, "100% %s %d %n\n");
    console->write("cut\0here", 8);
    std::fflush(stdout);
    EXPECT_EQ("100% %s %d %n\ncut", ::testing::internal::GetCapturedStdout());

    SharedPtr<OutputStream> log(new Common::OutputStreamToLog);
    EXPECT_TRUE(log->isOpen());
    Common::writeText(*log, "gone");
}

TEST(ReadFile, WholeFileOrFalse) {
    const std::string path = tempFile(std::string("a\0b\n", 4));
    ByteString out("before");
    EXPECT_TRUE(Common::readFile(ByteString(path.c_str()), out));
    EXPECT_EQ(std::string("a\0b\n", 4), bytesOf(out));
    ::unlink(path.c_str());
    out = "before";
    EXPECT_FALSE(Common::readFile(ByteString(path.c_str()), out));
    EXPECT_EQ("before", bytesOf(out));
}
