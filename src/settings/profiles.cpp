/*
 * Edits and searches the nested maps of the loaded settings in memory. Setting and removing an
 * account first turn the typed name into a stored key through one shared resolver, while adding
 * one takes exact names. Every check that can fail comes before the first change, which is what
 * leaves the settings intact on an error. Removal also uses the active account look-up to decide
 * whether the default must go.
 */
#include "settings/profiles.h"

#include <vector>

#include "core/ascii.h"

namespace vell {

namespace {

// The size check comes first because substr would merely shorten, and an empty prefix matches
// every text.
bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         equals_ignoring_ascii_case(text.substr(0, prefix.size()), prefix);
}

// Both texts of the pair, ASCII-lowercased.
ProfileKey lowercase_profile_key(const ProfileKey& key) {
  return {ascii_lowercase(key.first), ascii_lowercase(key.second)};
}

// One walk over the profile names, in key order, for those that start with
// the typed name ignoring ASCII case.
struct ProfileWalk {
  Profiles::const_iterator position;
  Profiles::const_iterator end;
  std::string_view typed;
};

// The next matching name, or nullopt when the walk is over.
std::optional<std::string> prefix_matches(ProfileWalk& walk) {
  while (walk.position != walk.end) {
    // The position moves on before the return, so the next call resumes after this match; the name
    // itself stays in its map node.
    const std::string& name = (walk.position++)->first;
    if (starts_with_ignoring_ascii_case(name, walk.typed)) return name;
  }
  return std::nullopt;
}

// The stored profile name that a typed name designates (see profiles.h).
Expected<std::string, RcError> resolve_abbreviation(const RcData& data, std::string_view typed) {
  const Profiles& profiles = data.profiles;
  // An exact name wins, so that profiles differing in case only ("Alice"
  // and "alice") can each be chosen.
  if (auto exact = profiles.find(std::string(typed)); exact != profiles.end()) return exact->first;
  // Whole names go before abbreviations: with "bob" and "bobby" stored, "BOB" gives "bob" instead
  // of an ambiguity. Among several, byte order decides: "alice" picks "ALICE" over "Alice", as
  // capitals sort first.
  for (const auto& [name, keys] : profiles) {
    if (equals_ignoring_ascii_case(name, typed)) return name;
  }
  // With "Alan" and "alice" stored, "al" collects both and fails listing "Alan, alice", while
  // "ali" gives "alice". An empty typed name abbreviates every profile, so it succeeds when just
  // one is stored.
  ProfileWalk walk{profiles.begin(), profiles.end(), typed};
  std::vector<std::string> matches;
  while (auto match = prefix_matches(walk)) matches.push_back(std::move(*match));
  if (matches.empty()) return Unexpected(RcError::username_not_found(std::string(typed)));
  if (matches.size() == 1) return std::move(matches.front());
  std::string listed;
  for (const auto& match : matches) {
    if (!listed.empty()) listed += ", ";
    listed += match;
  }
  return Unexpected(RcError::username_ambiguous(std::string(typed), std::move(listed)));
}

}  // namespace

Expected<std::string, RcError> set_active_profile(RcData& data, std::string_view typed,
                                                  const std::optional<std::string>& consumer_key) {
  auto profile = resolve_abbreviation(data, typed);
  if (!profile) return Unexpected(std::move(profile).error());
  // The resolver returns only names taken from this map, so at() finds the entry.
  const ConsumerKeys& keys = data.profiles.at(*profile);
  ConsumerKeys::const_iterator chosen;
  if (consumer_key) {
    chosen = keys.find(*consumer_key);
    if (chosen == keys.end())
      return Unexpected(RcError::consumer_key_missing(*profile, *consumer_key));
  } else {
    // Stepping back from end() of an empty map is undefined, so this check must come first.
    if (keys.empty()) return Unexpected(RcError::no_consumer_keys(*profile));
    // Last means greatest in byte order, not most recently added: of "k1" and "k2" it is "k2".
    chosen = std::prev(keys.end());
  }
  std::string username = chosen->second.username.empty() ? *profile : chosen->second.username;
  // The profile's own name is stored, which the remote commands look up exactly.
  data.configuration.default_profile = ProfileKey{*profile, chosen->first};
  return username;
}

void upsert_credentials(RcData& data, const std::string& profile, const std::string& consumer_key,
                        Credentials credentials) {
  // operator[] creates the profile when it is absent, so a first account needs no separate step.
  data.profiles[profile].insert_or_assign(consumer_key, std::move(credentials));
}

Expected<void, RcError> remove_credentials(RcData& data, std::string_view typed,
                                           const std::optional<std::string>& consumer_key) {
  auto profile = resolve_abbreviation(data, typed);
  if (!profile) return Unexpected(std::move(profile).error());
  auto entry = data.profiles.find(*profile);
  ConsumerKeys& keys = entry->second;
  // The active account is looked up before anything is erased, because afterwards the search could
  // miss it or settle on another entry that differs in case. Only the key is copied out; the
  // credentials pointer would dangle once its entry is gone.
  std::optional<ProfileKey> active;
  if (auto found = find_active_account(data)) active = found->key;
  auto& default_profile = data.configuration.default_profile;

  if (consumer_key) {
    auto key = keys.find(*consumer_key);
    if (key == keys.end())
      return Unexpected(RcError::consumer_key_missing(*profile, *consumer_key));
    // A profile's only key falls through to the removal of the whole profile, so no profile
    // without keys is left behind.
    if (keys.size() > 1) {
      keys.erase(key);
      // Both sides are names as stored, so the exact comparison holds even when the default was
      // written in another case.
      if (active && active->first == *profile && active->second == *consumer_key)
        default_profile.reset();
      return {};
    }
  }
  data.profiles.erase(entry);
  if (default_profile) {
    // With an active entry found, removing "Alice" does not clear a default that belongs to
    // "alice". With none found, the default's key is not stored, so its profile name alone
    // decides, ignoring case: ["Bob", "k9"] is cleared when "bob" is removed.
    bool was_active = active ? active->first == *profile
                             : equals_ignoring_ascii_case(default_profile->first, *profile);
    if (was_active) default_profile.reset();
  }
  return {};
}

std::optional<ActiveAccount> find_active_account(const RcData& data) {
  const auto& named = data.configuration.default_profile;
  if (!named) return std::nullopt;
  if (auto profile = data.profiles.find(named->first); profile != data.profiles.end()) {
    if (auto entry = profile->second.find(named->second); entry != profile->second.end()) {
      return ActiveAccount{*named, &entry->second, true};
    }
  }
  // Both parts must match within one entry, so the walk goes through the keys of every profile,
  // including several whose names differ only in case.
  const ProfileKey wanted = lowercase_profile_key(*named);
  for (const auto& [name, keys] : data.profiles) {
    for (const auto& [key, credentials] : keys) {
      if (lowercase_profile_key({name, key}) == wanted) {
        return ActiveAccount{ProfileKey{name, key}, &credentials, false};
      }
    }
  }
  return std::nullopt;
}

std::string active_user_name(const RcData& data) {
  const auto& active = data.configuration.default_profile;
  return active ? active->first : std::string("unknown");
}

}  // namespace vell
