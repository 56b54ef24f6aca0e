// The compressed stream copy against python3's zlib, in both directions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "CompressedStreamCopy.h"
#include "RunProgram.h"
#include "TestBytes.h"

using Common::ByteString;
using Common::InputStream;
using Common::OutputStream;
using Common::SharedPtr;

using wztest::bytesOf;

namespace {

class CompressedStreamCopy : public ::testing::Test {
protected:
    void SetUp() override {
        if (!vrktest::haveProgram("python3")) GTEST_SKIP() << "python3 is not installed";
        char pattern[] = "/tmp/vrk-zlib-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override {
        for (const char* f : {"/in", "/out"}) ::unlink((dir + f).c_str());
        ::rmdir(dir.c_str());
    }

    void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(dir + name, std::ios::binary) << content;
    }
    std::string readFile(const std::string& name) {
        std::ifstream in(dir + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // python3 turns /in into /out with one zlib call.
    void python(const std::string& call) {
        const vrktest::ProgramResult r = vrktest::runProgram(
            {"python3", "-c",
             "import sys, zlib; d = open(sys.argv[1] + '/in', 'rb').read(); open(sys.argv[1] + '/out', 'wb').write(zlib." +
                 call + "(d))",
             dir});
        ASSERT_EQ(0, r.status) << call;
    }

    struct Result {
        bool ok;
        std::string written;
        std::uint32_t writes;
    };
    // Counts the writes the copy makes.
    class CountingWriter : public Common::OutputStreamToBuffer {
    public:
        CountingWriter() : OutputStreamToBuffer(0) {}
        void write(const void* data, const std::uint32_t& length) override {
            ++writes;
            largest = std::max(largest, length);
            OutputStreamToBuffer::write(data, length);
        }
        std::uint32_t writes = 0;
        std::uint32_t largest = 0;
    };
    Result copy(bool compress, const std::string& input, std::uint32_t* largestWrite = nullptr) {
        SharedPtr<InputStream> in(new Common::InputStreamFromBuffer(ByteString(input.data(), input.size())));
        CountingWriter* writer = new CountingWriter;
        SharedPtr<OutputStream> out(writer);
        const bool ok = compress ? Common::compressStream(in, out) : Common::uncompressStream(in, out);
        if (largestWrite) *largestWrite = writer->largest;
        return Result{ok, bytesOf(writer->content()), writer->writes};
    }

    std::string dir;
};

std::string sampleData(std::size_t size) {
    std::mt19937 random(7);
    std::string s;
    s.reserve(size);
    while (s.size() < size) {
        // Text-like: compressible, but not trivially.
        s += "record " + std::to_string(random() % 100000) + " value " + std::to_string(random()) + "\n";
        if (random() % 4 == 0) s += std::string(1 + random() % 50, static_cast<char>(random()));
    }
    s.resize(size);
    return s;
}

}  // namespace

TEST_F(CompressedStreamCopy, RoundTripsWithPython) {
    for (const std::size_t size :
         {std::size_t(0), std::size_t(1), std::size_t(70000), std::size_t(3000000)}) {
        SCOPED_TRACE(size);
        const std::string data = sampleData(size);
        std::uint32_t largest = 0;
        const Result ours = copy(true, data, &largest);
        ASSERT_TRUE(ours.ok);
        EXPECT_LE(largest, 65536u);
        writeFile("/in", ours.written);
        python("decompress");
        EXPECT_TRUE(readFile("/out") == data);

        writeFile("/in", data);
        python("compress");
        const Result back = copy(false, readFile("/out"));
        ASSERT_TRUE(back.ok);
        EXPECT_EQ(1u, back.writes);
        EXPECT_TRUE(back.written == data);
    }
}

TEST_F(CompressedStreamCopy, UncompressRefusesWithoutWriting) {
    // 32 MiB inflate in one call; a byte more does not.
    const std::string fits(32u * 1024 * 1024, 'z');
    writeFile("/in", fits);
    python("compress");
    const std::string fitsStream = readFile("/out");
    EXPECT_TRUE(copy(false, fitsStream).ok);

    writeFile("/in", fits + "z");
    python("compress");
    const Result tooBig = copy(false, readFile("/out"));
    EXPECT_FALSE(tooBig.ok);
    EXPECT_EQ(0u, tooBig.writes);

    const Result truncated = copy(false, fitsStream.substr(0, fitsStream.size() - 3));
    EXPECT_FALSE(truncated.ok);
    EXPECT_EQ(0u, truncated.writes);

    const Result garbage = copy(false, "not a zlib stream");
    EXPECT_FALSE(garbage.ok);
    EXPECT_EQ(0u, garbage.writes);
}
