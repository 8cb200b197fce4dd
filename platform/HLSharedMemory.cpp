/*
 * Gives one writer a named, fixed-size memory block and lets readers copy it out, through POSIX
 * shared memory or through a map held in this process. Both sides reach the active implementation
 * through one process-wide atomic pointer, where null selects POSIX. A writer creates its block on
 * the first write, keeps it mapped for later writes, and on closing releases it before removing
 * the name. Readers hold nothing between calls: each read looks the block up again and checks it
 * before any byte reaches the caller.
 */
#include "platform/HLSharedMemory.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

namespace {

constexpr mode_t kBlockMode = 0644;

std::string PosixName(const std::string& name) {
    return "/" + name;
}

// Owns the descriptor and the mapping, and gives up both in its destructor. Copying is deleted
// because a second copy would unmap and close them twice.
class TPosixBlock : public IHLSharedMemoryBlock {
public:
    TPosixBlock(int fd, void* view, std::size_t size) : fFd(fd), fView(view), fSize(size) {}
    ~TPosixBlock() override {
        ::munmap(fView, fSize);
        ::close(fFd);
    }
    TPosixBlock(const TPosixBlock&) = delete;
    TPosixBlock& operator=(const TPosixBlock&) = delete;

    std::size_t Size() const override { return fSize; }
    bool Write(std::size_t offset, const void* data, std::size_t size) override {
        // Written as a subtraction because offset + size could wrap around. With 64 bytes, offset
        // 60 and size 8, only 4 bytes are left and the write is refused; offset 64 with size 0
        // passes and copies nothing.
        if (offset > fSize || size > fSize - offset) return false;
        if (size) std::memcpy(static_cast<char*>(fView) + offset, data, size);
        return true;
    }

private:
    int fFd;
    void* fView;
    std::size_t fSize;
};

// Opens the block for writing as its owner: a new one exclusively; an existing one only when this account owns
// it, otherwise its name is taken away from the stranger first.
int OpenOwnBlock(const std::string& path) {
    // The first pass may end with a foreign block's name removed, and the second then creates a
    // fresh one. If someone takes the name again in between, the function gives up after two
    // passes instead of looping.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_EXCL makes creation fail on an existing name, so a descriptor from here belongs to a
        // block that this call made.
        int fd = ::shm_open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, kBlockMode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
        fd = ::shm_open(path.c_str(), O_RDWR, 0);
        if (fd >= 0) {
            struct stat info {};
            // Ownership is checked on the open descriptor, not on the name, so the block examined
            // is the very one returned even if the name changes hands meanwhile.
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) return fd;
            ::close(fd);
        } else if (errno != EACCES && errno != ENOENT) {
            return -1;
        }
        // Reached for a block that is foreign, may not be opened, or vanished between the two
        // opens. In the last case the unlink reports ENOENT, which is as good as success: the name
        // is free for the next pass.
        if (::shm_unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    }
    return -1;
}

// Not owned. Whoever installs a memory must keep it alive until the pointer is changed and the
// blocks created from it are closed.
std::atomic<IHLSharedMemory*> currentMemory{nullptr};

class TFakeBlock : public IHLSharedMemoryBlock {
public:
    // The content is shared with the map, so it outlives a removal of its name. The flag and the
    // mutex are references into the fake memory, which must therefore outlive the block; in
    // return, setting the flag later also affects blocks already open.
    TFakeBlock(std::shared_ptr<THLFakeSharedMemory::Content> content, const bool& writeFails, std::mutex& lock)
        : fContent(std::move(content)), fWriteFails(writeFails), fLock(lock) {}
    std::size_t Size() const override { return fContent->Bytes.size(); }
    bool Write(std::size_t offset, const void* data, std::size_t size) override {
        // This is the memory's own mutex, so a read through the fake sees a write entirely or not
        // at all.
        std::lock_guard<std::mutex> guard(fLock);
        if (fWriteFails) return false;
        if (offset > fContent->Bytes.size() || size > fContent->Bytes.size() - offset) return false;
        if (size) std::memcpy(fContent->Bytes.data() + offset, data, size);
        return true;
    }

private:
    std::shared_ptr<THLFakeSharedMemory::Content> fContent;
    const bool& fWriteFails;
    std::mutex& fLock;
};

} // namespace

bool HLIsValidSharedMemoryName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name[0] == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

std::unique_ptr<IHLSharedMemoryBlock> THLPosixSharedMemory::Create(const std::string& name, std::size_t size) {
    // Size 0 is refused early, since a mapping of length zero fails anyway.
    if (!HLIsValidSharedMemoryName(name) || size == 0) return nullptr;
    const std::string path = PosixName(name);
    int fd = OpenOwnBlock(path);
    if (fd < 0) return nullptr;
    // The size is changed only when it differs. Growing adds zero bytes, shrinking cuts the tail,
    // and an equal size leaves the contents of an existing block as they were.
    struct stat info {};
    // The mode is set again: the creation mode passes through the umask, and an older block may carry another.
    if (::fchmod(fd, kBlockMode) != 0 || ::fstat(fd, &info) != 0 ||
        (static_cast<std::size_t>(info.st_size) != size && ::ftruncate(fd, static_cast<off_t>(size)) != 0)) {
        ::close(fd);
        return nullptr;
    }
    // MAP_SHARED is what makes writes through the view visible to other processes; a private
    // mapping would keep them here.
    void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TPosixBlock>(fd, view, size);
}

