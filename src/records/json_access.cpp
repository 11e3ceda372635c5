/*
 * Looks up one member of a JSON value and hands it on only if it has the wanted kind. The readers
 * by key all start from member, so a value that is no object and an absent key take the same path.
 * The pointers returned refer into the caller's value, so they must not outlive it or a change
 * that removes or replaces the member.
 */
#include "records/json_access.h"

#include <limits>

namespace vell {
namespace {

// A JSON integer within the signed 64-bit range. An unsigned integer above
// 9223372036854775807, any floating-point number (3.0 too) and every other
// kind give nothing.
std::optional<std::int64_t> as_int64(const Json& value) {
  // nlohmann reports both integer kinds as is_number_integer(); tell them apart
  // by the stored type, since reading one as the other reinterprets the bits.
  switch (value.type()) {
    case Json::value_t::number_integer:
      return *value.get_ptr<const Json::number_integer_t*>();
    case Json::value_t::number_unsigned: {
      const auto u = *value.get_ptr<const Json::number_unsigned_t*>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
      }
      return static_cast<std::int64_t>(u);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

const Json* member(const Json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

// A member holding null counts as present, since the lookup then gives a pointer to a null value,
// not nullptr.
bool has_member(const Json& value, std::string_view key) { return member(value, key) != nullptr; }

const Json* object_member(const Json& value, std::string_view key) {
  const Json* m = member(value, key);
  return m != nullptr && m->is_object() ? m : nullptr;
}

const Json* array_member(const Json& value, std::string_view key) {
  const Json* m = member(value, key);
  return m != nullptr && m->is_array() ? m : nullptr;
}

// get_ptr answers a kind mismatch with nullptr, where get_ref would throw.
const std::string* as_string(const Json& value) { return value.get_ptr<const Json::string_t*>(); }

const std::string* string_member(const Json& value, std::string_view key) {
  const Json* m = member(value, key);
  return m == nullptr ? nullptr : as_string(*m);
}

std::string string_or_empty(const Json& value, std::string_view key) {
  const std::string* s = string_member(value, key);
  return s == nullptr ? std::string() : *s;
}

std::optional<std::string> non_empty_string_member(const Json& value, std::string_view key) {
  const std::string* s = string_member(value, key);
  if (s == nullptr || s->empty()) return std::nullopt;
  return *s;
}

std::int64_t count_key(const Json& record, std::string_view key) {
  const Json* m = member(record, key);
  if (m == nullptr) return 0;
  // A stored 0 and an unreadable value give the same key, so they tie when sorted.
  return as_int64(*m).value_or(0);
}

bool member_is_true(const Json& value, std::string_view key) {
  const Json* m = member(value, key);
  return m != nullptr && m->is_boolean() && m->get<bool>();
}

void copy_member(const Json& from, std::string_view from_key, Json& to, std::string_view to_key) {
  const Json* m = member(from, from_key);
  // Indexing by key turns a null target into an object but throws on an array or scalar, so those
  // targets are left untouched.
  if (m == nullptr || !(to.is_object() || to.is_null())) return;
  to[std::string(to_key)] = *m;
}

}  // namespace vell
