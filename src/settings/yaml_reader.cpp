#include "settings/yaml_reader.h"

#include <yaml.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "settings/rc_limits.h"
#include "settings/yaml_scalars.h"

namespace vell {

namespace {

constexpr std::string_view kTagNull = "tag:yaml.org,2002:null";

// Positions and sizes within a text no longer than kRcSizeLimit.
using Offset = std::uint32_t;
static_assert(kRcSizeLimit <= std::numeric_limits<Offset>::max());

struct Mark {
  Offset index = 0;
  Offset line = 0;
  Offset column = 0;
};

// " at line L column C" (counted from 1); nothing at the very start of the text.
std::string position(const Mark& mark) {
  if (mark.index == 0) return {};
  return " at line " + std::to_string(mark.line + 1) + " column " + std::to_string(mark.column + 1);
}

Mark mark_of(const yaml_mark_t& mark) {
  return {static_cast<Offset>(mark.index), static_cast<Offset>(mark.line),
          static_cast<Offset>(mark.column)};
}

// A scalar's resolved tag, as far as the reading rules and the error texts
// tell tags apart.
enum class Tag : std::uint8_t { None, Null, Bool, Int, Float, Other };

// The text of each tag but None and Other.
constexpr std::pair<Tag, std::string_view> kKnownTags[] = {
    {Tag::Null, kTagNull},
    {Tag::Bool, "tag:yaml.org,2002:bool"},
    {Tag::Int, "tag:yaml.org,2002:int"},
    {Tag::Float, "tag:yaml.org,2002:float"},
};

Tag tag_of(const yaml_char_t* tag) {
  if (tag == nullptr) return Tag::None;
  const std::string_view text = reinterpret_cast<const char*>(tag);
  if (text.empty()) return Tag::None;
  for (const auto& [known, known_text] : kKnownTags) {
    if (text == known_text) return known;
  }
  return Tag::Other;
}

// The tag's text as describe_scalar reads it; any other tag as "!".
std::string_view tag_text(Tag tag) {
  if (tag == Tag::None) return {};
  for (const auto& [known, known_text] : kKnownTags) {
    if (tag == known) return known_text;
  }
  return "!";
}

// One parsing event, kept small: a file at the node limit holds twice as
// many events, and every one stays in memory until the records are built.
struct Event {
  enum class Kind : std::uint8_t {
    Scalar,
    SequenceStart,
    SequenceEnd,
    MappingStart,
    MappingEnd,
    Alias
  };
  Kind kind = Kind::Scalar;
  Tag tag = Tag::None;  // a scalar's
  bool plain = false;   // a scalar written in plain style
  Mark mark;
  // A scalar: where its text starts in the document's texts, and its length.
  // An alias: the index of the node its anchor names.
  Offset start = 0;
  Offset length = 0;
};

// The nodes of the one document of a stream, as a flat list of events, and
// the texts of its scalars one after another.
struct Document {
  bool present = false;
  std::vector<Event> events;
  std::string texts;
  std::size_t nodes = 0;

