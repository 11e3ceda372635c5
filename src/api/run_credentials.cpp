#include "api/run_credentials.h"

#include <cstdlib>

#include "core/utf8.h"

namespace vell {

std::optional<Credentials> find_active_credentials(const RcData& settings) {
  const auto& active = settings.configuration.default_profile;
  if (!active) return std::nullopt;
  const auto profile = settings.profiles.find(active->first);
  if (profile == settings.profiles.end()) return std::nullopt;
  const auto credentials = profile->second.find(active->second);
  if (credentials == profile->second.end()) return std::nullopt;
  return credentials->second;
}

std::optional<std::string> choose_bearer_token(const std::optional<std::string>& stored) {
  for (const char* name : {"VELL_BEARER_TOKEN", "QUIB_BEARER_TOKEN"}) {
    const char* value = std::getenv(name);
    if (value == nullptr) continue;
    const std::string_view text(value);
    if (!is_valid_utf8(text) || is_blank(text)) continue;
    return std::string(text);
  }
  return stored;
}

}  // namespace vell
