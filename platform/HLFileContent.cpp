/*
 * Reads whole files, and replaces them through a temporary file that takes the final name only
 * after the earlier steps have succeeded. Reader and writer both use raw descriptors and report
 * failure through their result.
 */
#include "platform/HLFileContent.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

bool HLReadFileContent(const std::string& file, std::string& content) {
    content.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            content.clear();
            return false;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool HLWriteFileAtomically(const std::string& file, std::string_view content, mode_t mode, uid_t owner, gid_t group) {
    std::string temp = file + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    int reason = 0;
    const auto step = [&](bool done) {
        // Keeps the reason of the first failure, because the close and unlink that follow may
        // change errno. EIO stands in when errno is 0.
        if (!done && reason == 0) reason = errno != 0 ? errno : EIO;
        return done;
    };
    bool ok = step(::fchmod(fd, mode) == 0);
    if (ok && (owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)))
        ok = step(::fchown(fd, owner, group) == 0);
    std::size_t done = 0;
    while (ok && done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno != EINTR) ok = step(false);
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (ok) ok = step(::fsync(fd) == 0);
    if (!step(::close(fd) == 0)) ok = false;
    if (ok) ok = step(::rename(temp.c_str(), file.c_str()) == 0);
    if (!ok) {
        ::unlink(temp.c_str());
        errno = reason;
    }
    return ok;
}

mode_t HLUserFileMode() {
    // The mask can only be read by setting one, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace hl
