// The whole command set that the embedded scripts yield, against a table
// typed by hand from the command reference (not derived from the scripts).
#include "manifest/command_set.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "manifest/embedded_scripts.h"
#include "manifest/parse_manifest.h"

namespace vell {
namespace {

// One expected command, in a flat form that is easy to type by hand. expected_commands() turns the
// rows into the nested CommandSpec tree that the loader is compared with.
struct Row {
  // The script class that declares the command. Rows are selected by this name, so a misspelled
  // one drops the row from the expected set and shows up as a size mismatch.
  const char* class_name;
  // The word typed on the command line. The expected method name is taken from it as well.
  const char* word;
  // How many arguments the command requires at least; 0 also covers commands whose arguments are
  // all optional. It is compared with required_args.
  std::size_t min_args;
  // Other words for the command, in the order the script yields them, because the lists are
  // compared as vectors.
  std::vector<std::string> aliases;
  std::vector<std::string> options;  // keys of option_definitions()
  const char* description;
  // Set only for a command that opens a group: it names the class whose rows become the children.
  // The "delete" row holds "Delete", for example, while a plain command has nullopt here.
  std::optional<std::string> group_class;
};

// Builds the expected form of an option that takes no value: no allowed values, no banner and no
// default. The final false is what sets it apart from value(). The fields are given by position,
// so a change in the order of OptionSpec's members must be followed here and in value().
OptionSpec flag(std::string name, char32_t letter) {
  return OptionSpec{std::move(name), {}, std::nullopt, std::nullopt, letter, false};
}

// Builds the expected form of an option that takes a value, marked by the final true. An empty
// list of values means that the option names no fixed choices, and nullopt for the banner or the
// default means that the script gives none.
OptionSpec value(std::string name, char32_t letter, std::vector<std::string> values,
                 std::optional<std::string> banner, std::optional<std::string> default_value) {
  return OptionSpec{std::move(name),
                    std::move(values),
                    std::move(banner),
                    std::move(default_value),
                    letter,
                    true};
}

// Holds each distinct option once, so that the command rows can refer to it by a short key. The
// key is usually the option's name. Three definitions share the name "sort" but differ in choices
// and default, so their keys carry a suffix, as in "sort(users)"; the suffix never reaches the
// OptionSpec. Names keep the script's spelling, which is why "display-uri" has a dash and
// "decode_uris" an underscore. A letter may serve several options, such as 's' for since_id, sort
// and status, as long as no command has two of them.
const std::map<std::string, OptionSpec>& option_definitions() {
  // Built once on first use. The references and iterators handed out stay valid because the map is
  // never changed.
  static const std::map<std::string, OptionSpec> definitions{
      {"color", value("color", 'C', {"icon", "auto", "never"}, std::nullopt, "auto")},
      {"profile", value("profile", 'P', {}, "FILE", std::nullopt)},
      {"all", flag("all", 'a')},
      {"csv", flag("csv", 'c')},
      {"decode_uris", flag("decode_uris", 'd')},
      {"display-uri", flag("display-uri", 'd')},
      {"exclude", value("exclude", 'e', {"replies", "retweets"}, "TYPE", std::nullopt)},
      {"exclude-hashtags", flag("exclude-hashtags", 'x')},
      {"file", value("file", 'f', {}, std::nullopt, std::nullopt)},
      {"force", flag("force", 'f')},
      {"id", flag("id", 'i')},
      {"indent", value("indent", 'i', {}, std::nullopt, "0")},
      {"location", value("location", 'l', {}, std::nullopt, std::nullopt)},
      {"long", flag("long", 'l')},
      {"max_id", value("max_id", 'm', {}, std::nullopt, std::nullopt)},
      {"number", value("number", 'n', {}, std::nullopt, "20")},
      {"private", flag("private", 'p')},
      {"relative_dates", flag("relative_dates", 'a')},
      {"reverse", flag("reverse", 'r')},
      {"since_id", value("since_id", 's', {}, std::nullopt, std::nullopt)},
      {"sort(users)", value("sort", 's',
                            {"favorites", "followers", "friends", "listed", "screen_name", "since",
                             "tweets", "tweeted"},
                            "ORDER", "screen_name")},
      {"sort(lists)",
       value("sort", 's', {"members", "mode", "since", "slug", "subscribers"}, "ORDER", "slug")},
      {"sort(places)",
       value("sort", 's', {"country", "name", "parent", "type", "woeid"}, "ORDER", "name")},
      {"status", flag("status", 's')},
      {"tile", flag("tile", 't')},
      {"type", value("type", 't', {"followers", "followings"}, std::nullopt, "followings")},
      {"unsorted", flag("unsorted", 'u')},
  };
  return definitions;
}

// The expected commands of all classes in one flat list. Order matters within a class, because
// expect_same_commands() pairs commands by index, and so does the order of the option keys in a
// row: reply lists all, location, file, and a sorted list would fail. A new command in a script
// needs a row at the same place among the rows of its class, and the total checked in the golden
// test has to grow with it. The rows of different classes could be mixed without effect, since
// they are picked out by class name.
const std::vector<Row>& command_rows() {
  // Built once, as expected_commands() goes through the whole list on every call, including the
  // nested calls for groups.
  static const std::vector<Row> rows{
      // CLI
      {"CLI", "accounts", 0, {}, {}, "List accounts", {}},
      {"CLI",
       "authorize",
       0,
       {},
       {"display-uri"},
       "Allows an application to request user authorization",
       {}},
      {"CLI", "block", 1, {}, {"id"}, "Block users.", {}},
      {"CLI",
       "direct_messages",
       0,
       {"directmessages", "dms"},
       {"csv", "decode_uris", "long", "number", "relative_dates", "reverse"},
       "Returns the 20 most recent Direct Messages sent to you.",
       {}},
      {"CLI",
       "direct_messages_sent",
       0,
       {"directmessagessent", "sent_messages", "sentmessages", "sms"},
       {"csv", "decode_uris", "long", "number", "relative_dates", "reverse"},
       "Returns the 20 most recent Direct Messages you've sent.",
       {}},
      {"CLI", "dm", 2, {"d", "m"}, {"id"}, "Sends that person a Direct Message.", {}},
      {"CLI",
       "does_contain",
       2,
       {"dc", "doescontain"},
       {"id"},
       "Find out whether a list contains a user.",
       {}},
      {"CLI",
       "does_follow",
       1,
       {"df", "doesfollow"},
       {"id"},
       "Find out whether one user follows another.",
       {}},
      {"CLI", "favorite", 1, {"fave", "favourite"}, {}, "Marks Tweets as favorites.", {}},
      {"CLI",
       "favorites",
       0,
       {"faves", "favourites"},
       {"csv", "decode_uris", "id", "long", "max_id", "number", "relative_dates", "reverse",
        "since_id"},
       "Returns the 20 most recent Tweets you favorited.",
       {}},
      {"CLI", "follow", 1, {}, {"id"}, "Allows you to start following users.", {}},
      {"CLI",
       "followings",
       0,
       {},
       {"csv", "id", "long", "relative_dates", "reverse", "sort(users)", "unsorted"},
       "Returns a list of the people you follow on Twitter.",
       {}},
      {"CLI",
       "followings_following",
       1,
       {"ff", "followingsfollowing"},
       {"csv", "id", "long", "relative_dates", "reverse", "sort(users)", "unsorted"},
       "Displays your friends who follow the specified user.",
       {}},
      {"CLI",
       "followers",
       0,
       {},
       {"csv", "id", "long", "relative_dates", "reverse", "sort(users)", "unsorted"},
       "Returns a list of the people who follow you on Twitter.",
       {}},
      {"CLI",
       "friends",
       0,
       {},
       {"csv", "id", "long", "relative_dates", "reverse", "sort(users)", "unsorted"},
       "Returns the list of people who you follow and follow you back.",
       {}},
      {"CLI",
       "groupies",
       0,
       {"disciples"},
       {"csv", "id", "long", "relative_dates", "reverse", "sort(users)", "unsorted"},
       "Returns the list of people who follow you but you don't follow back.",
       {}},
      {"CLI",
       "intersection",
       1,
       {"overlap"},
       {"csv", "id", "long", "relative_dates", "reverse", "sort(users)", "type", "unsorted"},
       "Displays the intersection of users followed by the specified users.",
       {}},
      {"CLI",
       "leaders",
       0,
       {},
       {"csv", "id", "long", "relative_dates", "reverse", "sort(users)", "unsorted"},
       "Returns the list of people who you follow but don't follow you back.",
       {}},
      {"CLI",
       "lists",
       0,
       {},
       {"csv", "id", "long", "relative_dates", "reverse", "sort(lists)", "unsorted"},
       "Returns the lists created by a user.",
       {}},
      {"CLI",
       "matrix",
       0,
       {},
       {},
       "Unfortunately, no one can be told what the Matrix is. You have to see it for yourself.",
       {}},
      {"CLI",
       "mentions",
       0,
       {"replies"},
       {"csv", "decode_uris", "long", "number", "relative_dates", "reverse"},
       "Returns the 20 most recent Tweets mentioning you.",
       {}},
      {"CLI", "mute", 1, {}, {"id"}, "Mute users.", {}},
      {"CLI",
       "muted",
       0,
       {"mutes"},
       {"csv", "long", "relative_dates", "reverse", "sort(users)", "unsorted"},
       "Returns a list of the people you have muted on Twitter.",
       {}},
      {"CLI",
       "open",
       1,
       {},
       {"display-uri", "id", "status"},
       "Opens that user's profile in a web browser.",
       {}},
      {"CLI",
       "reach",
       1,
       {},
       {},
       "Shows the maximum number of people who may have seen the specified tweet in their "
       "timeline.",
       {}},
      {"CLI",
       "reply",
       1,
       {},
       {"all", "location", "file"},
       "Post your Tweet as a reply directed at another person.",
       {}},
      {"CLI",
       "report_spam",
       1,
       {"report", "reportspam", "spam"},
       {"id"},
       "Report users for spam.",
       {}},
      {"CLI", "retweet", 1, {"rt"}, {}, "Sends Tweets to your followers.", {}},
      {"CLI",
       "retweets",
       0,
       {"rts"},
       {"csv", "decode_uris", "id", "long", "number", "relative_dates", "reverse"},
       "Returns the 20 most recent Retweets by a user.",
       {}},
      {"CLI",
       "retweets_of_me",
       0,
       {"retweetsofme"},
       {"csv", "decode_uris", "long", "number", "relative_dates", "reverse"},
       "Returns the 20 most recent Tweets of the authenticated user that have been retweeted by "
       "others.",
       {}},
      {"CLI", "ruler", 0, {}, {"indent"}, "Prints a 280-character ruler", {}},
      {"CLI",
       "status",
       1,
       {},
       {"csv", "decode_uris", "long", "relative_dates"},
       "Retrieves detailed information about a Tweet.",
       {}},
      {"CLI",
       "timeline",
       0,
       {"tl"},
       {"csv", "decode_uris", "exclude", "id", "long", "max_id", "number", "relative_dates",
        "reverse", "since_id"},
       "Returns the 20 most recent Tweets posted by a user.",
       {}},
      {"CLI", "trends", 0, {}, {"exclude-hashtags"}, "Returns the top 50 trending topics.", {}},
      {"CLI",
       "trend_locations",
       0,
       {"locations", "trendlocations"},
       {"csv", "long", "relative_dates", "reverse", "sort(places)", "unsorted"},
       "Returns the locations for which Twitter has trending topic information.",
       {}},
      {"CLI", "unfollow", 1, {}, {"id"}, "Allows you to stop following users.", {}},
      {"CLI", "update", 0, {"post", "tweet"}, {"location", "file"}, "Post a Tweet.", {}},
      {"CLI",
       "users",
       1,
       {"stats"},
       {"csv", "id", "long", "relative_dates", "reverse", "sort(users)", "unsorted"},
       "Returns a list of users you specify.",
       {}},
      {"CLI", "version", 0, {"-v", "--version"}, {}, "Show version.", {}},
      {"CLI",
       "whois",
       1,
       {"user"},
       {"csv", "decode_uris", "id", "long", "relative_dates"},
       "Retrieves profile information for the user.",
       {}},
      {"CLI",
       "whoami",
       0,
       {},
       {"csv", "decode_uris", "long", "relative_dates"},
       "Retrieves profile information for the authenticated user.",
       {}},
      {"CLI", "delete", 0, {}, {}, "Delete Tweets, Direct Messages, etc.", "Delete"},
      {"CLI", "list", 0, {}, {}, "Do various things with lists.", "List"},
      {"CLI", "search", 0, {}, {}, "Search through Tweets.", "Search"},
      {"CLI", "set", 0, {}, {}, "Change various account settings.", "Set"},
      {"CLI", "stream", 0, {}, {}, "Commands for streaming Tweets.", "Stream"},
      // Delete
      {"Delete", "block", 1, {}, {"id", "force"}, "Unblock users.", {}},
      {"Delete", "dm", 0, {"d", "m"}, {"force"}, "Delete the last Direct Message sent.", {}},
      {"Delete", "favorite", 1, {"fave", "favourite"}, {"force"}, "Delete favorites.", {}},
      {"Delete", "list", 1, {}, {"force", "id"}, "Delete a list.", {}},
      {"Delete", "mute", 1, {}, {"id", "force"}, "Unmute users.", {}},
      {"Delete", "account", 1, {}, {}, "delete account or consumer key from quib", {}},
      {"Delete", "status", 1, {"post", "tweet", "update"}, {"force"}, "Delete Tweets.", {}},
      // List
      {"List", "add", 2, {}, {"id"}, "Add members to a list.", {}},
      {"List", "create", 1, {}, {"private"}, "Create a new list.", {}},
      {"List",
       "information",
       1,
       {"details"},
       {"csv"},
       "Retrieves detailed information about a Twitter list.",
       {}},
      {"List",
       "members",
       1,
       {},
       {"csv", "id", "long", "reverse", "sort(users)", "unsorted"},
       "Returns the members of a Twitter list.",
       {}},
      {"List", "remove", 2, {}, {"id"}, "Remove members from a list.", {}},
      {"List",
       "timeline",
       1,
       {"tl"},
       {"csv", "decode_uris", "id", "long", "number", "relative_dates", "reverse"},
       "Show tweet timeline for members of the specified list.",
       {}},
      // Search
      {"Search",
       "all",
       1,
       {},
       {"csv", "decode_uris", "long", "number", "relative_dates"},
       "Returns the 20 most recent Tweets that match the specified query.",
       {}},
      {"Search",
       "favorites",
       1,
       {"faves"},
       {"csv", "decode_uris", "id", "long", "relative_dates"},
       "Returns Tweets you've favorited that match the specified query.",
       {}},
      {"Search",
       "list",
       2,
       {},
       {"csv", "decode_uris", "id", "long", "relative_dates"},
       "Returns Tweets on a list that match the specified query.",
       {}},
      {"Search",
       "mentions",
       1,
       {"replies"},
       {"csv", "decode_uris", "long", "relative_dates"},
       "Returns Tweets mentioning you that match the specified query.",
       {}},
      {"Search",
       "retweets",
       1,
       {"rts"},
       {"csv", "decode_uris", "id", "long", "relative_dates"},
       "Returns Tweets you've retweeted that match the specified query.",
       {}},
      {"Search",
       "timeline",
       1,
       {"tl"},
       {"csv", "decode_uris", "exclude", "id", "long", "max_id", "relative_dates", "since_id"},
       "Returns Tweets in your timeline that match the specified query.",
       {}},
      {"Search",
       "users",
       1,
       {},
       {"csv", "long", "relative_dates", "reverse", "sort(users)", "unsorted"},
       "Returns users that match the specified query.",
       {}},
      // Set
      {"Set", "active", 1, {"account", "default"}, {}, "Set your active account.", {}},
      {"Set", "bio", 1, {}, {}, "Edits your Bio information on your Twitter profile.", {}},
      {"Set",
       "language",
       1,
       {},
       {},
       "Selects the language you'd like to receive notifications in.",
       {}},
      {"Set", "location", 1, {}, {}, "Updates the location field in your profile.", {}},
      {"Set", "name", 1, {}, {}, "Sets the name field on your Twitter profile.", {}},
      {"Set",
       "profile_background_image",
       1,
       {"background", "background_image"},
       {"tile"},
       "Sets the background image on your Twitter profile.",
       {}},
      {"Set",
       "profile_image",
       1,
       {"avatar", "image"},
       {},
       "Sets the image on your Twitter profile.",
       {}},
      {"Set", "website", 1, {}, {}, "Sets the website field on your profile.", {}},
      // Stream
      {"Stream",
       "all",
       0,
       {},
       {"csv", "decode_uris", "long"},
       "Stream a random sample of all Tweets (Control-C to stop)",
       {}},
      {"Stream",
       "list",
       1,
       {},
       {"csv", "decode_uris", "id", "long", "reverse"},
       "Stream a timeline for members of the specified list (Control-C to stop)",
       {}},
      {"Stream",
       "matrix",
       0,
       {},
       {},
       "Unfortunately, no one can be told what the Matrix is. You have to see it for yourself.",
       {}},
      {"Stream",
       "search",
       1,
       {},
       {"csv", "decode_uris", "long"},
       "Stream Tweets that contain specified keywords, joined with logical ORs (Control-C to stop)",
       {}},
      {"Stream",
       "timeline",
       0,
       {},
       {"csv", "decode_uris", "long"},
       "Stream your timeline (Control-C to stop)",
       {}},
      {"Stream",
       "users",
       1,
       {},
       {"csv", "decode_uris", "long"},
       "Stream Tweets either from or in reply to specified users (Control-C to stop)",
       {}},
  };
  return rows;
}

// Builds the expected commands of one class in row order, with the children of groups filled in.
// For "CLI" the result has 46 commands, and the five groups at its end carry the rows of Delete,
// List, Search, Set and Stream. A class name without rows gives an empty list.
std::vector<CommandSpec> expected_commands(const std::string& class_name) {
  std::vector<CommandSpec> commands;
  for (const Row& row : command_rows()) {
    // Compares contents, not pointers, because one side is a std::string.
    if (row.class_name != class_name) continue;
    CommandSpec command;
    command.word = row.word;
    // The table has no column for the method, so every command is expected to have a method named
    // exactly like its word.
    command.method = row.word;
    command.description = row.description;
    command.aliases = row.aliases;
    command.required_args = row.min_args;
    command.subcommand_class = row.group_class;
    for (const std::string& key : row.options) {
      auto found = option_definitions().find(key);
      // A key missing from option_definitions() is a typing error in the table. It is reported by
      // name, and the guard below keeps the end iterator from being dereferenced while the
      // remaining keys are still checked.
      EXPECT_NE(found, option_definitions().end()) << key;
      // The definition is copied, since many commands use the same one.
      if (found != option_definitions().end()) command.options.push_back(found->second);
    }
    // The recursion ends after one level, because only rows of CLI name a group class. A row whose
    // group led back to its own class would recurse without end.
    if (row.group_class) command.children = expected_commands(*row.group_class);
    commands.push_back(std::move(command));
  }
  return commands;
}

// Names the first difference, so that a failure says what is wrong.
void expect_same_commands(const std::vector<CommandSpec>& actual,
                          const std::vector<CommandSpec>& expected, const std::string& where) {
  // The sizes must match before the lists are indexed in step. A failed ASSERT leaves only this
  // call: when the children of one group differ in number, the caller goes on with the next
  // command.
  ASSERT_EQ(actual.size(), expected.size()) << where;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const CommandSpec& a = actual[i];
    const CommandSpec& e = expected[i];
    // Grows into the full path on the way down, so a failure in a nested command reads "vell list
    // members" and not just "members".
    const std::string at = where + " " + e.word;
    EXPECT_EQ(a.word, e.word) << at;
    EXPECT_EQ(a.method, e.method) << at;
    EXPECT_EQ(a.description, e.description) << at;
    EXPECT_EQ(a.aliases, e.aliases) << at;
    EXPECT_EQ(a.required_args, e.required_args) << at;
    EXPECT_EQ(a.subcommand_class, e.subcommand_class) << at;
    // Guards the indexing of e.options below. On a mismatch the rest of this list is skipped too,
    // as the function returns.
    ASSERT_EQ(a.options.size(), e.options.size()) << at;
    for (std::size_t j = 0; j < a.options.size(); ++j) {
      // Options are compared one at a time so that the message can name the one that differs.
      EXPECT_EQ(a.options[j], e.options[j]) << at << " option " << e.options[j].name;
    }
    // Plain commands have no children on either side, so the call returns at once and ends the
    // recursion there.
    expect_same_commands(a.children, e.children, at);
  }
}

// Checks the loaded set from the outside in: the scripts and their order, the class options, the
// version aliases, then every command with its options and children, and last the total.
TEST(CommandSetGolden, ScriptsYieldTheWholeCommandSet) {
  const auto& scripts = embedded_scripts();
  // CLI comes first and the group classes follow in alphabetical order.
  const std::vector<std::string> order{"CLI", "Delete", "List", "Search", "Set", "Stream"};
  // Has to stop the test on a mismatch, because the loop below indexes scripts by the positions of
  // this list.
  ASSERT_EQ(scripts.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(scripts[i].class_name, order[i]);

  CommandSet set = load_command_set(scripts);
  // Vector comparison also fixes the order: color before profile.
  EXPECT_EQ(set.class_options, (std::vector<OptionSpec>{option_definitions().at("color"),
                                                        option_definitions().at("profile")}));
  EXPECT_EQ(set.version_aliases, (std::vector<std::string>{"-v", "--version"}));

  // The version command's dash aliases become the root flag and leave its
  // own list empty.
  std::vector<CommandSpec> expected = expected_commands("CLI");
  for (CommandSpec& command : expected) {
    // The table keeps "-v" and "--version" in the version row, as the script declares them, so the
    // expectation is adjusted here. EachScriptAlone uses the row unchanged.
    if (command.word == "version") command.aliases.clear();
  }
  expect_same_commands(set.commands, expected, "vell");

  std::size_t count = 0;
  // Each top-level command counts itself and its direct children; deeper levels would not be
  // counted, and the table has none. The 46 commands of CLI and 7 + 6 + 7 + 8 + 6 in the groups
  // make 80.
  for (const CommandSpec& command : set.commands) count += 1 + command.children.size();
  // A typed number guards against a command that is missing from the scripts and the table alike,
  // which the comparison above could not notice.
  EXPECT_EQ(count, 80u);
}

// Tests the parsing step without the joining that load_command_set() does, so a failure here
// points at a single script.
TEST(CommandSetGolden, EachScriptAlone) {
  // Every class parses to its own commands; only CLI has class options.
  for (const EmbeddedScript& script : embedded_scripts()) {
    // Adds the class name to any failure in this round, including those raised inside the helpers.
    SCOPED_TRACE(script.class_name);
    // The result still has the version command's dash aliases in its own list, since moving them
    // to the root flag is not part of this step.
    ClassManifest manifest = parse_manifest(script.text);
    std::vector<CommandSpec> expected = expected_commands(std::string(script.class_name));
    // One script knows only the name of a group's class, not its commands. The children are
    // therefore dropped from the expectation, while subcommand_class stays and is still compared.
    for (CommandSpec& command : expected) command.children.clear();
    expect_same_commands(manifest.commands, expected, std::string(script.class_name));
    // The two are color and profile, whose contents the test above compares; here only the number
    // is checked.
    EXPECT_EQ(manifest.class_options.size(), script.class_name == "CLI" ? 2u : 0u);
  }
}

}  // namespace
}  // namespace vell
