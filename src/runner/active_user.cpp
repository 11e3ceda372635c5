#include "runner/active_user.h"

namespace vell {

std::string active_user_name(const RcData& settings) {
  const auto& active = settings.configuration.default_profile;
  return active ? active->first : std::string("unknown");
}

}  // namespace vell
