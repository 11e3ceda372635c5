/*
 * Reads real files into base64, expands a leading "~/" and posts the result as a form to a fake
 * service. MediaTest gives a test its own directory and puts HOME back; UploadTest adds the fake
 * and a backend that talks to it. The text_of overloads turn a result into one string, value or
 * error, so success and failure are compared alike. The upload tests then look at the requests the
 * fake recorded, and clear them before a step that counts from zero.
 */
#include "api/media_upload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "commands/cli_error.h"
#include "support/test_backend.h"

namespace vell {
namespace {

using testing::backend_for;
using testing::FakeService;
using testing::Pairs;
using testing::Reply;

constexpr const char* kUpload = "/1.1/media/upload.json";

// A fresh directory for the test's files, and HOME restored afterwards.
class MediaTest : public ::testing::Test {
 protected:
  MediaTest() {
    // mkdtemp overwrites the X's in place, so it needs a mutable buffer, and pattern holds the
    // real name once it succeeds.
    std::string pattern = ::testing::TempDir() + "/vell-media-XXXXXX";
    dir = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    if (const char* home = std::getenv("HOME")) saved_home = home;
  }
  ~MediaTest() override {
    // An unset HOME is told apart from an empty one, so it is unset again rather than set to "".
    if (saved_home) {
      setenv("HOME", saved_home->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  std::string write(const std::string& name, std::string_view bytes) {
    const std::string path = dir + "/" + name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete when its path is returned. An earlier file of that name is truncated.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string dir;
  std::optional<std::string> saved_home;
};

// The text or the error as the user would see it.
std::string text_of(const Expected<std::string, IoError>& result) {
  return result ? *result : "error: " + cli_error_text(result.error());
}
std::string text_of(const Expected<std::string, MediaError>& result) {
  return result ? *result : "error: " + cli_error_text(to_cli_error(result.error()));
}

TEST_F(MediaTest, ReadsFilesAsPaddedBase64) {
  // The explicit length 4 keeps the NUL byte. FB FF BF splits into the 6-bit values 62, 63, 62,
  // 63, hence "+/+/": the standard alphabet, not the URL one. The lone 00 pads to "AA==".
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},        {"a", "YQ=="},        {"ab", "YWI="},
      {"abc", "YWJj"}, {"abcd", "YWJjZA=="}, {std::string("\xFB\xFF\xBF\0", 4), "+/+/AA=="},
  };
  for (const auto& [bytes, base64] : cases) {
    EXPECT_EQ(text_of(read_media_base64(write("f", bytes))), base64) << bytes.size();
  }
  EXPECT_EQ(text_of(read_media_base64(dir + "/missing.png")),
            "error: I/O error: No such file or directory (os error 2)");
  EXPECT_EQ(text_of(read_media_base64(dir)), "error: I/O error: Is a directory (os error 21)");
}

TEST_F(MediaTest, AFileLargerThanAnUploadTakesIsRefused) {
  // A sparse file one byte over the limit, and a device that never ends.
  const std::string big = write("big.gif", "");
  // Growing the file this way makes it 15728641 bytes long without writing them.
  ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kMediaFileLimit) + 1), 0);
  EXPECT_EQ(text_of(read_media_base64(big)),
            "error: I/O error: " + big + " is larger than 15728640 bytes");
  // A device reports no useful size, so the limit has to hold for the bytes read, or this call
  // would not return.
  EXPECT_EQ(text_of(read_media_base64("/dev/zero")),
            "error: I/O error: /dev/zero is larger than 15728640 bytes");
}

TEST_F(MediaTest, TildeSlashMeansTheHomeDirectory) {
  write("pic.bin", "abc");

  setenv("HOME", dir.c_str(), 1);
  EXPECT_EQ(text_of(read_media_base64("~/pic.bin")), "YWJj");
  EXPECT_EQ(expand_home("~/pic.bin"), dir + "/pic.bin");
  setenv("HOME", (dir + "/").c_str(), 1);
  EXPECT_EQ(expand_home("~/pic.bin"), dir + "/pic.bin");
  // What follows "~/" here is "/etc/hosts", itself an absolute path.
  EXPECT_EQ(expand_home("~//etc/hosts"), "/etc/hosts") << "an absolute rest replaces HOME";
  // An empty HOME still counts as set: the result is the relative "pic.bin", not "/pic.bin".
  setenv("HOME", "", 1);
  EXPECT_EQ(expand_home("~/pic.bin"), "pic.bin");

  // Only "~/" is expanded, and only with a usable HOME.
  setenv("HOME", dir.c_str(), 1);
  for (const char* path : {"~", "~pic.bin", "~user/pic.bin", "a/~/pic.bin"}) {
    EXPECT_EQ(expand_home(path), path);
  }
  // The byte FF cannot occur in UTF-8, and such a HOME is treated like a missing one.
  setenv("HOME", "/home/\xFF", 1);
  EXPECT_EQ(expand_home("~/pic.bin"), "~/pic.bin");
  unsetenv("HOME");
  EXPECT_EQ(expand_home("~/pic.bin"), "~/pic.bin");
  EXPECT_EQ(text_of(read_media_base64("~/pic.bin")),
            "error: I/O error: No such file or directory (os error 2)");
}

class UploadTest : public MediaTest {
 protected:
  UploadTest() { fake.check_oauth(testing::kConsumerSecret, testing::kTokenSecret); }

