#include "manifest/parse_manifest.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/utf8.h"
#include "manifest/script_patterns.h"

namespace vell {

namespace {

using re2::RE2;
using re2::StringPiece;

// Constant name to its value, as text.
using ConstantTable = std::unordered_map<std::string, std::string>;

std::string_view view(const StringPiece& piece) { return {piece.data(), piece.size()}; }

// Searches `text` for `pattern`; groups[0] is the whole match, then the
// capture groups (a group that took no part has a null data pointer).
template <std::size_t N>
bool search(const RE2& pattern, std::string_view text, StringPiece (&groups)[N]) {
  return pattern.Match(StringPiece(text.data(), text.size()), 0, text.size(), RE2::UNANCHORED,
                       groups, static_cast<int>(N));
}

// The script split at line feeds, each line trimmed of white space (which
// also drops the carriage return of a CR LF ending).
std::vector<std::string_view> trimmed_lines(std::string_view script) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < script.size()) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    lines.push_back(trim_white_space(script.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

bool starts_with_upper_ascii(std::string_view line) {
  return !line.empty() && line.front() >= 'A' && line.front() <= 'Z';
}

ConstantTable read_constants(const std::vector<std::string_view>& lines,
                             const ScriptPatterns& patterns) {
  ConstantTable constants;
  for (std::string_view line : lines) {
    // A trimmed line starts with no white space, so a constant line starts
    // with its name; this skips the search on every other line.
    if (!starts_with_upper_ascii(line)) continue;
    StringPiece groups[5];
    if (!search(patterns.constant, line, groups)) continue;
    for (int i = 2; i <= 4; ++i) {
      if (groups[i].data() != nullptr) {
        constants[std::string(view(groups[1]))] = std::string(view(groups[i]));
        break;
      }
    }
  }
  return constants;
}

// Group 1 of the first match of `pattern` in `text`, if any. `keyword` is a
// literal that every match contains, tested first to skip hopeless searches.
std::optional<std::string_view> first_group(const RE2& pattern, std::string_view keyword,
                                            std::string_view text) {
  if (text.find(keyword) == std::string_view::npos) return std::nullopt;
  StringPiece groups[2];
  if (!search(pattern, text, groups)) return std::nullopt;
  return view(groups[1]);
}

// `attributes` is the rest of the option's line after the closing quote of
// its name.
OptionSpec read_option_spec(std::string_view name, std::string_view attributes,
                            const ConstantTable& constants, const ScriptPatterns& patterns) {
  OptionSpec option_spec;
  option_spec.name = std::string(name);

  if (auto letter = first_group(patterns.short_option, "aliases:", attributes)) {
    // One ASCII letter.
    option_spec.short_name = static_cast<char32_t>(static_cast<unsigned char>(letter->front()));
  }
  const std::optional<std::string_view> type = first_group(patterns.type, "type:", attributes);
  if (auto words = first_group(patterns.enum_words, "enum:", attributes)) {
    option_spec.enum_values = split_white_space(*words);
  }
  if (auto banner = first_group(patterns.banner, "banner:", attributes)) {
    option_spec.banner = std::string(*banner);
  }

  if (auto quoted = first_group(patterns.default_quoted, "default:", attributes)) {
    option_spec.default_value = std::string(*quoted);
  } else if (auto bare = first_group(patterns.default_bare, "default:", attributes)) {
    if (*bare != "nil") option_spec.default_value = std::string(*bare);
  } else if (auto constant = first_group(patterns.default_const, "default:", attributes)) {
    auto found = constants.find(std::string(*constant));
    if (found != constants.end()) option_spec.default_value = found->second;
  }

  option_spec.takes_value = type ? *type != "boolean" : !option_spec.enum_values.empty();
  return option_spec;
}

// Replaces each #{NAME} by the constant's value, left to right without
// reading a replacement again; unknown names stay as written.
std::string interpolate(std::string_view text, const ConstantTable& constants,
                        const ScriptPatterns& patterns) {
  if (text.find("#{") == std::string_view::npos) return std::string(text);
  const StringPiece whole(text.data(), text.size());
  std::string out;
  std::size_t position = 0;
  StringPiece groups[2];
  while (position < text.size() &&
         patterns.interpolation.Match(whole, position, text.size(), RE2::UNANCHORED, groups, 2)) {
    const auto match_start = static_cast<std::size_t>(groups[0].data() - text.data());
    out.append(text.substr(position, match_start - position));
    auto found = constants.find(std::string(view(groups[1])));
    out.append(found != constants.end() ? std::string_view(found->second) : view(groups[0]));
    position = match_start + groups[0].size();
  }
  out.append(text.substr(position));
  return out;
}

struct PendingDescription {
  std::string usage;
  std::string text;
};

// Reads the declaration lines of one script.
class DeclarationReader {
 public:
  DeclarationReader(const ConstantTable& constants, const ScriptPatterns& patterns)
      : constants_(constants), patterns_(patterns) {}

  void read(std::string_view line) {
    // Every line pattern starts with ^\s* and a keyword; on a trimmed line
    // the keyword must open the line, so test for it before searching.
    StringPiece groups[3];
    if (line.starts_with("class_option") && search(patterns_.class_option, line, groups)) {
      manifest_.class_options.push_back(option_spec(line, view(groups[1]), view(groups[2])));
    } else if (line.starts_with("desc") && search(patterns_.desc, line, groups)) {
      pending_description_ =
          PendingDescription{interpolate(view(groups[1]), constants_, patterns_),
                             interpolate(view(groups[2]), constants_, patterns_)};
      pending_options_.clear();
    } else if (const OptionSpec* seen = seen_method_option(line)) {
      pending_options_.push_back(*seen);
    } else if (line.starts_with("method_option") && search(patterns_.method_option, line, groups)) {
      pending_options_.push_back(option_spec(line, view(groups[1]), view(groups[2])));
    } else if (line.starts_with("subcommand") && search(patterns_.subcommand, line, groups)) {
      add_command(std::string(view(groups[1])), std::string(view(groups[2])));
    } else if (line.starts_with("def") && search(patterns_.def, line, groups)) {
      add_command(std::string(view(groups[1])), std::nullopt);
    } else if (line.starts_with("map") && search(patterns_.map, line, groups)) {
      add_aliases(view(groups[1]), std::string(view(groups[2])));
    }
  }

  ClassManifest finish() && { return std::move(manifest_); }

 private:
  // Scripts repeat the same option lines many times; within one script the
  // constants are fixed, so one line always reads the same.
  const OptionSpec& option_spec(std::string_view line, std::string_view name,
                                std::string_view attributes) {
    auto found = option_lines_.find(line);
    if (found == option_lines_.end()) {
      found = option_lines_.emplace(line, read_option_spec(name, attributes, constants_, patterns_))
                  .first;
    }
    return found->second;
  }

  // A line already read as a method_option line (a class_option line never
  // starts with "method_option").
  const OptionSpec* seen_method_option(std::string_view line) const {
    if (!line.starts_with("method_option")) return nullptr;
    auto found = option_lines_.find(line);
    return found != option_lines_.end() ? &found->second : nullptr;
  }

  // A `def` or `subcommand` line completes the pending description, if any.
  void add_command(std::string method, std::optional<std::string> subcommand_class) {
    if (!pending_description_) return;
    UsageWords usage = parse_usage(pending_description_->usage);
    CommandSpec command;
    command.word = std::move(usage.word);
    command.required_args = usage.required_args;
    command.method = method;
    command.description = std::move(pending_description_->text);
    command.options = std::move(pending_options_);
    command.subcommand_class = std::move(subcommand_class);
    pending_options_.clear();
    pending_description_.reset();
    method_index_[std::move(method)] = manifest_.commands.size();
    manifest_.commands.push_back(std::move(command));
  }

  void add_aliases(std::string_view words, const std::string& method) {
    auto found = method_index_.find(method);
    if (found == method_index_.end()) return;
    std::vector<std::string>& aliases = manifest_.commands[found->second].aliases;
    for (std::string& word : split_white_space(words)) aliases.push_back(std::move(word));
  }

  const ConstantTable& constants_;
  const ScriptPatterns& patterns_;
  ClassManifest manifest_;
  std::optional<PendingDescription> pending_description_;
  std::vector<OptionSpec> pending_options_;
  std::unordered_map<std::string, std::size_t> method_index_;
  std::unordered_map<std::string_view, OptionSpec> option_lines_;
};

}  // namespace

UsageWords parse_usage(std::string_view usage) {
  std::vector<std::string> words = split_white_space(usage);
  UsageWords result;
  if (words.empty()) return result;
  result.word = words.front();
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::string_view word = words[i];
    while (!word.empty() && word.front() == ',') word.remove_prefix(1);
    while (!word.empty() && word.back() == ',') word.remove_suffix(1);
    if (word == "SUBCOMMAND" || word == "...ARGS") continue;
    const bool optional = !word.empty() && word.front() == '[' && word.back() == ']';
    while (!word.empty() && word.front() == '[') word.remove_prefix(1);
    while (!word.empty() && word.back() == ']') word.remove_suffix(1);
    if (word.empty()) continue;
    if (!optional) ++result.required_args;
  }
  return result;
}

ClassManifest parse_manifest(std::string_view script) {
  // A script in ASCII (all of ours) needs only the patterns for ASCII text.
  const ScriptPatterns& patterns = script_patterns_for(script);
  const std::vector<std::string_view> lines = trimmed_lines(script);
  // Constants first, so that one can be used above its definition.
  const ConstantTable constants = read_constants(lines, patterns);
  DeclarationReader reader(constants, patterns);
  for (std::string_view line : lines) reader.read(line);
  return std::move(reader).finish();
}

}  // namespace vell