  std::string_view value(const Event& event) const {
    return std::string_view(texts).substr(event.start, event.length);
  }
};

bool is_node(Event::Kind kind) {
  return kind != Event::Kind::SequenceEnd && kind != Event::Kind::MappingEnd;
}

// An alias re-reads the whole node its anchor names, so a short text can
// stand for a huge tree. The nodes that aliases produce may add at most this
// many times the document's own size (its events, plus the bytes of its
// scalars): far more than any hand-written reuse needs, and it keeps the work
// and memory of a read proportional to the file. Beside it, the nodes that
// aliases repeat count towards kRcNodeLimit, and the text they repeat may
// not pass kRcAliasTextLimit.
constexpr std::size_t kAliasGrowthLimit = 20;

std::string mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

class Parser {
 public:
  explicit Parser(std::string_view text) {
    yaml_parser_initialize(&parser_);
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
  }
  ~Parser() { yaml_parser_delete(&parser_); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  bool next(yaml_event_t& event) { return yaml_parser_parse(&parser_, &event) != 0; }

  std::string error_text() const {
    std::string text = parser_.problem != nullptr ? parser_.problem : "unknown error";
    if (parser_.error == YAML_READER_ERROR) {
      if (parser_.problem_offset != 0)
        text += " at position " + std::to_string(parser_.problem_offset);
      return text;
    }
    text += position(mark_of(parser_.problem_mark));
    if (parser_.context != nullptr) {
      text += std::string(", ") + parser_.context + position(mark_of(parser_.context_mark));
    }
    return text;
  }

 private:
  yaml_parser_t parser_;
};

struct EventGuard {
  yaml_event_t& event;
  ~EventGuard() { yaml_event_delete(&event); }
};

std::string text_of(const yaml_char_t* text) {
  return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

Expected<Document, std::string> load_document(std::string_view text) {
  if (text.size() > kRcSizeLimit) {
    return Unexpected("the settings file is longer than the limit of " + mebibytes(kRcSizeLimit));
  }
  Parser parser(text);
  Document document;
  std::map<std::string, std::size_t, std::less<>> anchors;
  std::size_t depth = 0;
  for (;;) {
    yaml_event_t raw;
    if (!parser.next(raw)) return Unexpected(parser.error_text());
    EventGuard guard{raw};
    Event event{};
    event.mark = mark_of(raw.start_mark);
    const yaml_char_t* anchor = nullptr;
    switch (raw.type) {
      case YAML_STREAM_END_EVENT:
        return document;
      case YAML_DOCUMENT_START_EVENT:
        if (document.present) {
          return Unexpected(std::string(
              "deserializing from YAML containing more than one document is not supported"));
        }
        document.present = true;
        continue;
      case YAML_ALIAS_EVENT: {
        auto found = anchors.find(text_of(raw.data.alias.anchor));
        if (found == anchors.end()) return Unexpected("unknown anchor" + position(event.mark));
        event.kind = Event::Kind::Alias;
        event.start = static_cast<Offset>(found->second);
        break;
      }
      case YAML_SCALAR_EVENT:
        event.kind = Event::Kind::Scalar;
        event.start = static_cast<Offset>(document.texts.size());
        event.length = static_cast<Offset>(raw.data.scalar.length);
        document.texts.append(reinterpret_cast<const char*>(raw.data.scalar.value),
                              raw.data.scalar.length);
        event.tag = tag_of(raw.data.scalar.tag);
        event.plain = raw.data.scalar.style == YAML_PLAIN_SCALAR_STYLE;
        anchor = raw.data.scalar.anchor;
        break;
      case YAML_SEQUENCE_START_EVENT:
        event.kind = Event::Kind::SequenceStart;
        anchor = raw.data.sequence_start.anchor;
        break;
      case YAML_SEQUENCE_END_EVENT:
        event.kind = Event::Kind::SequenceEnd;
        --depth;
        break;
      case YAML_MAPPING_START_EVENT:
        event.kind = Event::Kind::MappingStart;
        anchor = raw.data.mapping_start.anchor;
        break;
      case YAML_MAPPING_END_EVENT:
        event.kind = Event::Kind::MappingEnd;
        --depth;
        break;
      default:  // stream start, document end, nothing
        continue;
    }
    if ((event.kind == Event::Kind::SequenceStart || event.kind == Event::Kind::MappingStart) &&
        ++depth > kRcNestingLimit) {
      return Unexpected("nesting deeper than the limit of " + std::to_string(kRcNestingLimit) +
                        " levels" + position(event.mark));
    }
    if (is_node(event.kind) && ++document.nodes > kRcNodeLimit) {
      return Unexpected("the settings file holds more than the limit of " +
                        std::to_string(kRcNodeLimit) + " YAML nodes" + position(event.mark));
    }
    // An anchor names its node from here on, a later one of the same name replacing it.
    if (anchor != nullptr) anchors[text_of(anchor)] = document.events.size();
    document.events.push_back(event);
  }
}

// Where a value sits in the records, as error texts show it:
// profiles.P.K.token, configuration.default_profile[1], profiles.?
struct Path {
  enum class Kind { Root, Key, Index, Unknown };
  Kind kind = Kind::Root;
  const Path* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;

  static Path key_of(const Path& parent, std::string_view key) {
    return {Kind::Key, &parent, key, 0};
  }
  static Path index_of(const Path& parent, std::size_t index) {
    return {Kind::Index, &parent, {}, index};
  }
  static Path unknown(const Path& parent) { return {Kind::Unknown, &parent, {}, 0}; }

  std::string text() const {
    switch (kind) {
      case Kind::Root:
        return {};
      case Kind::Key:
        return prefix() + std::string(key);
      case Kind::Index:
        return parent->text() + "[" + std::to_string(index) + "]";
      case Kind::Unknown:
        return prefix() + "?";
    }
    return {};
  }

 private:
  std::string prefix() const {
    return parent->kind == Kind::Root ? std::string() : parent->text() + ".";
  }
};

using Error = Unexpected<std::string>;

Error content_error(const Path& path, const std::string& message, const Mark& mark) {
  std::string where = path.text();
  return Error((where.empty() ? std::string() : where + ": ") + message + position(mark));
}

constexpr std::array<std::string_view, 2> kRcFields = {"configuration", "profiles"};
constexpr std::array<std::string_view, 1> kConfigurationFields = {"default_profile"};
constexpr std::array<std::string_view, 6> kCredentialsFields = {
    "username", "consumer_key", "consumer_secret", "token", "secret", "bearer_token"};

// Builds the records from the events of the document. Every reader takes the
// position of a node (which may be an alias), moves it past that node, and
// reads the node itself (an alias's target) by the rules of its place.
class RecordReader {
 public:
  explicit RecordReader(const Document& document)
      : document_(document),
        events_(document.events),
        nodes_(document.nodes),
        alias_limit_(extent_of(0, events_.size()).size * kAliasGrowthLimit) {}

  Expected<RcData, std::string> read() {
    RcData data;
    if (events_.empty()) return data;
    std::size_t cursor = 0;
    const Path root;
    auto node = take(cursor);
    if (!node) return Error(node.error());
    if (is_empty_plain(*node)) return data;
    if (kind(*node) != Event::Kind::MappingStart) return invalid_type(*node, "struct RcData", root);
    auto done =
        read_fields(*node, root, kRcFields,
                    [&](std::size_t field, std::size_t& value,
                        const Path& path) -> Expected<void, std::string> {
                      if (field == 0) {
                        auto configuration = read_configuration(value, path);
                        if (!configuration) return Error(configuration.error());
                        data.configuration = std::move(*configuration);
                      } else {
                        auto profiles = read_map<ConsumerKeys>(
                            value, path, [&](std::size_t& keys, const Path& keys_path) {
                              return read_map<Credentials>(
                                  keys, keys_path, [&](std::size_t& entry, const Path& entry_path) {
                                    return read_credentials(entry, entry_path);
                                  });
                            });
                        if (!profiles) return Error(profiles.error());
                        data.profiles = std::move(*profiles);
                      }
                      return {};
                    });
    if (!done) return Error(done.error());
    return data;
  }

 private:
  enum class Presence { Absent, Present, InvalidNull };

  Event::Kind kind(std::size_t node) const { return events_[node].kind; }

  bool is_empty_plain(std::size_t node) const {
    const Event& event = events_[node];
    return event.kind == Event::Kind::Scalar && event.plain && event.length == 0;
  }

  // The index just after the node at `index`; aliases are not followed.
  std::size_t skip(std::size_t index) const {
    std::size_t depth = 0;
    do {
      switch (events_[index].kind) {
        case Event::Kind::SequenceStart:
        case Event::Kind::MappingStart:
          ++depth;
          break;
        case Event::Kind::SequenceEnd:
        case Event::Kind::MappingEnd:
          --depth;
          break;
        default:
          break;
      }
      ++index;
    } while (depth != 0);
    return index;
  }

  struct Extent {
    std::size_t size = 0;   // one for each event, plus the bytes of each scalar's text
    std::size_t nodes = 0;  // the events that are nodes
    std::size_t text = 0;   // the bytes of the scalars' texts
  };

  // What the events [begin, end) hold.
  Extent extent_of(std::size_t begin, std::size_t end) const {
    Extent extent;
    for (std::size_t i = begin; i < end; ++i) {
      extent.text += events_[i].length;
      if (is_node(events_[i].kind)) ++extent.nodes;
    }
    extent.size = (end - begin) + extent.text;
    return extent;
  }

  // The node to read at `cursor` (an alias's target), moving `cursor` past it.
  // An alias is charged the whole node it repeats before anything is read.
  Expected<std::size_t, std::string> take(std::size_t& cursor) {
    const Event& event = events_[cursor];
    if (event.kind == Event::Kind::Alias) {
      const Extent repeated = extent_of(event.start, skip(event.start));
      alias_size_ += repeated.size;
      nodes_ += repeated.nodes;
      alias_text_ += repeated.text;
      if (alias_size_ > alias_limit_) {
        return Error("repetition limit exceeded: aliases may add at most " +
                     std::to_string(kAliasGrowthLimit) + " times the file's own size" +
                     position(event.mark));
      }
      if (nodes_ > kRcNodeLimit) {
        return Error(
            "repetition limit exceeded: with the nodes that aliases repeat, the "
            "settings hold more than the limit of " +
            std::to_string(kRcNodeLimit) + " YAML nodes" + position(event.mark));
      }
      if (alias_text_ > kRcAliasTextLimit) {
        return Error("repetition limit exceeded: aliases repeat more than " +
                     mebibytes(kRcAliasTextLimit) + " of text" + position(event.mark));
      }
      ++cursor;
      return event.start;
    }
    std::size_t node = cursor;
    cursor = skip(cursor);
    return node;
  }

  std::string describe(std::size_t node) const {
    const Event& event = events_[node];
    switch (event.kind) {
      case Event::Kind::Scalar:
        return describe_scalar(document_.value(event), event.plain, tag_text(event.tag));
      case Event::Kind::SequenceStart:
        return "sequence";
      default:
        return "map";
    }
  }

  Error invalid_type(std::size_t node, std::string_view expected, const Path& path) const {
    return content_error(path,
                         "invalid type: " + describe(node) + ", expected " + std::string(expected),
                         events_[node].mark);
  }

  // The rules shared by the two optional fields.
  Presence presence(std::size_t node) const {
    const Event& event = events_[node];
    if (event.kind != Event::Kind::Scalar || !event.plain) return Presence::Present;
    const std::string_view value = document_.value(event);
    if (event.tag == Tag::None)
      return is_null_word(value, true) ? Presence::Absent : Presence::Present;
    if (event.tag == Tag::Null)
      return is_null_word(value, false) ? Presence::Absent : Presence::InvalidNull;
    return Presence::Present;
  }

  Expected<std::string, std::string> text_of_node(std::size_t node, std::string_view expected,
                                                  const Path& path) const {
    if (kind(node) != Event::Kind::Scalar) return invalid_type(node, expected, path);
    return std::string(document_.value(events_[node]));
  }

  Expected<std::string, std::string> read_text(std::size_t& cursor, const Path& path) {
    auto node = take(cursor);
    if (!node) return Error(node.error());
    return text_of_node(*node, "a string", path);
  }

  Expected<std::optional<std::string>, std::string> read_optional_text(std::size_t& cursor,
                                                                       const Path& path) {
    auto node = take(cursor);
    if (!node) return Error(node.error());
    switch (presence(*node)) {
      case Presence::Absent:
        return std::optional<std::string>();
      case Presence::InvalidNull:
        return content_error(path, "invalid value: " + describe(*node) + ", expected null",
                             events_[*node].mark);
      case Presence::Present:
        break;
    }
    auto text = text_of_node(*node, "a string", path);
    if (!text) return Error(text.error());
    return std::optional<std::string>(std::move(*text));
  }

  // The entries of the mapping `node`; `on_entry` gets the resolved key node,
  // whether the key was written as an alias, and the position of the value,
  // which it must move past the value.
  template <class OnEntry>
  Expected<void, std::string> for_each_entry(std::size_t node, OnEntry&& on_entry) {
    std::size_t cursor = node + 1;
    while (kind(cursor) != Event::Kind::MappingEnd) {
      bool key_is_alias = kind(cursor) == Event::Kind::Alias;
      auto key = take(cursor);
      if (!key) return Error(key.error());
      auto done = on_entry(*key, key_is_alias, cursor);
      if (!done) return done;
    }
    return {};
  }

  // A record: its keys name fields; unknown keys are skipped with their values.
  template <std::size_t N, class OnField>
  Expected<void, std::string> read_fields(std::size_t node, const Path& path,
                                          const std::array<std::string_view, N>& names,
                                          OnField&& on_field) {
    std::array<bool, N> seen{};
    return for_each_entry(
        node,
        [&](std::size_t key, bool key_is_alias, std::size_t& value) -> Expected<void, std::string> {
          if (kind(key) != Event::Kind::Scalar) return invalid_type(key, "field identifier", path);
          const std::string_view name = document_.value(events_[key]);
          std::size_t field = 0;
          while (field < N && names[field] != name) ++field;
          if (field == N) {
            value = skip(value);
            return {};
          }
          if (seen[field]) {
            return content_error(path, "duplicate field `" + std::string(name) + "`",
                                 events_[node].mark);
          }
          seen[field] = true;
          Path value_path = key_is_alias ? Path::unknown(path) : Path::key_of(path, name);
          return on_field(field, value, value_path);
        });
  }

  Expected<Configuration, std::string> read_configuration(std::size_t& cursor, const Path& path) {
    Configuration configuration;
    auto node = take(cursor);
    if (!node) return Error(node.error());
    if (is_empty_plain(*node)) return configuration;
    if (kind(*node) != Event::Kind::MappingStart)
      return invalid_type(*node, "struct Configuration", path);
    auto done = read_fields(*node, path, kConfigurationFields,
                            [&](std::size_t, std::size_t& value,
                                const Path& value_path) -> Expected<void, std::string> {
                              auto pair = read_default_profile(value, value_path);
                              if (!pair) return Error(pair.error());
                              configuration.default_profile = std::move(*pair);
                              return {};
                            });
    if (!done) return Error(done.error());
    return configuration;
  }

  Expected<std::optional<ProfileKey>, std::string> read_default_profile(std::size_t& cursor,
                                                                        const Path& path) {
    static constexpr std::string_view kPair = "a tuple of size 2";
    auto node = take(cursor);
    if (!node) return Error(node.error());
    const Mark& mark = events_[*node].mark;
    switch (presence(*node)) {
      case Presence::Absent:
        return std::optional<ProfileKey>();
      case Presence::InvalidNull:
        return content_error(path, "invalid value: " + describe(*node) + ", expected null", mark);
      case Presence::Present:
        break;
    }
    if (kind(*node) != Event::Kind::SequenceStart) return invalid_type(*node, kPair, path);
    std::size_t item = *node + 1;
    std::array<std::string, 2> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (kind(item) == Event::Kind::SequenceEnd) {
        return content_error(
            path, "invalid length " + std::to_string(i) + ", expected " + std::string(kPair), mark);
      }
      auto text = read_text(item, Path::index_of(path, i));
      if (!text) return Error(text.error());
      texts[i] = std::move(*text);
    }
    std::size_t length = texts.size();
    for (; kind(item) != Event::Kind::SequenceEnd; ++length) item = skip(item);
    if (length != texts.size()) {
      return content_error(
          path, "invalid length " + std::to_string(length) + ", expected sequence of 2 elements",
          mark);
    }
    return std::optional<ProfileKey>(ProfileKey{std::move(texts[0]), std::move(texts[1])});
  }

  Expected<Credentials, std::string> read_credentials(std::size_t& cursor, const Path& path) {
    Credentials credentials;
    auto node = take(cursor);
    if (!node) return Error(node.error());
    if (is_empty_plain(*node)) return credentials;
    if (kind(*node) != Event::Kind::MappingStart)
      return invalid_type(*node, "struct Credentials", path);
    std::array<std::string*, 5> texts = {&credentials.username, &credentials.consumer_key,
                                         &credentials.consumer_secret, &credentials.token,
                                         &credentials.secret};
    auto done = read_fields(*node, path, kCredentialsFields,
                            [&](std::size_t field, std::size_t& value,
                                const Path& value_path) -> Expected<void, std::string> {
                              if (field < texts.size()) {
                                auto text = read_text(value, value_path);
                                if (!text) return Error(text.error());
                                *texts[field] = std::move(*text);
                              } else {
                                auto token = read_optional_text(value, value_path);
                                if (!token) return Error(token.error());
                                credentials.bearer_token = std::move(*token);
                              }
                              return {};
                            });
    if (!done) return Error(done.error());
    return credentials;
  }

  // A map from texts to values read by `read_value`; a later entry of the
  // same key replaces the earlier one.
  template <class T, class ReadValue>
  Expected<std::map<std::string, T>, std::string> read_map(std::size_t& cursor, const Path& path,
                                                           ReadValue&& read_value) {
    std::map<std::string, T> map;
    auto node = take(cursor);
    if (!node) return Error(node.error());
    if (is_empty_plain(*node)) return map;
    if (kind(*node) != Event::Kind::MappingStart) return invalid_type(*node, "a map", path);
    auto done = for_each_entry(
        *node,
        [&](std::size_t key, bool key_is_alias, std::size_t& value) -> Expected<void, std::string> {
          auto name = text_of_node(key, "a string", path);
          if (!name) return Error(name.error());
          Path value_path = key_is_alias ? Path::unknown(path) : Path::key_of(path, *name);
          Expected<T, std::string> entry = read_value(value, value_path);
          if (!entry) return Error(entry.error());
          map.insert_or_assign(std::move(*name), std::move(*entry));
          return {};
        });
    if (!done) return Error(done.error());
    return map;
  }

  const Document& document_;
  const std::vector<Event>& events_;
  std::size_t nodes_;  // the document's, then those that aliases repeat too
  std::size_t alias_size_ = 0;
  std::size_t alias_text_ = 0;
  std::size_t alias_limit_;
};

}  // namespace

Expected<RcData, std::string> parse_rc_text(std::string_view text) {
  auto document = load_document(text);
  if (!document) return Error(document.error());
  if (!document->present) return RcData{};
  return RecordReader(*document).read();
}

}  // namespace vell
