#include "settings/token_answer.h"

#include "settings/form_data.h"

namespace vell {

Expected<FormFields, CliError> read_token_answer(Expected<std::string, FormPostError> posted) {
  if (!posted) return Unexpected<CliError>(ApiError::message(posted.error().display()));
  return parse_form_data(*posted);
}

std::optional<std::string> non_empty_field(const FormFields& fields, const std::string& name) {
  auto found = fields.find(name);
  if (found == fields.end() || found->second.empty()) return std::nullopt;
  return found->second;
}

}  // namespace vell
