// The edits and look-ups of profiles in the loaded settings: finding a
// profile by a typed name, making an account active, adding and removing
// accounts, finding the active account. None of them touches the file; a failure leaves the
// settings as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/expected.h"
#include "settings/rc_data.h"
#include "settings/rc_error.h"

namespace vell {

// A typed profile name, for set_active_profile and remove_credentials,
// designates the name itself when stored, else the first name equal to it
// ignoring ASCII case, else the one name it abbreviates (ignoring ASCII case);
// UsernameNotFound or UsernameAmbiguous otherwise.

// Makes an account active: `default_profile` becomes [profile name, key],
// the key being `consumer_key` or, when none is given, the profile's last
// key. Returns the account's user name (the profile name when the stored
// one is empty).
Expected<std::string, RcError> set_active_profile(RcData& data, std::string_view typed,
                                                  const std::optional<std::string>& consumer_key);

// Stores `credentials` at profiles[profile][consumer_key] (exact names),
// replacing what was there; `default_profile` does not change.
void upsert_credentials(RcData& data, const std::string& profile, const std::string& consumer_key,
                        Credentials credentials);

// Removes one consumer key of a profile, or the whole profile when no key is
// given or the key is its only one. A given key that the profile does not
// hold is ConsumerKeyMissing. When the removed entry was the active one,
// `default_profile` is cleared.
Expected<void, RcError> remove_credentials(RcData& data, std::string_view typed,
                                           const std::optional<std::string>& consumer_key);

// The account that `default_profile` designates.
struct ActiveAccount {
  ProfileKey key;                  // the entry's profile name and consumer key, as stored
  const Credentials* credentials;  // the entry, inside the settings searched
  // `default_profile` names the entry byte for byte. Runs sign only with such
  // an entry; `accounts` and `delete account` also take one found ignoring
  // case, since files made by older versions stored names in other cases.
  bool exact;
};

// The one look-up of the active account: the entry `default_profile` names
// exactly, else the first (in key order) equal to it ignoring ASCII case;
// nothing when there is no `default_profile` or it names no entry.
std::optional<ActiveAccount> find_active_account(const RcData& data);

// The user name of `default_profile`, copied as stored (an empty one
// included, and one the profiles lack); "unknown" when the settings name no
// active account.
std::string active_user_name(const RcData& data);

}  // namespace vell
