#include "manifest/parse_manifest.h"

#include <gtest/gtest.h>

#include "manifest/command_set.h"
#include "manifest/command_tree.h"

namespace vell {

void PrintTo(const UsageWords& usage, std::ostream* out) {
  *out << "(" << usage.word << ", " << usage.required_args << ")";
}

namespace {

std::vector<std::string> words_of(const std::vector<CommandSpec>& commands) {
  std::vector<std::string> words;
  for (const CommandSpec& command : commands) words.push_back(command.word);
  return words;
}

std::vector<std::string> option_names(const CommandSpec& command) {
  std::vector<std::string> names;
  for (const OptionSpec& option : command.options) names.push_back(option.name);
  return names;
}

TEST(ParseManifest, DeclarationsPairUpAsThorDoes) {
  const ClassManifest manifest = parse_manifest(R"(
    map %w[early] => :first
    method_option "orphan", type: :boolean
    desc "forgotten", "replaced by the next desc"
    desc "first USER", "The first"
    method_option "kept", type: :boolean
    def first(user)
    end
    def helper
    end
    map %w[one uno] => :first
    map %w[eins] => :first
    desc "helper_made", "A desc before a method that was meant to be private"
    def private_helper
    end
    desc "twice", "Declared once"
    def again
    end
    desc "twice", "Declared twice"
    def again
    end
    map %w[second] => :again
    desc "group SUBCOMMAND ...ARGS", "A group"
    subcommand "group", Quib::Other
    map %w[g] => :group
    subcommand "lost", Quib::Lost
    desc "left at the end", "no def follows"
    method_option "dropped", type: :boolean
  )");
  EXPECT_EQ(words_of(manifest.commands),
            (std::vector<std::string>{"first", "helper_made", "twice", "twice", "group"}));
  const CommandSpec& first = manifest.commands[0];
  EXPECT_EQ(first.description, "The first");
  EXPECT_EQ(first.required_args, 1u);
  EXPECT_EQ(option_names(first), (std::vector<std::string>{"kept"}));
  // The map above the def is dropped; the two below add up in order.
  EXPECT_EQ(first.aliases, (std::vector<std::string>{"one", "uno", "eins"}));
  EXPECT_EQ(manifest.commands[1].method, "private_helper");
  // Two commands with one method: the map below reaches the second only.
  EXPECT_TRUE(manifest.commands[2].aliases.empty());
  EXPECT_EQ(manifest.commands[3].aliases, (std::vector<std::string>{"second"}));
  const CommandSpec& group = manifest.commands[4];
  EXPECT_EQ(group.method, "group");
  EXPECT_EQ(group.subcommand_class, "Other");
  EXPECT_EQ(group.required_args, 0u);
  EXPECT_EQ(group.aliases, (std::vector<std::string>{"g"}));
  EXPECT_FALSE(first.subcommand_class.has_value());
}

TEST(ParseManifest, ConstantsAndInterpolation) {
  const ClassManifest manifest = parse_manifest(R"(
    desc "show", "Top #{COUNT} of #{UNKNOWN}, #{count} and #{LABEL}#{LABEL}"
    method_option "number", type: :numeric, default: COUNT
    method_option "limit", type: :numeric, default: LIMIT
    method_option "label", type: :string, default: NAME
    method_option "path", type: :string, default: Quib::RCFile::PATH
    def show
    end
    COUNT = 10
    COUNT = 25
    LABEL = 'x'
    LIMIT = 5_000
    NAME = "name".freeze
  )");
  ASSERT_EQ(manifest.commands.size(), 1u);
  const CommandSpec& show = manifest.commands[0];
  // The last definition wins everywhere, also above it.
  EXPECT_EQ(show.description, "Top 25 of #{UNKNOWN}, #{count} and xx");
  EXPECT_EQ(show.options[0].default_value, "25");
  EXPECT_EQ(show.options[1].default_value, "5");
  EXPECT_EQ(show.options[2].default_value, "name");
  EXPECT_EQ(show.options[3].default_value, std::nullopt);
}

TEST(ParseManifest, ConstantsStayWithinTheirScript) {
  EXPECT_EQ(parse_manifest("N = 3\n").commands.size(), 0u);
  const ClassManifest other = parse_manifest("desc \"x\", \"#{N}\"\ndef x\nend\n");
  EXPECT_EQ(other.commands.at(0).description, "#{N}");
}

TEST(ParseManifest, LinesAreTrimmedOfUnicodeWhiteSpace) {
  // Tabs, a CR LF ending, trailing blanks, and U+00A0 / U+3000 both around
  // and inside a declaration.
  const ClassManifest manifest = parse_manifest(
      "\t\tdesc \"tabbed\", \"Tabbed\"  \r\n"
      "\tdef tabbed\r\n"
      "\xC2\xA0"
      "desc\xE3\x80\x80\"wide ARG\",\xC2\xA0\"Wide\"\xE3\x80\x80\n"
      "method_option \"kind\", type:\xC2\xA0:string\n"
      "def\xC2\xA0wide");
  ASSERT_EQ(words_of(manifest.commands), (std::vector<std::string>{"tabbed", "wide"}));
  EXPECT_EQ(manifest.commands[1].required_args, 1u);
  ASSERT_EQ(manifest.commands[1].options.size(), 1u);
  EXPECT_TRUE(manifest.commands[1].options[0].takes_value);
}

struct OptionCase {
  const char* attributes;
  bool takes_value;
  std::optional<char32_t> short_name;
  std::optional<std::string> default_value;
  std::vector<std::string> enum_values;
  std::optional<std::string> banner;
};

// The option that a script's one method_option line gives, the line being
// `method_option "opt"` followed by `attributes`.
OptionSpec option_read_from(std::string_view attributes) {
  const ClassManifest manifest =
      parse_manifest("DEFAULT_NUM_RESULTS = 20\ndesc \"x\", \"X\"\nmethod_option \"opt\"" +
                     std::string(attributes) + "\ndef x\nend\n");
  if (manifest.commands.size() != 1 || manifest.commands[0].options.size() != 1) {
    ADD_FAILURE() << "not one option: " << attributes;
    return OptionSpec{};
  }
  return manifest.commands[0].options[0];
}

TEST(ParseOptionSpec, Attributes) {
  const std::vector<OptionCase> cases{
      {R"(, aliases: "-c", type: :boolean, desc: "CSV")", false, U'c', {}, {}, {}},
      {R"(, aliases: "-n", type: :numeric, default: DEFAULT_NUM_RESULTS)",
       true,
       U'n',
       "20",
       {},
       {}},
      {R"(, type: :string, default: nil)", true, {}, {}, {}, {}},
      {R"(, type: :numeric, default: 0)", true, {}, "0", {}, {}},
      {R"(, type: :string, default: "")", true, {}, "", {}, {}},
      {R"(, type: :string, default: MISSING)", true, {}, {}, {}, {}},
      // No type and no enum: a flag; an enum alone: a value; Boolean is no boolean.
      {R"(, desc: "plain")", false, {}, {}, {}, {}},
      {R"(, enum: %w[a b], default: "a")", true, {}, "a", {"a", "b"}, {}},
      {R"(, type: :Boolean)", true, {}, {}, {}, {}},
      // \w takes letters beyond ASCII: the type is read, so this takes a value.
      {R"(, type: :über)", true, {}, {}, {}, {}},
      // Only one quoted dash and letter gives a short form.
      {R"(, aliases: ["-x"], type: :boolean)", false, {}, {}, {}, {}},
      {R"(, aliases: %w[-x], type: :boolean)", false, {}, {}, {}, {}},
      {R"(, aliases: "-xy", type: :boolean)", false, {}, {}, {}, {}},
      {R"(, type: :string, enum: %w[b a] + %w[c], banner: "ORDER", default: "b")",
       true,
       {},
       "b",
       {"b", "a"},
       "ORDER"},
      {R"(, type: :string, banner: "")", true, {}, {}, {}, {}},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.attributes);
    const OptionSpec option_spec = option_read_from(c.attributes);
    EXPECT_EQ(option_spec.name, "opt");
    EXPECT_EQ(option_spec.takes_value, c.takes_value);
    EXPECT_EQ(option_spec.short_name, c.short_name);
    EXPECT_EQ(option_spec.default_value, c.default_value);
    EXPECT_EQ(option_spec.enum_values, c.enum_values);
    EXPECT_EQ(option_spec.banner, c.banner);
  }
}

TEST(ParseUsage, WordsAndRequiredCount) {
  const std::vector<std::pair<const char*, UsageWords>> cases{
      {"block USER [USER...]", {"block", 1}},
      {"dm USER MESSAGE", {"dm", 2}},
      {"does_contain [USER/]LIST USER", {"does_contain", 2}},
      {"delete SUBCOMMAND ...ARGS", {"delete", 0}},
      {"pair USER, [USER], OTHER...", {"pair", 2}},
      {"brackets [] [[ ]] , x", {"brackets", 1}},
      {"  spaced\tout  ARG  ", {"spaced", 2}},
      {"", {"", 0}},
  };
  for (const auto& [usage, expected] : cases) EXPECT_EQ(parse_usage(usage), expected) << usage;
}

TEST(InterpolateConstants, LeftToRightWithoutRescanning) {
  // The description of a one-command script that defines A as "#{B}" and B
  // as "b".
  auto described = [](std::string_view text) {
    const ClassManifest manifest = parse_manifest("A = \"#{B}\"\nB = \"b\"\ndesc \"x\", \"" +
                                                  std::string(text) + "\"\ndef x\nend\n");
    return manifest.commands.size() == 1 ? manifest.commands[0].description : "no command";
  };
  EXPECT_EQ(described("#{A}-#{B}-#{C}-#{a}-#{A"), "#{B}-b-#{C}-#{a}-#{A");
  EXPECT_EQ(described(""), "");
}

ClassManifests manifests_of(std::initializer_list<std::pair<const char*, const char*>> scripts) {
  ClassManifests manifests;
  for (const auto& [name, text] : scripts) manifests[name] = parse_manifest(text);
  return manifests;
}

TEST(BuildCommandTree, FillsGroupsAndEndsAtCycles) {
  const ClassManifests manifests = manifests_of({
      {"CLI",
       "desc \"self SUBCOMMAND\", \"\"\nsubcommand \"self\", Quib::CLI\n"
       "desc \"inner SUBCOMMAND\", \"\"\nsubcommand \"inner\", Quib::Inner\n"
       "desc \"ghost SUBCOMMAND\", \"\"\nsubcommand \"ghost\", Quib::Ghost\n"},
      {"Inner",
       "desc \"leaf\", \"\"\ndef leaf\nend\n"
       "desc \"back SUBCOMMAND\", \"\"\nsubcommand \"back\", Quib::CLI\n"},
  });
  const std::vector<CommandSpec> tree = build_command_tree("CLI", manifests);
  ASSERT_EQ(words_of(tree), (std::vector<std::string>{"self", "inner", "ghost"}));
  EXPECT_TRUE(tree[0].children.empty());
  ASSERT_EQ(words_of(tree[1].children), (std::vector<std::string>{"leaf", "back"}));
  EXPECT_TRUE(tree[1].children[1].children.empty());
  EXPECT_TRUE(tree[2].children.empty());
  EXPECT_TRUE(build_command_tree("Nowhere", manifests).empty());
  // The map is only read: its records keep no children.
  EXPECT_TRUE(manifests.at("CLI").commands[1].children.empty());
}

TEST(ExtractVersionFlags, MovesDashAliasesOfTheFirstVersionCommand) {
  std::vector<CommandSpec> commands(3);
  commands[0].method = "other";
  commands[0].aliases = {"-o"};
  commands[1].method = "version";
  commands[1].aliases = {"-v", "", "ver", "--version", "-"};
  commands[2].method = "version";
  commands[2].aliases = {"-w"};
  EXPECT_EQ(extract_version_flags(commands), (std::vector<std::string>{"-v", "--version", "-"}));
  EXPECT_EQ(commands[1].aliases, (std::vector<std::string>{"", "ver"}));
  EXPECT_EQ(commands[0].aliases, (std::vector<std::string>{"-o"}));
  EXPECT_EQ(commands[2].aliases, (std::vector<std::string>{"-w"}));

  std::vector<CommandSpec> none(1);
  EXPECT_TRUE(extract_version_flags(none).empty());
}

}  // namespace
}  // namespace vell
