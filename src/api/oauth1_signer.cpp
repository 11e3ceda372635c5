/*
 * Signs requests with OAuth 1.0 HMAC-SHA1 and returns the Authorization header along with the form
 * body it covers. Protocol fields, form parameters and the URL's query are merged into one
 * normalized text, which is signed with the consumer and token secrets. The signature then joins
 * the protocol fields in the header. The nonce and clock are passed in as functions, so fixed ones
 * make the result repeatable.
 */
#include "api/oauth1_signer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "api/url.h"
#include "core/ascii.h"
#include "core/base64.h"
#include "core/crypto_library.h"

namespace vell {
namespace {

// The base string URI: scheme and host in lower case, the default port
// dropped, no query or fragment. Also returns the query text.
std::pair<std::string, std::string_view> split_base_uri(std::string_view url) {
  std::string_view query;
  std::string_view rest = url;
  if (auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);
  if (auto mark = rest.find('?'); mark != std::string_view::npos) {
    query = rest.substr(mark + 1);
    rest = rest.substr(0, mark);
  }
  const auto scheme_end = rest.find("://");
  if (scheme_end == std::string_view::npos) return {std::string(rest), query};
  std::string scheme(rest.substr(0, scheme_end));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), ascii_lower);
  std::string_view after = rest.substr(scheme_end + 3);
  const auto path_start = after.find('/');
  std::string authority(after.substr(0, path_start));
  // A URL without a path is signed as if it had "/".
  std::string_view path = path_start == std::string_view::npos ? "/" : after.substr(path_start);
  std::transform(authority.begin(), authority.end(), authority.begin(), ascii_lower);
  if ((scheme == "http" && authority.ends_with(":80")) ||
      (scheme == "https" && authority.ends_with(":443"))) {
    authority.erase(authority.rfind(':'));
  }
  return {scheme + "://" + authority + std::string(path), query};
}

// Empty without libcrypto; no request goes out then (libcurl needs it too).
std::string hmac_sha1_base64(std::string_view key, std::string_view message) {
  const CryptoLibrary* crypto = crypto_library();
  if (crypto == nullptr) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_length = 0;
  if (crypto->hmac(crypto->sha1(), key.data(), static_cast<int>(key.size()),
                   reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
                   &digest_length) == nullptr) {
    return {};
  }
  // An SHA-1 digest is 20 bytes, so the signature is 28 characters of Base64.
  return base64_encode(std::string_view(reinterpret_cast<const char*>(digest), digest_length));
}

std::int64_t system_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// 32 random letters and digits from the system's cryptographic generator.
std::string random_nonce() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[32];
  const CryptoLibrary* crypto = crypto_library();
  if (crypto == nullptr || crypto->rand_bytes(bytes, sizeof bytes) != 1) {
    // The generator failed: fall back to the clock so the nonce still varies.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
      bytes[i] = static_cast<unsigned char>(static_cast<unsigned long long>(now) >> (i % 8 * 8));
    }
  }
  std::string nonce;
  // 62 is the length of kAlphabet without its closing zero, and the two must change together. Byte
  // 63 gives index 1, 'B'.
  for (unsigned char byte : bytes) nonce += kAlphabet[byte % 62];
  return nonce;
}

}  // namespace

OAuth1Signer::OAuth1Signer() : OAuth1Signer(random_nonce, system_seconds) {}

OAuth1Signer::OAuth1Signer(NonceSource nonce, Clock clock)
    : nonce_(std::move(nonce)), clock_(std::move(clock)) {}

SignedRequest OAuth1Signer::sign(std::string_view method, std::string_view url,
                                 const Token& consumer, const std::optional<Token>& token,
                                 const Params& params) const {
  Params oauth = {
      {"oauth_consumer_key", consumer.key},
      {"oauth_nonce", nonce_()},
      {"oauth_signature_method", "HMAC-SHA1"},
      {"oauth_timestamp", std::to_string(clock_())},
  };
  // Without a token the field is left out altogether rather than sent empty.
  if (token) oauth.emplace_back("oauth_token", token->key);
  oauth.emplace_back("oauth_version", "1.0");

  // Every parameter, encoded, sorted by name and then by value.
  const auto [base_uri, query] = split_base_uri(url);
  // Encoding comes before sorting because the order is that of the encoded bytes: a name starting
  // with a non-ASCII letter begins with '%' once encoded and sorts ahead of "a", though its raw
  // bytes would sort after.
  std::vector<std::pair<std::string, std::string>> encoded;
  const auto add = [&](std::string_view key, std::string_view value) {
    encoded.emplace_back(percent_encode(key), percent_encode(value));
  };
  for (const auto& [key, value] : oauth) add(key, value);
  for (const auto& [key, value] : params) add(key, value);
  std::string_view rest = query;
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    std::string_view piece = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    if (piece.empty()) continue;
    const auto equals = piece.find('=');
    // Decoded first so that `add` encodes exactly once: "a%20b" becomes "a b" and then "a%20b"
    // again, where encoding it directly would give "a%2520b". A piece without '=' counts as a name
    // with an empty value.
    add(form_decode(piece.substr(0, equals)),
        equals == std::string_view::npos ? std::string() : form_decode(piece.substr(equals + 1)));
  }
  // Repeated names are all kept, ordered by value: "a=2&a=1" is signed as "a=1&a=2".
  std::sort(encoded.begin(), encoded.end());
  std::string normalized;
  for (const auto& [key, value] : encoded) {
    if (!normalized.empty()) normalized += '&';
    normalized += key;
    normalized += '=';
    normalized += value;
  }

  std::string upper_method(method);
  std::transform(upper_method.begin(), upper_method.end(), upper_method.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  // The normalized text is encoded a second time as a whole, so its own '&' and '=' become "%26"
  // and "%3D" and only the two joining '&' stay bare. A space in a value ends up as "%2520".
  const std::string base_string =
      upper_method + '&' + percent_encode(base_uri) + '&' + percent_encode(normalized);
  // The '&' stays even without a token, so the key is then the consumer secret followed by '&'.
  const std::string key =
      percent_encode(consumer.secret) + '&' + (token ? percent_encode(token->secret) : "");
  // Added only now, since the signature cannot cover itself. The sort that follows affects just
  // the header's layout.
  oauth.emplace_back("oauth_signature", hmac_sha1_base64(key, base_string));
  std::sort(oauth.begin(), oauth.end());

  SignedRequest signed_request;
  signed_request.authorization = "OAuth ";
  for (std::size_t i = 0; i < oauth.size(); ++i) {
    if (i > 0) signed_request.authorization += ", ";
    signed_request.authorization +=
        percent_encode(oauth[i].first) + "=\"" + percent_encode(oauth[i].second) + '"';
  }
  // The body keeps the caller's order, as sorting matters only to the signed text. Query
  // parameters were signed too but stay in the URL and are not repeated here.
  for (const auto& [name, value] : params) {
    if (!signed_request.form_body.empty()) signed_request.form_body += '&';
    signed_request.form_body += percent_encode(name) + '=' + percent_encode(value);
  }
  return signed_request;
}

}  // namespace vell
