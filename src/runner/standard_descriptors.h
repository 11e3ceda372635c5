// The three standard descriptors made sure of before the program opens
// anything.
#pragma once

namespace vell {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Started
// as `vell ... >&-`, the first file the program opened (the settings file,
// later the HTTP client's sockets) would otherwise take descriptor 1, and
// what is printed would go into it. Standard output is opened for reading
// only, so that its first write fails with EBADF, as it would have without
// the reopening; standard error is opened for writing, and stays quiet. Call
// it first thing in `main`, before anything opens a file. When /dev/null
// cannot be opened, the descriptors are left as they are.
void ensure_standard_descriptors();

}  // namespace vell
