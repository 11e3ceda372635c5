// The names of the options that the command scripts define, as typed
// constants. ParsedOptions is read only through these, so that a mistyped
// name fails to compile instead of reading as unset. An option added to the
// scripts gets its constant here, in kOptionNames too.
#pragma once

#include <array>
#include <string_view>

namespace vell {

// An option's script name ("relative_dates", "max_id", "display-uri").
class OptionName {
 public:
  explicit constexpr OptionName(std::string_view script_name) : script_name_(script_name) {}
  constexpr std::string_view script_name() const { return script_name_; }

 private:
  std::string_view script_name_;
};

inline constexpr OptionName kAll{"all"};
inline constexpr OptionName kColor{"color"};
inline constexpr OptionName kCsv{"csv"};
inline constexpr OptionName kDecodeUris{"decode_uris"};
inline constexpr OptionName kDisplayUri{"display-uri"};
inline constexpr OptionName kExclude{"exclude"};
inline constexpr OptionName kExcludeHashtags{"exclude-hashtags"};
inline constexpr OptionName kFile{"file"};
inline constexpr OptionName kForce{"force"};
inline constexpr OptionName kId{"id"};
inline constexpr OptionName kIndent{"indent"};
inline constexpr OptionName kLocation{"location"};
inline constexpr OptionName kLong{"long"};
inline constexpr OptionName kMaxId{"max_id"};
inline constexpr OptionName kNumber{"number"};
inline constexpr OptionName kPrivate{"private"};
inline constexpr OptionName kProfile{"profile"};
inline constexpr OptionName kRelativeDates{"relative_dates"};
inline constexpr OptionName kReverse{"reverse"};
inline constexpr OptionName kSinceId{"since_id"};
inline constexpr OptionName kSort{"sort"};
inline constexpr OptionName kStatus{"status"};
inline constexpr OptionName kTile{"tile"};
inline constexpr OptionName kType{"type"};
inline constexpr OptionName kUnsorted{"unsorted"};

// Every constant above.
inline constexpr std::array kOptionNames = {
    kAll,    kColor,   kCsv,     kDecodeUris,    kDisplayUri, kExclude, kExcludeHashtags,
    kFile,   kForce,   kId,      kIndent,        kLocation,   kLong,    kMaxId,
    kNumber, kPrivate, kProfile, kRelativeDates, kReverse,    kSinceId, kSort,
    kStatus, kTile,    kType,    kUnsorted};

}  // namespace vell
