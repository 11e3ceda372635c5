// The whole program run in process on any command line: the words are the
// input cut at each NUL byte. HOME is an empty temporary directory, emptied
// again for every input; the working directory, beside it, holds only
// settings.yml, a settings file of two accounts written afresh for every
// input (seeds name it with --profile); PATH is an empty directory, so that no
// browser is started; the service bases
// point at a loopback port where nothing listens (so a command that sends
// simply fails), standard input is empty and output stops after 1 MiB, as a
// closed pipe would. Every '/' of a word becomes '_', so that no path named
// on the command line can reach outside the temporary directory.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "fuzz_input.h"
#include "runner/entry.h"

namespace {

using namespace vell;
namespace fs = std::filesystem;

constexpr std::string_view kSettings =
    "configuration:\n"
    "  default_profile: [alice, k2]\n"
    "profiles:\n"
    "  zed:\n"
    "    z1: {username: zed, consumer_key: z1, consumer_secret: s, token: t, secret: x}\n"
    "  alice:\n"
    "    k2: {username: Alice, consumer_key: k2, consumer_secret: s, token: t2, secret: x,\n"
    "         bearer_token: stored}\n"
    "    k1: {username: Alice, consumer_key: k1, consumer_secret: s, token: t1, secret: x}\n";

fs::path root;

// An output that takes `limit` bytes, then fails every write as a closed pipe.
class LimitedOutput final : public OutputStream {
 protected:
  Expected<void, IoError> do_write(std::string_view bytes) override {
    if (bytes.size() > left_) {
      left_ = 0;
      return Unexpected(IoError::from_errno(EPIPE));
    }
    left_ -= bytes.size();
    return {};
  }

 private:
  std::size_t left_ = std::size_t{1} << 20;
};

void fresh_directories() {
  for (const char* name : {"home", "cwd"}) {
    const fs::path directory = root / name;
    fs::create_directories(directory);
    fs::permissions(directory, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(directory)) fs::remove_all(entry.path());
  }
  std::ofstream(root / "cwd" / "settings.yml") << kSettings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/vell-fuzz-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) vell::fuzz::fail("no temporary directory");
  root = pattern;
  fs::create_directory(root / "bin");
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("PATH", (root / "bin").c_str(), 1);
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  for (const char* name : {"VELL_BEARER_TOKEN", "QUIB_BEARER_TOKEN", "VELL_STREAM_MAX_EVENTS",
                           "QUIB_STREAM_MAX_EVENTS", "ALL_PROXY", "HTTP_PROXY", "HTTPS_PROXY",
                           "http_proxy", "https_proxy", "all_proxy"}) {
    unsetenv(name);
  }
  fresh_directories();
  if (::chdir((root / "cwd").c_str()) != 0) vell::fuzz::fail("no working directory");
  std::atexit([] { fs::remove_all(root); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fresh_directories();
  std::vector<std::string> argv{"vell"};
  if (size > 0) {
    for (std::string_view word : fuzz::split(fuzz::as_text(data, size), '\0')) {
      std::string safe(word);
      for (char& c : safe) {
        if (c == '/') c = '_';
      }
      argv.push_back(std::move(safe));
    }
  }
  const std::string nowhere = "http://127.0.0.1:1";
  LimitedOutput out;
  LimitedOutput err;
  StringInputStream in("");
  Console console{out, err, in};
  const int status = run_vell(argv, ServiceBases{nowhere, nowhere, nowhere}, console,
                              fixed_clock(Instant{1719792000, 0}));
  fuzz::check(status == 0 || status == 1 || status == 2, "an exit status other than 0, 1 or 2");
  return 0;
}
