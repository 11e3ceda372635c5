/*
 * Answers every call with an error, using none of its arguments and prompting for nothing.
 */
#include "settings/authorize.h"

namespace vell {

Expected<void, CliError> authorize_account(const std::string&, bool, const ServiceBases&,
                                           Console&) {
  return Unexpected<CliError>(ApiError::message("authorization is not built yet"));
}

}  // namespace vell
