/*
 * Checks OAuth 1.0a signatures in two ways: against exact values, with nonce and time held fixed,
 * and through the fake service's own verifier. The fixed helper injects both sources, while a
 * default-constructed signer draws its own. Where a test needs one header value rather than the
 * whole line, header_param picks it out.
 */
#include "api/oauth1_signer.h"

#include <gtest/gtest.h>

#include "support/fake_service.h"

namespace vell {
namespace {

using testing::oauth_header_params;

// The marker "<absent>" keeps a missing parameter apart from one sent with an empty value, a
// difference the token test depends on.
std::string header_param(const std::string& authorization, const std::string& name) {
  for (const auto& [key, value] : oauth_header_params(authorization)) {
    if (key == name) return value;
  }
  return "<absent>";
}

OAuth1Signer fixed(std::string nonce, std::int64_t timestamp) {
  // The lambdas own copies, since the signer outlives this call's arguments.
  return OAuth1Signer([nonce] { return nonce; }, [timestamp] { return timestamp; });
}

TEST(OAuth1Signer, ServiceDocumentationExample) {
  const auto signer = fixed("kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg", 1318622958);
  const SignedRequest signed_request =
      signer.sign("POST", "https://api.twitter.com/1.1/statuses/update.json",
                  Token{"xvz1evFS4wEEPTGEFPHBog", "kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw"},
                  Token{"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd",
                        "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE"},
                  {{"include_entities", "true"},
                   {"status", "Hello Ladies + Gentlemen, a signed OAuth request!"}});
  // Values are percent-encoded inside the header, so the signature's "+" shows as %2B and its
  // closing "=" as %3D. The parameters stand in name order.
  EXPECT_EQ(signed_request.authorization,
            "OAuth oauth_consumer_key=\"xvz1evFS4wEEPTGEFPHBog\", "
            "oauth_nonce=\"kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg\", "
            "oauth_signature=\"hCtSmYh%2BiHYCEqBWrE7C7hYmtUk%3D\", "
            "oauth_signature_method=\"HMAC-SHA1\", oauth_timestamp=\"1318622958\", "
            "oauth_token=\"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd\", "
            "oauth_version=\"1.0\"");
  // A space must become %20, not "+", and the literal plus %2B, so that the body matches the
  // encoding that was signed.
  EXPECT_EQ(signed_request.form_body,
            "include_entities=true&status=Hello%20Ladies%20%2B%20Gentlemen%2C%20a%20signed%20OAuth%"
            "20request%21");
}

TEST(OAuth1Signer, OAuthCoreAppendixA) {
  const auto signer = fixed("kllo9940pd9333jh", 1191242096);
  const Token consumer{"dpf43f3p2l4k3l03", "kd94hf93k423kf44"};
  const Token token{"nnch734d00sl2jdk", "pfkkdhi9sl3r4s00"};
  // The parameters given apart, or in the URL's query: the same signature.
  const auto apart = signer.sign("GET", "http://photos.example.net/photos", consumer, token,
                                 {{"file", "vacation.jpg"}, {"size", "original"}});
  // Signing lowercases the scheme and host, drops the default port 80 and sorts the query pairs
  // with the other parameters, so neither this spelling nor size before file changes the result.
  const auto in_url =
      signer.sign("GET", "HTTP://Photos.Example.NET:80/photos?size=original&file=vacation.jpg",
                  consumer, token);
  // header_param returns the decoded value, hence a plain "+" and "/" here.
  EXPECT_EQ(header_param(apart.authorization, "oauth_signature"), "tR3+Ty81lMeYAr/Fid0kMTYa/WM=");
  EXPECT_EQ(header_param(in_url.authorization, "oauth_signature"), "tR3+Ty81lMeYAr/Fid0kMTYa/WM=");
}

TEST(OAuth1Signer, SignsEveryPairOfARepeatedName) {
  // Checked with the fake's own verifier, which signs every pair it receives.
  const OAuth1Signer signer;
  testing::RecordedRequest request;
  request.method = "GET";
  request.path = "/1.1/users/lookup.json";
  request.query = {{"id", "9"}, {"id", "10"}, {"id", "a b"}};
  // OAuth orders pairs of one name by value as text, so "10" is signed before "9"; a map keyed by
  // name would lose two of the three.
  const auto signed_request = signer.sign("GET", "https://api.x.com/1.1/users/lookup.json",
                                          Token{"ck", "cs"}, Token{"tk", "ts"}, request.query);
  request.headers = {{"Authorization", signed_request.authorization}};
  EXPECT_EQ(testing::oauth_problem(request, "https://api.x.com", "cs", "ts"), "");

  // Dropping one of the pairs breaks the signature.
  request.query.pop_back();
  // The header still carries the signature made over three pairs.
  EXPECT_NE(testing::oauth_problem(request, "https://api.x.com", "cs", "ts"), "");
}

TEST(OAuth1Signer, TokenAndNonce) {
  const OAuth1Signer signer;
  // Without a token the parameter is left out altogether. The callback was passed as an ordinary
  // parameter, so it travels in the form body despite its oauth_ name.
  const auto without = signer.sign("POST", "https://api.x.com/oauth/request_token",
                                   Token{"ck", "cs"}, std::nullopt, {{"oauth_callback", "oob"}});
  EXPECT_EQ(header_param(without.authorization, "oauth_token"), "<absent>");
  EXPECT_EQ(without.form_body, "oauth_callback=oob");
  // A token that is present but empty is still sent, as an empty oauth_token.
  const auto with_empty =
      signer.sign("GET", "https://api.x.com/2/users/me", Token{"ck", "cs"}, Token{"", ""});
  EXPECT_EQ(header_param(with_empty.authorization, "oauth_token"), "");
  // Fresh nonces.
  EXPECT_NE(header_param(without.authorization, "oauth_nonce"),
            header_param(with_empty.authorization, "oauth_nonce"));
  EXPECT_EQ(header_param(without.authorization, "oauth_nonce").size(), 32u);
}

}  // namespace
}  // namespace vell
