#include "api/run_context.h"

namespace vell {

Expected<int, CliError> run_remote_command(const std::vector<std::string>&, const ParsedOptions&,
                                           const std::vector<std::string>&, const std::string&,
                                           const ServiceBases&, Console&) {
  return Unexpected<CliError>(ApiError::message("remote commands are not built yet"));
}

}  // namespace vell
