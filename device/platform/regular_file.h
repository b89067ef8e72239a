// Opening a host file that the program only reads (data.bar, the sounds, the File natives'
// reads): without blocking, and only when it is a regular file.
//
// A named pipe in a file's place would hold open() until a writer came, and a device would
// read without end; both, and folders, are refused as not a file. The open is O_NONBLOCK, so
// a pipe's open returns at once, then fstat decides; a regular file gets its blocking mode
// back. The caller owns the descriptor or stream it gets.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sorv::platform {

struct RegularFile {
  int fd = -1;
  int64_t length = 0;
  // Why fd is -1: the system's reason, or "not a regular file".
  std::string fault;
};

RegularFile openRegularFile(const std::string& hostPath);

// The same as a stdio stream for reading; null with `fault` set when refused.
std::FILE* openRegularStream(const std::string& hostPath, int64_t& length, std::string& fault);

}  // namespace sorv::platform
