#include "commands/reach_command.h"

#include <set>

#include "api/bearer_requests.h"
#include "api/paged_reads.h"
#include "api/request_fields.h"
#include "api/signed_request.h"
#include "commands/compact_id_set.h"
#include "commands/single_post.h"
#include "commands/tweet_ids.h"
#include "core/counts.h"
#include "records/json_access.h"
#include "records/record_ids.h"

namespace vell {
namespace {

// The standard fields, then the author expansion and the user fields once
// more: the service reads the last of a repeated key.
Params post_query() {
  Params params = standard_fields();
  params.emplace_back("expansions", "author_id");
  params.emplace_back("user.fields", kUserFields);
  return params;
}

std::string author_id(const TweetRecord& post) {
  const Json* user = member(post, "user");
  std::optional<std::string> given = user == nullptr ? std::nullopt : object_id(*user);
  return author_id_or(std::move(given), post).value_or(std::string());
}

}  // namespace

Expected<int, CliError> reach_command(CommandContext& context) {
  const std::string& id = context.args.front();
  if (auto checked = check_tweet_ids({id}); !checked) return Unexpected(std::move(checked).error());
  auto answer =
      checked_post_answer(send_signed(context.backend, "GET", tweet_path(id), post_query()));
  if (!answer) return Unexpected(std::move(answer).error());
  const std::string author = author_id(source_post(*answer));
  if (author.empty()) {
    return Unexpected<CliError>(ApiError::message("Could not find the author of tweet " + id));
  }

  auto reposters =
      get_bearer(context.backend, tweet_path(id) + "/retweeted_by", {{"max_results", "100"}});
  if (!reposters) return Unexpected<CliError>(std::move(reposters).error());
  std::set<std::string> accounts;
  for (std::string& account : response_ids(*reposters)) {
    if (!account.empty()) accounts.insert(std::move(account));
  }
  accounts.insert(author);

  CompactIdSet followers;
  for (const std::string& account : accounts) {
    auto ids = follow_graph_ids(context.backend, account, "followers");
    if (!ids) return Unexpected(std::move(ids).error());
    for (const std::string& follower : *ids) followers.insert(follower);
  }
  followers.erase(author);
  (void)context.console.out.write(
      number_with_delimiter(static_cast<std::int64_t>(followers.size())) + "\n");
  return 0;
}

}  // namespace vell
