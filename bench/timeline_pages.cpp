/*
 * Builds the JSON answers of a two-page timeline from plain numbers, so a page comes out the same
 * each time. A post's running number decides its author, link, mention and counts, and the users
 * and the place that posts name by id travel with them under "includes". The owner look-up reuses
 * the same user maker under another id and name.
 */
#include "timeline_pages.h"

#include <cstdint>

namespace vell::bench {
namespace {

// The month is one digit after a fixed 0, so it has to stay within 1 to 9: u = 13 gives 1 + 4,
// hence 2014-05.
Json user_record(int u) {
  const std::string id = std::to_string(200 + u);
  return {{"id", id},
          {"username", "walker" + std::to_string(u)},
          {"name", "Walker " + std::to_string(u) + " by the Sea"},
          {"created_at", "2014-0" + std::to_string(1 + u % 9) + "-12T08:30:00.000Z"},
          {"description", "Walks by the water, and writes about it. Tides, gulls, harbours."},
          {"location", "Bristol, England"},
          {"url", "https://t.co/u" + id},
          {"protected", false},
          {"verified", u % 4 == 0},
          {"public_metrics",
           {{"followers_count", 1200 + u * 37},
            {"following_count", 300 + u},
            {"tweet_count", 15000 + u * 11},
            {"listed_count", 12 + u},
            {"like_count", 4000 + u * 3}}}};
}

}  // namespace

Json timeline_page(int page) {
  Json data = Json::array();
  for (int i = 0; i < kPostsPerPage; ++i) {
    // Numbers run on from page 0 to page 1, which starts at post 100, so the two pages share no
    // id.
    const int n = page * kPostsPerPage + i;
    const std::string link = "https://t.co/l" + std::to_string(n % 97) + "Xq2";
    // Three authors on from the post's own, so no post mentions its author, yet still one of the
    // 20 users sent: post 18 is by 218 and mentions walker1.
    const std::string mention = "walker" + std::to_string((n + 3) % 20);
    Json post = {
        {"id", std::to_string(1800000000000000000LL + n)},
        {"author_id", std::to_string(200 + n % 20)},
        {"created_at",
         "2024-06-" + std::to_string(10 + n % 20) + "T0" + std::to_string(n % 10) + ":15:00.000Z"},
        {"edit_history_tweet_ids", {std::to_string(1800000000000000000LL + n)}},
        {"text", "@" + mention +
                     " Harbour walk this morning, the tide was out and the gulls were loud. "
                     "Café by the quay after. " +
                     link},
        {"source", "vell"},
        {"entities",
         {{"mentions", {{{"start", 0}, {"end", 1 + mention.size()}, {"username", mention}}}},
          {"urls",
           {{{"start", 100},
             {"end", 100 + link.size()},
             {"url", link},
             {"expanded_url", "https://example.com/harbour/p/" + std::to_string(n)},
             {"display_url", "example.com/harbour/p/" + std::to_string(n)}}}}}},
        {"public_metrics",
         {{"retweet_count", n % 7},
          {"reply_count", n % 3},
          {"like_count", n * 13},
          {"quote_count", n % 2},
          {"bookmark_count", n % 5},
          {"impression_count", n * 101}}}};
    // The id has to match the one place listed below.
    if (n % 10 == 0) post["geo"] = {{"place_id", "01a9a39529b27f36"}};
    if (n % 4 == 1) post["in_reply_to_user_id"] = std::to_string(200 + (n + 1) % 20);
    data.push_back(std::move(post));
  }
  Json users = Json::array();
  for (int u = 0; u < 20; ++u) users.push_back(user_record(u));
  Json places = Json::array();
  places.push_back({{"id", "01a9a39529b27f36"},
                    {"name", "Harbourside"},
                    {"full_name", "Harbourside, Bristol"},
                    {"country", "United Kingdom"},
                    {"country_code", "GB"},
                    {"place_type", "neighborhood"}});
  // Built before the return moves data away, because the ids are read from its first and last
  // post.
  Json meta = {{"result_count", kPostsPerPage},
               {"newest_id", data.front()["id"]},
               {"oldest_id", data.back()["id"]}};
  // Page 1 carries no token, which ends the read for a caller that follows them.
  if (page == 0) meta["next_token"] = kNextToken;
  return {{"data", std::move(data)},
          {"includes", {{"users", std::move(users)}, {"places", std::move(places)}}},
          {"meta", std::move(meta)}};
}

// Replaces only id and username; the rest stays that of user 5, such as the name "Walker 5 by the
// Sea".
Json timeline_owner(const std::string& id, const std::string& username) {
  Json user = user_record(5);
  user["id"] = id;
  user["username"] = username;
  return {{"data", std::move(user)}};
}

}  // namespace vell::bench
