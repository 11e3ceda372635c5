#include "commands/prompts.h"

#include <cstdlib>
#include <optional>

#include "core/utf8.h"

namespace vell {

namespace {

Expected<void, CliError> ask(OutputStream& out, std::string_view prompt) {
  std::string line(prompt);
  line += ' ';
  if (auto written = out.write(line); !written) return Unexpected<CliError>(written.error());
  if (auto flushed = out.flush(); !flushed) return Unexpected<CliError>(flushed.error());
  return {};
}

Expected<std::string, CliError> answer(Expected<std::optional<std::string>, IoError> read) {
  if (!read) return Unexpected<CliError>(std::move(read).error());
  std::string line = read->value_or(std::string());
  if (!is_valid_utf8(line)) {
    return Unexpected<CliError>(IoError{"stream did not contain valid UTF-8"});
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

}  // namespace

Expected<std::string, CliError> prompt_line(OutputStream& out, InputStream& in,
                                            std::string_view prompt) {
  if (auto asked = ask(out, prompt); !asked) return Unexpected(std::move(asked).error());
  return answer(in.read_line());
}

Expected<std::string, CliError> prompt_secret_line(OutputStream& out, InputStream& in,
                                                   std::string_view prompt) {
  if (auto asked = ask(out, prompt); !asked) return Unexpected(std::move(asked).error());
  return answer(in.read_line_unechoed());
}

std::optional<std::string> environment_text(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> env_non_blank(std::optional<std::string> value) {
  if (!value || is_blank(*value)) return std::nullopt;
  return value;
}

}  // namespace vell