bool THLPosixSharedMemory::Read(const std::string& name, void* data, std::size_t size) {
    if (!HLIsValidSharedMemoryName(name)) return false;
    int fd = ::shm_open(PosixName(name).c_str(), O_RDONLY, 0);
    if (fd < 0) return false;
    // Read through the descriptor rather than a view: a block that shrinks meanwhile gives a short read
    // instead of a fault.
    std::vector<char> buffer(size);
    struct stat info {};
    // Rejects a block that group or others may write, because its contents need not come from its
    // owner. The mode 0644 set by Create passes this test. A block larger than asked for is
    // accepted and only its beginning is read.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
              static_cast<std::size_t>(info.st_size) >= size;
    std::size_t done = 0;
    while (ok && done < size) {
        ssize_t n = ::pread(fd, buffer.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        // Zero means the end was reached before size bytes arrived, so it counts as a failure just
        // like an error.
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // The bytes pass through the buffer so that a read failing halfway leaves the caller's data
    // untouched.
    if (ok && size) std::memcpy(data, buffer.data(), size);
    return ok;
}

bool THLPosixSharedMemory::Remove(const std::string& name) {
    if (!HLIsValidSharedMemoryName(name)) return false;
    return ::shm_unlink(PosixName(name).c_str()) == 0;
}

std::unique_ptr<IHLSharedMemoryBlock> THLFakeSharedMemory::Create(const std::string& name, std::size_t size) {
    std::lock_guard<std::mutex> guard(fLock);
    FCalls.push_back("create " + name);
    if (FCreateFails || !HLIsValidSharedMemoryName(name) || size == 0) return nullptr;
    // A reference into the map: an unknown name gets an empty pointer here, and the assignment
    // below fills the map entry itself.
    std::shared_ptr<Content>& content = fBlocks[name];
    // A block that others may write stands for a stranger's block and is replaced, not reused.
    // Holders of the old content keep it, cut off from the name.
    if (!content || content->OthersMayWrite) content = std::make_shared<Content>();
    // Existing bytes survive as on POSIX: going from 4 to 8 bytes keeps the first 4 and adds 4
    // zeros.
    content->Bytes.resize(size);
    return std::make_unique<TFakeBlock>(content, FWriteFails, fLock);
}

bool THLFakeSharedMemory::Read(const std::string& name, void* data, std::size_t size) {
    std::lock_guard<std::mutex> guard(fLock);
    FCalls.push_back("read " + name);
    auto it = fBlocks.find(name);
    if (it == fBlocks.end() || it->second->OthersMayWrite || it->second->Bytes.size() < size) return false;
    if (size) std::memcpy(data, it->second->Bytes.data(), size);
    return true;
}

bool THLFakeSharedMemory::Remove(const std::string& name) {
    std::lock_guard<std::mutex> guard(fLock);
    FCalls.push_back("remove " + name);
    return fBlocks.erase(name) > 0;
}

// Hands out the live content, not a copy. The lock covers only the look-up, not later access to
// the bytes.
std::shared_ptr<THLFakeSharedMemory::Content> THLFakeSharedMemory::Find(const std::string& name) const {
    std::lock_guard<std::mutex> guard(fLock);
    auto it = fBlocks.find(name);
    return it == fBlocks.end() ? nullptr : it->second;
}

// Installs a new content object, so a writer still holding the previous one no longer reaches what
// readers find under this name.
void THLFakeSharedMemory::Put(const std::string& name, std::vector<std::uint8_t> bytes, bool othersMayWrite) {
    std::lock_guard<std::mutex> guard(fLock);
    auto content = std::make_shared<Content>();
    content->Bytes = std::move(bytes);
    content->OthersMayWrite = othersMayWrite;
    fBlocks[name] = std::move(content);
}

IHLSharedMemory& HLSharedMemory() {
    static THLPosixSharedMemory posix;
    IHLSharedMemory* memory = currentMemory.load(std::memory_order_acquire);
    return memory ? *memory : posix;
}

void HLSetSharedMemory(IHLSharedMemory* memory) {
    currentMemory.store(memory, std::memory_order_release);
}

bool THLSharedBlockWriter::Write(const void* data, std::size_t size) {
    // Only whole records are accepted, so every write starts at offset 0 and covers the full
    // block.
    if (size != fSize) return false;
    if (!fBlock) {
        IHLSharedMemory& memory = HLSharedMemory();
        fBlock = memory.Create(fName, fSize);
        if (!fBlock) return false;
        // Remembered so that Close removes the name from the memory that created the block, even
        // if another one has been installed since.
        fMemory = &memory;
    }
    return fBlock->Write(0, data, size);
}

void THLSharedBlockWriter::Close(bool clear) {
    if (!fBlock) return;
    if (clear) {
        // Removing the name does not erase the bytes for a reader that already has the block open,
        // so they are zeroed first. The result is ignored: closing goes on regardless.
        std::vector<char> zeros(fSize);
        fBlock->Write(0, zeros.data(), zeros.size());
    }
    fBlock.reset();
    fMemory->Remove(fName);
    fMemory = nullptr;
}

} // namespace hl
