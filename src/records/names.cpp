/*
 * Reshapes typed user and list names by plain character rules. The argument helpers and the owner
 * half of split_owner_list share strip_at, so leading '@' characters are treated alike in both.
 */
#include "records/names.h"

#include "core/ascii.h"

namespace vell {
namespace {

// Explicit ranges keep the test independent of the locale and false for bytes of non-ASCII
// characters.
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string strip_at(std::string_view name) {
  const std::size_t first = name.find_first_not_of('@');
  return first == std::string_view::npos ? std::string() : std::string(name.substr(first));
}

std::string strip_at_unless_id(std::string_view arg, bool ids_given) {
  return ids_given ? std::string(arg) : strip_at(arg);
}

std::vector<std::string> strip_at_unless_ids(const std::vector<std::string>& args, bool ids_given) {
  std::vector<std::string> users;
  users.reserve(args.size());
  for (const std::string& arg : args) users.push_back(strip_at_unless_id(arg, ids_given));
  return users;
}

std::vector<std::string> at_names(const std::vector<std::string>& values) {
  std::vector<std::string> names;
  names.reserve(values.size());
  for (const std::string& value : values) names.push_back("@" + value);
  return names;
}

std::string list_slug(std::string_view name) {
  std::string slug;
  slug.reserve(name.size());
  for (char c : name) {
    if (is_ascii_letter(c)) {
      slug += ascii_lower(c);
    } else if ((c >= '0' && c <= '9') || c == '_') {
      slug += c;
    } else if (slug.empty() || slug.back() != '-') {
      // Added only when the last character is not '-', so a run collapses as it is read: " My
      // List!" builds "-my-list-", and the trim below leaves "my-list".
      slug += '-';
    }
  }
  const std::size_t first = slug.find_first_not_of('-');
  // Empty input, or input with nothing to keep, ends here, before the length arithmetic that needs
  // a real position.
  if (first == std::string::npos) return {};
  return slug.substr(first, slug.find_last_not_of('-') - first + 1);
}

std::pair<std::string, std::string> split_owner_list(std::string_view argument,
                                                     std::string_view default_owner) {
  const std::size_t slash = argument.find('/');
  if (slash == std::string_view::npos) return {std::string(default_owner), std::string(argument)};
  // "@ann/a/b" gives "ann" and "a/b". A leading '/' gives an empty owner, not default_owner.
  return {strip_at(argument.substr(0, slash)), std::string(argument.substr(slash + 1))};
}

}  // namespace vell
