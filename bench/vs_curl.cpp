// Whole runs of the vell binary against curl, side by side: the two commands
// run in turn, A B A B ..., each with its output thrown away, and the ratio
// of their wall times is taken pair by pair, so that it holds while the
// machine's speed drifts. The figures are medians.
//
//   vell_vs_curl startup VELL [PAIRS]    vell --help against curl --version
//   vell_vs_curl timeline VELL [PAIRS]   vell timeline user5 -n 200 --csv against
//                                        curl fetching the same two pages with
//                                        the token known, both through TLS
//   vell_vs_curl serve VELL DIR          the timeline's service alone, until
//                                        standard input ends: prints the
//                                        environment and the two commands
//
// The timeline runs reach a local stand-in of the service through
// HTTPS_PROXY (tls_proxy_service.h), which ends the TLS with a certificate
// from its own CA, named by SSL_CERT_FILE; nothing leaves the machine.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/rc_file.h"
#include "tls_proxy_service.h"

extern char** environ;

namespace vell::bench {
namespace {

constexpr const char* kHost = "api.x.com";

struct Command {
  std::vector<std::string> argv;
  std::string label;
};

struct RunTime {
  double wall_ms = 0;
  double cpu_ms = 0;
};

std::map<std::string, std::string> environment_now() {
  std::map<std::string, std::string> out;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const auto equals = text.find('=');
    if (equals != std::string::npos) out[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return out;
}

class Runner {
 public:
  Runner(std::map<std::string, std::string> environment, std::string error_file)
      : error_file_(std::move(error_file)) {
    for (const auto& [name, value] : environment) environment_.push_back(name + "=" + value);
  }

  // One run; throws when the command cannot start or does not exit with 0.
  RunTime run(const Command& command) const {
    std::vector<char*> argv;
    for (const std::string& word : command.argv) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment_) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, error_file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + command.argv[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw std::runtime_error(command.label + " failed; its standard error is in " + error_file_);
    }
    const auto cpu = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            cpu(usage.ru_utime) + cpu(usage.ru_stime)};
  }

