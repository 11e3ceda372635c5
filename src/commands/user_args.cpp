/*
 * Converts user arguments between typed and sent forms; the stripping functions all end in
 * user_arg, so the rule for ids lives in one place.
 */
#include "commands/user_args.h"

#include "cli/option_names.h"
#include "records/names.h"

namespace vell {

std::vector<std::string> user_args(const std::vector<std::string>& args, bool ids_given) {
  std::vector<std::string> users;
  users.reserve(args.size());
  for (const std::string& arg : args) users.push_back(user_arg(arg, ids_given));
  return users;
}

std::string user_arg(std::string_view arg, bool ids_given) {
  // "@ann" becomes "ann", but under `ids_given` it would stay "@ann".
  return ids_given ? std::string(arg) : strip_at(arg);
}

std::string user_arg_by_option(const ParsedOptions& options, std::string_view arg) {
  return user_arg(arg, options.flag(kId));
}

std::vector<std::string> strip_at_each(const std::vector<std::string>& args) {
  return user_args(args, false);
}

std::vector<std::string> at_names(const std::vector<std::string>& values) {
  std::vector<std::string> names;
  names.reserve(values.size());
  // A value already starting with '@' gets a second one.
  for (const std::string& value : values) names.push_back("@" + value);
  return names;
}

}  // namespace vell
