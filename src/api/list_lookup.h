// A list argument ("[owner/]list", or an id with the `id` option) turned into
// a list id.
#pragma once

#include <string>
#include <string_view>

#include "api/http_backend.h"
#include "api/lookup_error.h"
#include "core/expected.h"

namespace vell {

// With `is_id` the argument itself, without a request. Otherwise the owner
// (the part before the first '/', else `default_owner`) is looked up by name
// (fetch_user: an owner the service does not know is its error, and one
// whose record holds no id is NotFound of the owner) and all of its lists
// are read; the list part picks the first list whose slug (else name) equals
// it ignoring ASCII case, and only when no list does, the first whose slug
// form equals the slug form of the list part (an empty slug form matches
// nothing). Its id is the result; a matching record without an id of digits
// (decimal_id) is NotFound of the argument. With no match, a list part of
// ASCII digits only is taken for a list id typed without the option, and any
// other is NotFound of the argument: a name never goes on as an id.
Expected<std::string, LookupError> resolve_list_id(HttpBackend& backend, std::string_view argument,
                                                   bool is_id, std::string_view default_owner);

}  // namespace vell
