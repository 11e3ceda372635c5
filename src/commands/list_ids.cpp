/*
 * Refuses an unusable list argument before any request, then leaves the look-up to resolve_list_id
 * and words its failure through lookup_failure.
 */
#include "commands/list_ids.h"

#include "api/list_lookup.h"
#include "commands/ids.h"
#include "records/names.h"

namespace vell {
namespace {

CliError list_error(std::string text) { return InputError{std::move(text)}; }

std::string quoted(std::string_view text) {
  std::string out(1, '\'');
  out += text;
  out += '\'';
  return out;
}

}  // namespace

Expected<std::string, CliError> list_id_of(HttpBackend& backend, std::string_view argument,
                                           bool is_id, std::string_view default_owner) {
  if (is_id) {
    if (argument.empty()) return Unexpected(list_error("List id must not be empty"));
  } else {
    // The split serves these checks only: resolve_list_id is handed the whole argument and
    // default_owner again.
    const auto [owner, list_part] = split_owner_list(argument, default_owner);
    // Tested before the owner, so an argument lacking both parts is reported as missing the list
    // name.
    if (list_part.empty()) {
      return Unexpected(list_error("Missing the list name in " + quoted(argument)));
    }
    if (owner.empty()) {
      return Unexpected(list_error("Missing the owner of the list " + quoted(argument)));
    }
  }
  auto id = resolve_list_id(backend, argument, is_id, default_owner);
  if (!id) return Unexpected(lookup_failure(std::move(id).error()));
  return std::move(id).value();
}

}  // namespace vell
