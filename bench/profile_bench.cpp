// The work vell itself does for `set profile_image` before the request
// leaves: reading the image and encoding it as Base64, then signing the form
// with the image in it and encoding the form body. Two sizes: 700 kB (the
// largest profile image the service takes) and 2 MiB (the largest file vell
// sends).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "api/media_upload.h"
#include "api/oauth1_signer.h"
#include "core/base64.h"

namespace vell {
namespace {

constexpr std::size_t kMaxImageBytes = std::size_t{2} << 20;

// Bytes spread over every value, as in a compressed image.
std::string image_bytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
  return bytes;
}

// A temporary file holding the bytes, removed with the value.
struct TempImage {
  explicit TempImage(const std::string& bytes) {
    const char* dir = std::getenv("TMPDIR");
    path = std::string(dir != nullptr && dir[0] != '\0' ? dir : "/tmp") + "/vell-bench-XXXXXX";
    const int fd = ::mkstemp(path.data());
    written =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0) ::close(fd);
  }
  ~TempImage() { ::unlink(path.c_str()); }
  std::string path;
  bool written = false;
};

void BM_ReadImageBase64(benchmark::State& state) {
  const TempImage image(image_bytes(static_cast<std::size_t>(state.range(0))));
  const std::string& path = image.path;
  if (!image.written) state.SkipWithError("cannot write the image file");
  for (auto _ : state) {
    auto encoded = read_media_base64(path, kMaxImageBytes);
    if (!encoded) {
      state.SkipWithError(encoded.error().text.c_str());
      break;
    }
    benchmark::DoNotOptimize(encoded->data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_SignImageForm(benchmark::State& state) {
  const Params form = {
      {"image", base64_encode(image_bytes(static_cast<std::size_t>(state.range(0))))}};
  const OAuth1Signer signer([] { return std::string("bench-nonce"); },
                            [] { return std::int64_t{1719792000}; });
  std::size_t body = 0;
  for (auto _ : state) {
    SignedRequest signed_request =
        signer.sign("POST", "https://api.x.com/1.1/account/update_profile_image.json",
                    Token{"consumer-key", "consumer-secret"}, Token{"token", "token-secret"}, form);
    body = signed_request.form_body.size();
    benchmark::DoNotOptimize(signed_request.authorization.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.counters["body_bytes"] = static_cast<double>(body);
}

BENCHMARK(BM_ReadImageBase64)->Arg(700 * 1000)->Arg(kMaxImageBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignImageForm)->Arg(700 * 1000)->Arg(kMaxImageBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vell
