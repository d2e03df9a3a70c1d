/*
 * Takes the folder's lock by a non-blocking flock on a newly opened descriptor, kept in fd_ on
 * success until the destructor closes it; a refused lock closes the descriptor at once.
 */
#include "DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace desktop {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_); // lets go of the lock
    }
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder, std::string& detail) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += kFileName;
    // Opened without O_TRUNC, since the file may hold another holder's pid that is still to be
    // read. O_CLOEXEC keeps a program started by exec from inheriting the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        detail = std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK) {
            ::close(fd);
            detail = std::strerror(error);
            return Result::Unavailable;
        }
        char buffer[32] = {};
        const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
        ::close(fd);
        detail.clear();
        // Stops at the first non-digit: "4312\n" gives "4312", while an empty file or failed read
        // gives "".
        for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) {
            detail.push_back(buffer[i]);
        }
        return Result::HeldByOther;
    }
    // The lock holds even when the pid cannot be written; a second game's
    // message then lacks it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    }
    fd_ = fd;
    return Result::Taken;
}

} // namespace desktop
