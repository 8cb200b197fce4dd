// labels: unit
#include "platform/HLSharedMemory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace hl;

namespace {

// A block name of this test process alone, removed again afterwards.
class ScopedBlockName {
public:
    explicit ScopedBlockName(const std::string& topic) : fName("HLTest_" + std::to_string(::getpid()) + "_" + topic) {
        ::shm_unlink(("/" + fName).c_str());
    }
    ~ScopedBlockName() { ::shm_unlink(("/" + fName).c_str()); }
    const std::string& Name() const { return fName; }
    std::string Path() const { return "/" + fName; }

private:
    std::string fName;
};

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

} // namespace

TEST(HLSharedMemory, BlockNamesUseAStrictCharacterSet) {
    struct Row {
        std::string name;
        bool valid;
    } rows[] = {
        {"HLMMFNotify", true},
        {"HLMMFCommand", true},
        {"a.b-c_d", true},
        {std::string(200, 'x'), true},
        {"", false},
        {".hidden", false},
        {"a/b", false},
        {"/HLMMFNotify", false},
        {"a b", false},
        {"a\nb", false},
        {"..", false},
        {std::string(201, 'x'), false},
        {"Global\\x", false},
        {"bl\xC3\xB6"
         "ck",
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(HLIsValidSharedMemoryName(r.name), r.valid);
    }
}

TEST(HLSharedMemory, PosixBlockIsWrittenAndReadAndReadableByEveryone) {
    ScopedBlockName name("rw");
    THLPosixSharedMemory memory;
    std::vector<std::uint8_t> seen(64, 0xEE);
    EXPECT_FALSE(memory.Read(name.Name(), seen.data(), seen.size())) << "a reader never creates a block";
    struct stat info {};
    EXPECT_NE(::stat(("/dev/shm" + name.Path()).c_str(), &info), 0);

    auto block = memory.Create(name.Name(), 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Size(), 64u);
    ASSERT_TRUE(memory.Read(name.Name(), seen.data(), seen.size()));
    EXPECT_EQ(seen, std::vector<std::uint8_t>(64, 0)) << "a new block starts all zero";

    const std::vector<std::uint8_t> bytes = Pattern(64, 3);
    EXPECT_TRUE(block->Write(0, bytes.data(), bytes.size()));
    EXPECT_FALSE(block->Write(60, bytes.data(), 5)) << "past the end";
    EXPECT_FALSE(block->Write(65, bytes.data(), 0));
    ASSERT_TRUE(memory.Read(name.Name(), seen.data(), seen.size()));
    EXPECT_EQ(seen, bytes);
    std::vector<std::uint8_t> tooMuch(65);
    EXPECT_FALSE(memory.Read(name.Name(), tooMuch.data(), tooMuch.size())) << "more than the block holds";

    int fd = ::shm_open(name.Path().c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fstat(fd, &info), 0);
    ::close(fd);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(info.st_size, 64);

    EXPECT_TRUE(memory.Remove(name.Name()));
    EXPECT_FALSE(memory.Read(name.Name(), seen.data(), seen.size()));
    EXPECT_TRUE(block->Write(0, bytes.data(), bytes.size())) << "the writer keeps its removed block";
    EXPECT_FALSE(memory.Remove(name.Name()));
}

TEST(HLSharedMemory, PosixReaderRefusesBlocksOthersMayWrite) {
    ScopedBlockName name("foreign");
    const mode_t old = ::umask(0);
    int fd = ::shm_open(name.Path().c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    ::umask(old);
    ASSERT_GE(fd, 0);
    const std::vector<std::uint8_t> planted = Pattern(32, 9);
    ASSERT_EQ(::write(fd, planted.data(), planted.size()), 32);
    ::close(fd);

    THLPosixSharedMemory memory;
    std::vector<std::uint8_t> seen(32, 0xEE);
    EXPECT_FALSE(memory.Read(name.Name(), seen.data(), seen.size()));
    EXPECT_EQ(seen, std::vector<std::uint8_t>(32, 0xEE)) << "untouched on failure";

    // The writer takes the block over: its mode is set back, its size is the writer's.
    auto block = memory.Create(name.Name(), 16);
    ASSERT_NE(block, nullptr);
    seen.assign(16, 0);
    ASSERT_TRUE(memory.Read(name.Name(), seen.data(), seen.size()));
    EXPECT_EQ(seen, std::vector<std::uint8_t>(planted.begin(), planted.begin() + 16));
}

TEST(HLSharedMemory, PosixCreateRefusesBadArguments) {
    THLPosixSharedMemory memory;
    EXPECT_EQ(memory.Create("", 16), nullptr);
    EXPECT_EQ(memory.Create("a/b", 16), nullptr);
    ScopedBlockName name("zero");
    EXPECT_EQ(memory.Create(name.Name(), 0), nullptr);
    char byte = 0;
    EXPECT_FALSE(memory.Read("a/b", &byte, 1));
    EXPECT_FALSE(memory.Remove("a/b"));
}

TEST(HLSharedMemory, WriterKeepsTheBlockRetriesAndClears) {
    struct Row {
        const char* topic;
        bool createFails, writeFails, clear;
        bool written;
    } rows[] = {
        {"plain", false, false, false, true},
        {"cleared", false, false, true, true},
        {"create fails", true, false, false, false},
        {"write fails", false, true, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        THLFakeSharedMemory fake;
        THLScopedSharedMemory scope(fake);
        THLSharedBlockWriter writer("Block", 8);
        fake.FCreateFails = r.createFails;
        fake.FWriteFails = r.writeFails;
        const std::vector<std::uint8_t> bytes = Pattern(8, 1);
        EXPECT_EQ(writer.Write(bytes.data(), bytes.size()), r.written);
        EXPECT_FALSE(writer.Write(bytes.data(), 7)) << "only whole records";
        EXPECT_EQ(writer.IsOpen(), !r.createFails);

        fake.FCreateFails = fake.FWriteFails = false;
        EXPECT_TRUE(writer.Write(bytes.data(), bytes.size())) << "tried again on the next write";
        EXPECT_TRUE(writer.Write(bytes.data(), bytes.size()));
        const int creates = static_cast<int>(std::count(fake.FCalls.begin(), fake.FCalls.end(), "create Block"));
        EXPECT_EQ(creates, r.createFails ? 2 : 1) << "the block is kept between writes";

        auto content = fake.Find("Block");
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->Bytes, bytes);
        writer.Close(r.clear);
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_EQ(fake.Find("Block"), nullptr) << "the name is removed";
        EXPECT_EQ(content->Bytes, r.clear ? std::vector<std::uint8_t>(8, 0) : bytes);
        writer.Close(r.clear); // closing twice does nothing
        EXPECT_EQ(fake.FCalls.back(), "remove Block");
    }
}

TEST(HLSharedMemory, FakeReaderRefusesWhatThePosixReaderRefuses) {
    THLFakeSharedMemory fake;
    std::uint8_t seen[4] = {9, 9, 9, 9};
    EXPECT_FALSE(fake.Read("x", seen, 4));
    fake.Put("x", {1, 2, 3}, false);
    EXPECT_FALSE(fake.Read("x", seen, 4)) << "too small";
    fake.Put("x", {1, 2, 3, 4}, true);
    EXPECT_FALSE(fake.Read("x", seen, 4)) << "others may write it";
    EXPECT_EQ(seen[0], 9);
    auto block = fake.Create("x", 4);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(fake.Read("x", seen, 4));
    EXPECT_EQ(std::vector<std::uint8_t>(seen, seen + 4), std::vector<std::uint8_t>(4, 0))
        << "a stranger's block replaced";
}
