#include "device/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sorv::platform {

RegularFile openRegularFile(const std::string& hostPath) {
  RegularFile file;
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.fault = std::strerror(errno);
    return file;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
    file.fault = "not a regular file";
    ::close(fd);
    return file;
  }
  // Reads of a regular file never wait; the flag is dropped only so the descriptor behaves
  // as a plain one for whoever gets it.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file.fd = fd;
  file.length = info.st_size;
  return file;
}

std::FILE* openRegularStream(const std::string& hostPath, int64_t& length, std::string& fault) {
  RegularFile file = openRegularFile(hostPath);
  if (file.fd < 0) {
    fault = file.fault;
    return nullptr;
  }
  std::FILE* stream = ::fdopen(file.fd, "rb");
  if (stream == nullptr) {
    fault = std::strerror(errno);
    ::close(file.fd);
    return nullptr;
  }
  length = file.length;
  return stream;
}

}  // namespace sorv::platform
