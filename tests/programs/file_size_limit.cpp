// Starts a program under a file-size limit, for the tests that run the
// program as a process (posix_spawn cannot set a resource limit):
//   file_size_limit BYTES PROGRAM ARGV0 [ARGUMENTS...]
// sets RLIMIT_FSIZE to BYTES and becomes PROGRAM, with ARGV0 as its first
// argument. Exits 125 on a bad command line, 126 when the limit cannot be
// set and 127 when the program cannot be started.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4) return 125;
  char* end = nullptr;
  errno = 0;
  const unsigned long long bytes = std::strtoull(argv[1], &end, 10);
  if (errno != 0 || end == argv[1] || *end != '\0') return 125;
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 126;
  ::execv(argv[2], argv + 3);
  return 127;
}