 private:
  std::vector<std::string> environment_;
  std::string error_file_;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

void compare(const Runner& runner, const Command& a, const Command& b, int pairs) {
  for (int i = 0; i < 5; ++i) {
    runner.run(a);
    runner.run(b);
  }
  std::vector<double> a_wall, b_wall, a_cpu, b_cpu, ratio;
  for (int i = 0; i < pairs; ++i) {
    const RunTime x = runner.run(a);
    const RunTime y = runner.run(b);
    a_wall.push_back(x.wall_ms);
    b_wall.push_back(y.wall_ms);
    a_cpu.push_back(x.cpu_ms);
    b_cpu.push_back(y.cpu_ms);
    ratio.push_back(x.wall_ms / y.wall_ms);
  }
  std::printf("%d alternating pairs, medians\n", pairs);
  std::printf("  A %-44s wall %7.2f ms  cpu %7.2f ms\n", a.label.c_str(), median(a_wall),
              median(a_cpu));
  std::printf("  B %-44s wall %7.2f ms  cpu %7.2f ms\n", b.label.c_str(), median(b_wall),
              median(b_cpu));
  std::printf("  A/B wall, pair by pair: median %.3f (quartiles %.3f to %.3f)\n", median(ratio),
              quantile(ratio, 0.25), quantile(ratio, 0.75));
}

std::string curl_path() {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
    const std::string path = std::string(dir) + "curl";
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  throw std::runtime_error("curl is not installed");
}

// A home with a settings file whose account has no stored bearer token, so
// that the run asks for one as a first run of the day would.
void prepare_home(const std::string& home) {
  ::mkdir(home.c_str(), 0700);
  RcData settings;
  settings.configuration.default_profile = ProfileKey{"alice", "ck-alice"};
  settings.profiles["alice"]["ck-alice"] = Credentials{
      "alice", "ck-alice", "consumer-secret", "1-alice-token", "token-secret", std::nullopt};
  if (!save_rc(settings, home + "/.vellrc")) throw std::runtime_error("cannot write the settings");
}

struct TimelineSetup {
  std::string error_file;
  std::unique_ptr<TlsProxyService> service;
  std::map<std::string, std::string> environment;
  Command vell;
  Command curl;
};

TimelineSetup timeline_setup(const std::string& vell, const std::string& dir) {
  TimelineSetup setup;
  ::mkdir(dir.c_str(), 0700);
  const std::string ca = dir + "/ca.pem";
  setup.error_file = dir + "/stderr.txt";
  setup.service = std::make_unique<TlsProxyService>(kHost, ca);
  prepare_home(dir + "/home");

  setup.environment = environment_now();
  for (const char* name :
       {"ALL_PROXY", "all_proxy", "NO_PROXY", "no_proxy", "HTTP_PROXY", "http_proxy",
        "VELL_BEARER_TOKEN", "QUIB_BEARER_TOKEN", "SSL_CERT_DIR", "CURL_CA_BUNDLE"}) {
    setup.environment.erase(name);
  }
  setup.environment["HOME"] = dir + "/home";
  setup.environment["HTTPS_PROXY"] = setup.service->proxy_url();
  setup.environment["https_proxy"] = setup.service->proxy_url();
  setup.environment["SSL_CERT_FILE"] = ca;
  setup.vell = {{vell, "timeline", kBenchUsername, "-n", "200", "--csv"},
                std::string("vell timeline ") + kBenchUsername + " -n 200 --csv"};

  // One run of vell names the two page requests that curl then repeats.
  Runner(setup.environment, setup.error_file).run(setup.vell);
  std::vector<std::string> pages;
  for (const std::string& target : setup.service->targets()) {
    if (target.find("/tweets?") != std::string::npos) pages.push_back(target);
  }
  if (pages.size() != 2) throw std::runtime_error("vell did not ask for two pages");
  setup.curl = {
      {curl_path(), "-q", "-sS", "-H", std::string("Authorization: Bearer ") + kBenchBearerToken,
       std::string("https://") + kHost + pages[0], std::string("https://") + kHost + pages[1]},
      "curl: the two pages, token known"};
  return setup;
}

std::string temporary_dir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/vell-vs-curl-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  return pattern;
}

std::string quoted(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += ' ';
    out += '\'' + word + '\'';
  }
  return out;
}

int main_of(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: vell_vs_curl startup|timeline VELL [PAIRS] | serve VELL DIR\n";
    return 2;
  }
  const std::string mode = argv[1];
  const std::string vell = argv[2];
  if (mode == "startup") {
    const int pairs = argc > 3 ? std::atoi(argv[3]) : 200;
    const std::string dir = temporary_dir();
    Runner runner(environment_now(), dir + "/stderr.txt");
    compare(runner, {{vell, "--help"}, "vell --help"},
            {{curl_path(), "--version"}, "curl --version"}, pairs);
    return 0;
  }
  if (mode == "timeline") {
    const int pairs = argc > 3 ? std::atoi(argv[3]) : 100;
    TimelineSetup setup = timeline_setup(vell, temporary_dir());
    Runner runner(setup.environment, setup.error_file);
    compare(runner, setup.vell, setup.curl, pairs);
    return 0;
  }
  if (mode == "serve" && argc > 3) {
    TimelineSetup setup = timeline_setup(vell, argv[3]);
    for (const char* name : {"HOME", "HTTPS_PROXY", "SSL_CERT_FILE"}) {
      std::cout << "export " << name << "='" << setup.environment[name] << "'\n";
    }
    std::cout << "unset ALL_PROXY all_proxy NO_PROXY no_proxy HTTP_PROXY http_proxy "
                 "VELL_BEARER_TOKEN QUIB_BEARER_TOKEN SSL_CERT_DIR CURL_CA_BUNDLE\n"
              << quoted(setup.vell.argv) << "\n"
              << quoted(setup.curl.argv) << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
  }
  std::cerr << "vell_vs_curl: unknown mode " << mode << "\n";
  return 2;
}

}  // namespace
}  // namespace vell::bench

int main(int argc, char** argv) {
  try {
    return vell::bench::main_of(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "vell_vs_curl: " << error.what() << "\n";
    return 1;
  }
}
