/*
 * Feeds word lists to the command-line parser and checks the outcome, which is either a parsed
 * command with path, arguments and options, or text to print, which is help or a usage error. Both
 * kinds travel in one variant, and two helpers split it: one for tests that expect a command, one
 * for tests that expect text. Tests that need a command set share one loaded from the embedded
 * scripts, so the commands, aliases and defaults named here must exist there. The last test
 * compares help from normal parsing with help from a definition built whole.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "cli/root_command.h"
#include "manifest/command_set.h"
#include "manifest/embedded_scripts.h"

namespace vell {
namespace {

// Loaded on the first call and kept until the program ends, so pointers and references into the
// set stay valid across tests. It is const, so one test cannot change what the next one sees.
const CommandSet& command_set() {
  static const CommandSet set = load_command_set(embedded_scripts());
  return set;
}

// Puts the program name in front, where the parser takes it from, as in argv. The list is taken by
// value, so the caller's words stay as they were.
std::vector<std::string> with_program(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "vell");
  return arguments;
}

// Unwraps an outcome that must be a command. If the parser gave text instead, the test is marked
// as failed with that text and an empty command is returned, so the caller's later checks still
// run and may fail as well.
ParsedCommand parsed(std::vector<std::string> arguments) {
  ParseOutcome outcome = parse_command_line(command_set(), with_program(arguments));
  if (const auto* text = std::get_if<ParserText>(&outcome)) {
    ADD_FAILURE() << "parser text for '" << testing::PrintToString(arguments)
                  << "': " << text->text;
    return {};
  }
  return std::get<ParsedCommand>(std::move(outcome));
}

// The counterpart of parsed(): yields the help or error text, or nullopt when the words parsed as
// a command. It records no failure itself, so the caller has to check. The program name is a
// parameter because the texts show it.
std::optional<ParserText> parser_text(std::vector<std::string> arguments,
                                      std::string program = "vell") {
  arguments.insert(arguments.begin(), std::move(program));
  ParseOutcome outcome = parse_command_line(command_set(), arguments);
  if (auto* text = std::get_if<ParserText>(&outcome)) return std::move(*text);
  return std::nullopt;
}

using Words = std::vector<std::string>;

// The path holds canonical command words only: "tweet hello" gives {"update"}, without the
// argument. An alias is resolved within its group, so "delete m" ends in the dm of delete.
TEST(CommandLine, PathIsCanonicalThroughAliases) {
  const std::vector<std::pair<Words, Words>> cases{
      {{"dms"}, {"direct_messages"}},
      {{"tweet", "hello"}, {"update"}},
      {{"set", "default", "alice"}, {"set", "active"}},
      {{"delete", "m"}, {"delete", "dm"}},
      {{"list", "tl", "x"}, {"list", "timeline"}},
      {{"search", "faves", "q"}, {"search", "favorites"}},
  };
  for (const auto& [arguments, path] : cases) {
    EXPECT_EQ(parsed(arguments).path, path) << testing::PrintToString(arguments);
  }
}

TEST(CommandLine, GlobalOptionsAnywhere) {
  for (const Words& arguments :
       {Words{"--color", "never", "timeline"}, Words{"timeline", "--color", "never"},
        Words{"list", "members", "x", "-C", "never"}}) {
    // A global option can be read from the globals and from the command's own options alike,
    // wherever it stood among the words.
    const ParsedCommand command = parsed(arguments);
    EXPECT_EQ(command.globals.text(kColor), "never") << testing::PrintToString(arguments);
    EXPECT_EQ(command.options.text(kColor), "never");
  }
  EXPECT_EQ(parsed({"accounts", "--profile", "/tmp/rc"}).globals.text(kProfile), "/tmp/rc");
  EXPECT_EQ(parsed({"--profile=/tmp/rc", "accounts"}).globals.text(kProfile), "/tmp/rc");
  // Unset globals differ: profile has no default and reads as nullopt, while color falls back to
  // "auto".
  EXPECT_EQ(parsed({"accounts"}).globals.text(kProfile), std::nullopt);
  EXPECT_EQ(parsed({"accounts"}).globals.text(kColor), "auto");
}

TEST(CommandLine, OptionReadsByScriptName) {
  for (const Words& arguments : {Words{"timeline", "--relative-dates"},
                                 Words{"timeline", "--relative_dates"}, Words{"timeline", "-a"}}) {
    EXPECT_TRUE(parsed(arguments).options.flag(kRelativeDates));
  }
  const ParsedCommand timeline = parsed({"timeline"});
  // An option that was not given reads in one of three ways: its default if it has one (number),
  // nullopt if the command defines it without a default (max_id), or not defined at all (sort).
  EXPECT_EQ(timeline.options.text(kNumber), "20");
  EXPECT_EQ(timeline.options.text(kMaxId), std::nullopt);
  EXPECT_TRUE(timeline.options.defines(kMaxId));
  EXPECT_FALSE(timeline.options.flag(kRelativeDates));
  EXPECT_FALSE(timeline.options.defines(kSort));
  EXPECT_EQ(parsed({"timeline", "--max-id", "7", "-n5"}).options.text(kMaxId), "7");
  EXPECT_EQ(parsed({"timeline", "-n5"}).options.text(kNumber), "5");
  EXPECT_EQ(parsed({"ruler"}).options.text(kIndent), "0");
  EXPECT_TRUE(parsed({"open", "x", "--display-uri"}).options.flag(kDisplayUri));
  // Commands share the name sort but not its definition, so the default depends on the command
  // that was parsed.
  EXPECT_EQ(parsed({"followers"}).options.text(kSort), "screen_name");
  EXPECT_EQ(parsed({"lists"}).options.text(kSort), "slug");
  EXPECT_EQ(parsed({"trend_locations", "-s", "woeid"}).options.text(kSort), "woeid");
  EXPECT_EQ(parsed({"trend_locations"}).options.text(kSort), "name");
}

// A constant that no script defines would read as unset wherever it is used.
TEST(OptionNames, EachIsDefinedBySomeScript) {
  // The transparent std::less<> allows a lookup by string view without building a std::string
  // first.
  std::set<std::string, std::less<>> defined;
  for (const OptionSpec& option : command_set().class_options) defined.insert(option.name);
  std::vector<const CommandSpec*> pending;
  for (const CommandSpec& command : command_set().commands) pending.push_back(&command);
  // Walks the command tree with an explicit stack, so options of nested commands count too. The
  // pointers hold because the shared set never changes.
  while (!pending.empty()) {
    const CommandSpec* command = pending.back();
    pending.pop_back();
    for (const OptionSpec& option : command->options) defined.insert(option.name);
    for (const CommandSpec& child : command->children) pending.push_back(&child);
  }
  std::set<std::string_view> named;
  for (const OptionName& name : kOptionNames) {
    EXPECT_TRUE(defined.contains(name.script_name())) << name.script_name();
    // insert() reports false for a name already present, which catches two constants for one
    // script name.
    EXPECT_TRUE(named.insert(name.script_name()).second) << "twice: " << name.script_name();
  }
}

TEST(CommandLine, PositionalArguments) {
  EXPECT_EQ(parsed({"delete", "status", "1", "2", "3"}).args, (Words{"1", "2", "3"}));
  EXPECT_TRUE(parsed({"dm"}).args.empty());
  // A word equal to a command name stays an argument of the chosen command.
  const ParsedCommand follow = parsed({"follow", "list", "timeline"});
  EXPECT_EQ(follow.path, (Words{"follow"}));
  EXPECT_EQ(follow.args, (Words{"list", "timeline"}));
  const ParsedCommand add = parsed({"list", "add", "list", "add", "members"});
  EXPECT_EQ(add.path, (Words{"list", "add"}));
  EXPECT_EQ(add.args, (Words{"list", "add", "members"}));
  // Values shaped like lists are kept whole.
  EXPECT_EQ(parsed({"update", "[a,b]", "[]", "[x]y"}).args, (Words{"[a,b]", "[]", "[x]y"}));
  EXPECT_EQ(parsed({"update", "--location", "[1,2]"}).options.text(kLocation), "[1,2]");
  EXPECT_EQ(parsed({"update", "-l", "[1,2]", "--", "[3]"}).args, (Words{"[3]"}));
  // After "--" everything is an argument, command names and "--" included.
  const ParsedCommand ended = parsed({"update", "a", "--", "--file=", "-x", "--", "list", ""});
  // Only the first "--" is consumed as the end mark. The second one and the empty word remain as
  // arguments, and "--file=" no longer sets an option.
  EXPECT_EQ(ended.args, (Words{"a", "--file=", "-x", "--", "list", ""}));
  EXPECT_EQ(ended.options.text(kFile), std::nullopt);
  EXPECT_EQ(parsed({"dm", "--", "-a", "b"}).args, (Words{"-a", "b"}));
}

TEST(CommandLine, EmptyValueAfterEquals) {
  const ParsedCommand update = parsed({"update", "--location=", "hello"});
  // An empty value counts as given: it reads as "", not as nullopt, and does not swallow the next
  // word "hello".
  EXPECT_EQ(update.options.text(kLocation), "");
  EXPECT_EQ(update.args, (Words{"hello"}));
  EXPECT_EQ(parsed({"update", "--location", ""}).options.text(kLocation), "");
  EXPECT_EQ(parsed({"--profile=", "accounts"}).globals.text(kProfile), "");
}

TEST(CommandLine, GroupsAndVersionFlag) {
  const ParsedCommand list = parsed({"list"});
  EXPECT_EQ(list.path, (Words{"list"}));
  EXPECT_TRUE(list.is_group);
  EXPECT_FALSE(parsed({"list", "create", "x"}).is_group);
  // No words at all is a valid command with an empty path, not a usage error.
  const ParsedCommand none = parsed({});
  EXPECT_TRUE(none.path.empty());
  EXPECT_FALSE(none.version_flag);
  EXPECT_TRUE(parsed({"-v"}).version_flag);
  EXPECT_TRUE(parsed({"--version"}).version_flag);
  // After a command the flag is recorded beside the path and does not replace it.
  const ParsedCommand whoami = parsed({"whoami", "-v"});
  EXPECT_EQ(whoami.path, (Words{"whoami"}));
  EXPECT_TRUE(whoami.version_flag);
}

TEST(CommandLine, UsageErrorsEndInOneLineFeed) {
  const std::vector<Words> cases{
      {"nosuchcommand"},
      {"help"},
      {"stream", "tl"},
      {"dm", "alice"},
      {"timeline", "-C", "always"},
      {"followers", "--sort", "bogus"},
      {"timeline", "--bogus"},
      {"timeline", "--number"},
      {"timeline", "-c", "-c"},
      {"timeline", "--csv", "--csv"},
      {"-v", "--version"},
      {"timeline", "-n", "1", "-n", "2"},
      {"timeline", "--csv=false"},
      {"timeline", "--csv="},
      {"--color=", "timeline"},
      {"timeline", "bad\xff"},
      {"list", "nosuch"},
      {"version", "--version=1"},
      {"update", "--location", "--", "x"},
      {"--", "timeline"},
      {"list", "--", "add"},
  };
  for (const Words& arguments : cases) {
    const std::optional<ParserText> text = parser_text(arguments);
    // Ends the test here, since the checks below dereference the text.
    ASSERT_TRUE(text.has_value()) << testing::PrintToString(arguments);
    EXPECT_EQ(text->kind, ParserText::Kind::UsageError) << testing::PrintToString(arguments);
    EXPECT_TRUE(text->text.ends_with("\n") && !text->text.ends_with("\n\n")) << text->text;
    EXPECT_TRUE(text->text.starts_with("error: ")) << text->text;
  }
  EXPECT_NE(parser_text({"timeline", "x\xff"})->text.find("invalid UTF-8"), std::string::npos);
  // The marks that protect arguments from CLI11 never reach the user.
  const std::string extras = parser_text({"[a]", "--", "b"})->text;
  EXPECT_NE(extras.find("not expected: [a] -- b\n"), std::string::npos) << extras;
  // Neither byte can occur in valid UTF-8, so finding one would mean that a mark was left in the
  // message.
  EXPECT_TRUE(std::all_of(extras.begin(), extras.end(), [](char c) {
    return c != '\xff' && c != '\xfe';
  })) << extras;
}

TEST(CommandLine, HelpOfCommandsAndAliases) {
  for (const Words& arguments : {Words{"timeline", "--help"}, Words{"tl", "-h"}}) {
    SCOPED_TRACE(arguments[0]);
    const std::optional<ParserText> help = parser_text(arguments);
    ASSERT_TRUE(help.has_value());
    EXPECT_EQ(help->kind, ParserText::Kind::Help);
    EXPECT_TRUE(help->text.starts_with("Returns the 20 most recent Tweets posted by a user.\n"))
        << help->text;
    EXPECT_NE(help->text.find("Usage: vell timeline"), std::string::npos);
    EXPECT_NE(help->text.find("--relative-dates,--relative_dates"), std::string::npos);
    EXPECT_TRUE(help->text.ends_with("\n") && !help->text.ends_with("\n\n"));
  }
  // The usage line names the canonical word with its group before it, even though the alias
  // "default" was typed.
  const std::optional<ParserText> group = parser_text({"set", "default", "--help"});
  EXPECT_NE(group->text.find("Usage: vell set active"), std::string::npos) << group->text;
}

TEST(CommandLine, ShownProgramName) {
  const std::vector<std::pair<Words, std::string>> cases{
      {{"/some/dir/vell"}, "vell"},
      {{"vell-dev"}, "vell-dev"},
      {{"dir/name/"}, "name"},
      {{""}, "vell"},
      {{"/"}, "vell"},
      {{"bad\xff"}, "vell"},
      {{}, "vell"},
      {{".."}, "vell"},
  };
  // The shown name is the last part of the path, with a trailing slash ignored: "dir/name/" gives
  // "name". When no usable name is left, as for "/", "..", invalid UTF-8 or an empty argv, it
  // falls back to "vell".
  for (const auto& [argv, name] : cases) {
    const std::string help = root_help(command_set(), argv);
    EXPECT_EQ(help.substr(0, help.find('\n')), "Usage: " + name + " [OPTIONS] [SUBCOMMAND]")
        << testing::PrintToString(argv);
  }
  const std::optional<ParserText> usage = parser_text({"nosuch"}, "/opt/vell-dev");
  EXPECT_NE(usage->text.find("'vell-dev --help'"), std::string::npos) << usage->text;
  const std::optional<ParserText> help = parser_text({"--help"}, "/opt/vell-dev");
  EXPECT_TRUE(help->text.starts_with("Usage: vell-dev [OPTIONS]")) << help->text;
}

TEST(CommandLine, PlainParserText) {
  // Trailing blanks go from each line, the three blank lines between a and b shrink to one, and
  // the text ends in a single line feed. Empty text still becomes one line feed.
  EXPECT_EQ(plain_parser_text("a  \n\n\n\nb\t\n  \n\n"), "a\n\nb\n");
  EXPECT_EQ(plain_parser_text(""), "\n");
  // The three bytes are the UTF-8 form of U+3000, the ideographic space, so trimming is not
  // limited to ASCII blanks.
  EXPECT_EQ(plain_parser_text("x\xE3\x80\x80"), "x\n");
}

TEST(CommandLine, RootHelpListsCommandsWithAliases) {
  const std::string help = root_help(command_set(), {"vell"});
  EXPECT_TRUE(help.starts_with("Usage: vell [OPTIONS] [SUBCOMMAND]\n")) << help;
  EXPECT_NE(help.find("direct_messages, directmessages, dms"), std::string::npos);
  EXPECT_NE(help.find("-C,--color COLOR:{icon,auto,never}=auto"), std::string::npos);
  EXPECT_NE(help.find("-v,--version"), std::string::npos);
  EXPECT_EQ(help.find("-v, --version"), std::string::npos);  // no alias row for version
  EXPECT_TRUE(help.ends_with("\n") && !help.ends_with("\n\n"));
}

TEST(CommandLine, CommandsCompletedOnEntryMatchTheWholeDefinition) {
  // The parse completes a command only when it enters it; its help must be
  // what the definition built whole at once gives.
  const CommandSet& set = command_set();
  const RootCommand whole = build_root_command(set.class_options, set.commands, set.version_aliases,
                                               "vell", Completion::Now);
  const std::vector<Words> paths{{"timeline"}, {"list"}, {"list", "members"}, {"set", "active"}};
  for (const Words& path : paths) {
    SCOPED_TRACE(::testing::PrintToString(path));
    // Points into the tree that whole owns, so whole must outlive the loop.
    const CLI::App* app = whole.app.get();
    for (const std::string& word : path) app = app->get_subcommand(word);
    Words arguments = path;
    arguments.push_back("--help");
    const std::optional<ParserText> help = parser_text(arguments);
    ASSERT_TRUE(help.has_value());
    std::string prefix = "vell";
    // Joins the program name and all path words but the last, because CLI11 adds the command's own
    // name after the prefix: {"list", "members"} needs "vell list". Writing i + 1 < size() also
    // avoids unsigned wraparound for an empty path.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) prefix += " " + path[i];
    EXPECT_EQ(help->text, plain_parser_text(app->help(prefix)));
  }
  EXPECT_EQ(root_help(set, {"vell"}), plain_parser_text(whole.app->help()));
}

}  // namespace
}  // namespace vell