  FakeService fake;
  // Declared after fake because it is built from it. It holds an app token too, yet uploads must
  // go out signed with OAuth.
  HttpBackend backend = backend_for(fake, std::string("app-token"));
};

TEST_F(UploadTest, SendsASignedFormBodyAndRetries) {
  // These bytes encode to text starting "+/+/", characters that must be escaped in a form body and
  // survive the round trip.
  const std::string path = write("pic.png", std::string("\xFB\xFF\xBF image bytes", 15));
  const std::string base64 = text_of(read_media_base64(path));
  // The answers are served in turn and the last one repeats, which the empty-file upload below
  // relies on. With both ids present, media_id_string wins.
  fake.on_post(kUpload, {Reply::error(503, "Service Unavailable"),
                         Reply::json(R"({"media_id":1,"media_id_string":"7100"})")});

  EXPECT_EQ(text_of(upload_media(backend, path)), "7100");
  const auto requests = fake.requests();
  ASSERT_EQ(requests.size(), 2u) << "a 503 is tried again";
  for (const auto& request : requests) {
    EXPECT_EQ(request.path, kUpload);
    EXPECT_EQ(request.raw_query, "") << "nothing in the request line";
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.form(), (Pairs{{"media_data", base64}}));
    EXPECT_TRUE(request.header("Authorization").starts_with("OAuth "));
    EXPECT_EQ(request.oauth_problem, "") << "the form pairs are signed";
  }

  // An empty file is still sent, as an empty value.
  fake.clear_requests();
  EXPECT_EQ(text_of(upload_media(backend, write("empty", ""))), "7100");
  EXPECT_EQ(fake.requests().at(0).form(), (Pairs{{"media_data", ""}}));
}

TEST_F(UploadTest, FailuresAndMissingIds) {
  EXPECT_EQ(text_of(upload_media(backend, dir + "/nope.png")),
            "error: I/O error: No such file or directory (os error 2)");
  EXPECT_TRUE(fake.requests().empty()) << "nothing is sent for a file that cannot be read";

  const std::string path = write("pic.png", "abc");
  struct Failure {
    Reply reply;
    std::size_t attempts;
    const char* error;
  };
  // A 429 is tried three times in all before its error is returned; a 400 is final at once.
  const Failure failures[] = {
      {Reply::error(429, "Too Many Requests"), 3, "error: 429: Too Many Requests"},
      {Reply::error(400, "media type unrecognized"), 1, "error: 400: media type unrecognized"},
  };
  for (const auto& [reply, attempts, error] : failures) {
    SCOPED_TRACE(error);
    fake.clear_requests();
    fake.on_post(kUpload, reply);
    EXPECT_EQ(text_of(upload_media(backend, path)), error);
    EXPECT_EQ(fake.count("POST", kUpload), attempts);
  }

  // A media_id_string that is not a string is passed over for media_id, but an empty one is an
  // error even with media_id beside it. A null id here means the error is expected.
  const std::pair<const char*, const char*> answers[] = {
      {R"({"media_id":123})", "123"},    {R"({"media_id_string":5,"media_id":6})", "6"},
      {R"({"media_id":"abc"})", "abc"},  {R"({"media_id_string":"","media_id":6})", nullptr},
      {R"({"media_id":""})", nullptr},   {R"({"media_id":1.5})", nullptr},
      {R"({"media_id":null})", nullptr}, {R"({"size":3})", nullptr},
      {R"([{"media_id":1}])", nullptr},  {R"("7")", nullptr},
  };
  for (const auto& [answer, id] : answers) {
    fake.on_post(kUpload, Reply::json(answer));
    EXPECT_EQ(text_of(upload_media(backend, path)),
              id ? std::string(id) : "error: I/O error: Media upload did not return a media_id")
        << answer;
  }
}

}  // namespace
}  // namespace vell
