/*
 * Turns an error's kind into its sentence, placing name and detail as that kind filled them.
 */
#include "settings/rc_error.h"

namespace vell {

std::string RcError::message() const {
  switch (kind) {
    case Kind::Io:
      return "I/O error: " + detail;
    case Kind::Yaml:
      return "YAML parse error: " + detail;
    case Kind::SaveRefused:
      // This detail is already a full sentence, so it gets no prefix.
      return detail;
    case Kind::UsernameNotFound:
      return "Username " + name + " is not found.";
    case Kind::UsernameAmbiguous:
      return "Username " + name + " is ambiguous, matching " + detail;
    case Kind::ConsumerKeyMissing:
      return "Consumer key " + detail + " is missing for profile " + name;
    case Kind::NoConsumerKeys:
      return "Profile " + name + " has no configured consumer keys";
  }
  // Every enumerator returns above, so only a value outside them gets this empty text.
  return {};
}

}  // namespace vell
