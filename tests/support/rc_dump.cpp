/*
 * Flattens settings into one line, the active profile first, then each name with its keys in the
 * containers' own order.
 */
#include "support/rc_dump.h"

namespace vell::testing {

std::string dump_rc(const RcData& data) {
  std::string out;
  if (const auto& active = data.configuration.default_profile) {
    out += "active=[" + active->first + "|" + active->second + "]";
  }
  for (const auto& [name, keys] : data.profiles) {
    if (!out.empty()) out += " ";
    out += name + "{";
    bool first = true;
    for (const auto& [key, c] : keys) {
      if (!first) out += ",";
      first = false;
      // The quotes tell a stored but empty bearer token, shown as '', from an absent one.
      out += key + "=" + c.username + "/" + c.consumer_key + "/" + c.consumer_secret + "/" +
             c.token + "/" + c.secret + "/" +
             (c.bearer_token ? "'" + *c.bearer_token + "'" : "<none>");
    }
    out += "}";
  }
  return out;
}

}  // namespace vell::testing
