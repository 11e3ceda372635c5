#include "cli/account_commands.h"

namespace vell {

namespace {
Unexpected<CliError> not_built() {
  return Unexpected<CliError>(ApiError::message("account commands are not built yet"));
}
}  // namespace

Expected<void, CliError> list_accounts(const std::string&, OutputStream&) { return not_built(); }
Expected<void, CliError> set_active_account(const std::vector<std::string>&, const std::string&,
                                            OutputStream&) {
  return not_built();
}
Expected<void, CliError> delete_account(const std::vector<std::string>&, const std::string&,
                                        OutputStream&) {
  return not_built();
}

}  // namespace vell
