#pragma once
// Named blocks of shared memory through which a service and the programs of other local users exchange small
// fixed-size records. A block is created by its one writer, readable by every local user and writable by the
// writer's account only; a reader never creates one. The Linux implementation uses POSIX shared memory
// (shm_open); the fake keeps the blocks in this process for tests.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hl {

// One block opened for writing; the block stays open until the object is destroyed.
class IHLSharedMemoryBlock {
public:
    virtual ~IHLSharedMemoryBlock() = default;
    virtual std::size_t Size() const = 0;
    // Copies size bytes into the block at offset; false when they do not fit or the copy fails.
    virtual bool Write(std::size_t offset, const void* data, std::size_t size) = 0;
};

class IHLSharedMemory {
public:
    virtual ~IHLSharedMemory() = default;
    // Creates the named block with size bytes (all zero), or opens it when it exists already and belongs to this
    // process's account; a block of another account is replaced. Readable by every local user, writable by
    // this account only. Null when that fails.
    virtual std::unique_ptr<IHLSharedMemoryBlock> Create(const std::string& name, std::size_t size) = 0;
    // Copies the first size bytes of an existing block into data. False, with data untouched, when there is no
    // such block, it is smaller than size, or accounts besides its owner may write it. Never creates a block.
    virtual bool Read(const std::string& name, void* data, std::size_t size) = 0;
    // Removes the name, so that later reads find no block; a block still open stays usable for its writer.
    // False when there was no such block or it could not be removed.
    virtual bool Remove(const std::string& name) = 0;
};

// True for a block name of 1 to 200 characters from letters, digits and "_.-" that does not begin with a dot.
bool HLIsValidSharedMemoryName(const std::string& name);

class THLPosixSharedMemory : public IHLSharedMemory {
public:
    std::unique_ptr<IHLSharedMemoryBlock> Create(const std::string& name, std::size_t size) override;
    bool Read(const std::string& name, void* data, std::size_t size) override;
    bool Remove(const std::string& name) override;
};

// Blocks held in this process (tests). Reads see every write at once; removed blocks stay usable for the
// writer that still holds them, as with the operating system's blocks.
class THLFakeSharedMemory : public IHLSharedMemory {
public:
    struct Content {
        std::vector<std::uint8_t> Bytes;
        bool OthersMayWrite = false; // a block that readers must not trust
    };

    std::unique_ptr<IHLSharedMemoryBlock> Create(const std::string& name, std::size_t size) override;
    bool Read(const std::string& name, void* data, std::size_t size) override;
    bool Remove(const std::string& name) override;

    // The bytes of a block by name; null when there is none.
    std::shared_ptr<Content> Find(const std::string& name) const;
    // Puts a block in place as another program would have left it.
    void Put(const std::string& name, std::vector<std::uint8_t> bytes, bool othersMayWrite = false);

    bool FCreateFails = false;
    bool FWriteFails = false;
    std::vector<std::string> FCalls; // "create x", "read x", "remove x"

private:
    mutable std::mutex fLock;
    std::map<std::string, std::shared_ptr<Content>> fBlocks;
};

// The process-wide shared memory: the POSIX one unless a test installed another (none: back to the default).
IHLSharedMemory& HLSharedMemory();
void HLSetSharedMemory(IHLSharedMemory* memory);

class THLScopedSharedMemory {
public:
    explicit THLScopedSharedMemory(IHLSharedMemory& memory) { HLSetSharedMemory(&memory); }
    ~THLScopedSharedMemory() { HLSetSharedMemory(nullptr); }
    THLScopedSharedMemory(const THLScopedSharedMemory&) = delete;
    THLScopedSharedMemory& operator=(const THLScopedSharedMemory&) = delete;
};

// The writer's side of one named block: opened on the first write and kept until Close, so that a block that
// could not be opened is tried again on the next write. Not thread-safe; one writer thread per block.
class THLSharedBlockWriter {
public:
    THLSharedBlockWriter(std::string name, std::size_t size) : fName(std::move(name)), fSize(size) {}
    // Copies exactly Size() bytes into the block; false when the block cannot be opened or written.
    bool Write(const void* data, std::size_t size);
    // Zeroes the block when clear is set, closes it and removes its name. Nothing happens when it is not open.
    void Close(bool clear);
    bool IsOpen() const { return fBlock != nullptr; }
    std::size_t Size() const { return fSize; }

private:
    std::string fName;
    std::size_t fSize;
    IHLSharedMemory* fMemory = nullptr; // the memory the open block came from
    std::unique_ptr<IHLSharedMemoryBlock> fBlock;
};

} // namespace hl
