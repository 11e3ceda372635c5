// The answer of one token request of the authorization flow: the signed form
// POST's result read as form fields, its failure as the flow's error.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "api/form_post.h"
#include "commands/cli_error.h"
#include "core/expected.h"

namespace vell {

using FormFields = std::map<std::string, std::string>;

// The body parsed as form data; a FormPostError becomes CliError Api with
// the error's text as its message.
Expected<FormFields, CliError> read_token_answer(Expected<std::string, FormPostError> posted);

// The field's value when it is present and not empty.
std::optional<std::string> non_empty_field(const FormFields& fields, const std::string& name);

}  // namespace vell
