#include "records/record_ids.h"

#include "core/ascii.h"
#include "records/json_access.h"

namespace vell {

std::optional<std::string> value_text(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return *value.get_ptr<const Json::string_t*>();
    case Json::value_t::number_integer:
      return std::to_string(*value.get_ptr<const Json::number_integer_t*>());
    case Json::value_t::number_unsigned:
      return std::to_string(*value.get_ptr<const Json::number_unsigned_t*>());
    case Json::value_t::boolean:
      return std::string(*value.get_ptr<const Json::boolean_t*>() ? "true" : "false");
    default:
      return std::nullopt;
  }
}

std::optional<std::string> object_id(const Json& record) {
  if (const std::string* id_str = string_member(record, "id_str")) return *id_str;
  if (const Json* id = member(record, "id")) return value_text(*id);
  return std::nullopt;
}

std::optional<std::string> decimal_id(const Json& record) {
  std::optional<std::string> id = object_id(record);
  if (!id || !is_ascii_digits(*id)) return std::nullopt;
  return id;
}

RecordIndex index_by_id(const Json::array_t& records) {
  RecordIndex index;
  index.reserve(records.size());
  for (const Json& record : records) {
    if (auto id = object_id(record)) index.insert_or_assign(std::move(*id), record);
  }
  return index;
}

RecordIndex index_by_id(const Json& records) {
  if (!records.is_array()) return {};
  return index_by_id(*records.get_ptr<const Json::array_t*>());
}

std::vector<std::string> record_ids(const Json::array_t& records) {
  std::vector<std::string> ids;
  ids.reserve(records.size());
  for (const Json& record : records) {
    if (auto id = object_id(record)) ids.push_back(std::move(*id));
  }
  return ids;
}

std::vector<std::string> response_ids(const Json& response) {
  if (const Json* ids = array_member(response, "ids")) {
    std::vector<std::string> out;
    for (const Json& element : *ids) {
      if (auto text = value_text(element)) out.push_back(std::move(*text));
    }
    return out;
  }
  const Json* data = member(response, "data");
  if (data == nullptr) return {};
  if (data->is_array()) return record_ids(*data->get_ptr<const Json::array_t*>());
  if (auto id = object_id(*data)) return {std::move(*id)};
  return {};
}

std::optional<std::string> author_id_or(std::optional<std::string> given, const Json& post) {
  if (given) return given;
  if (const std::string* author = string_member(post, "author_id")) return *author;
  return std::nullopt;
}

std::optional<std::string> id_or_data_id(std::optional<std::string> given, const Json& response) {
  if (given) return given;
  if (const Json* data = member(response, "data")) return object_id(*data);
  return std::nullopt;
}

}  // namespace vell
