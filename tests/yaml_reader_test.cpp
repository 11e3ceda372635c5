/*
 * Feeds YAML settings texts to the reader and compares the outcome, flattened to one line of text,
 * with the expected record or error. Two tables run through one parameterised test: texts that are
 * accepted in spite of odd forms, and texts that are refused with an exact message. The tests
 * after them build large inputs in code and probe the limits on alias repetition, nesting depth,
 * node count and file size. Several limits can apply to one input, so those inputs are sized to
 * make a chosen limit the first one met.
 */
#include "settings/yaml_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/paths.h"
#include "support/rc_dump.h"

namespace vell {
namespace {

using testing::dump_rc;

struct ReadCase {
  // Becomes the last part of the test's name, so it has to be unique within its table and made of
  // letters, digits or underscores.
  const char* name;
  std::string yaml;
  std::string expected;  // dump_rc of the result, or "error: " and the error's text
};

// Folds both outcomes into one string, so that a table row needs a single expected text. A text
// without any settings dumps as "", which differs from each failure because those start with
// "error: ".
std::string read_result(const std::string& yaml) {
  auto data = parse_rc_text(yaml);
  if (!data) return "error: " + data.error();
  return dump_rc(*data);
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails,
// instead of the raw contents of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// Used by the two tables only, which run as Tolerant/ReadRule and Refused/ReadRule. The plain
// TESTs below share the name but not this class.
class ReadRule : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadRule, GivesItsRecordOrError) {
  EXPECT_EQ(read_result(GetParam().yaml), GetParam().expected);
}

const std::string kOneAccount =
    "configuration:\n"
    "  default_profile:\n"
    "  - alice\n"
    "  - k1\n"
    "profiles:\n"
    "  alice:\n"
    "    k1:\n"
    "      username: alice\n"
    "      consumer_key: k1\n"
    "      consumer_secret: cs\n"
    "      token: t\n"
    "      secret: s\n"
    "      bearer_token: null\n";

// Wraps lines of a Credentials mapping into profile P, consumer key K.
std::string credentials(const std::string& fields) { return "profiles:\n  P:\n    K:\n" + fields; }

// clang-format off
const ReadCase kTolerant[] = {
    {"EmptyText", "", ""},
    {"OnlyCommentsAndBlanks", "# settings\n\n   \n# more\n", ""},
    {"EmptyDocument", "---\n", ""},
    {"EmptyDocumentWithEnd", "---\n...\n", ""},
    {"FieldsWithNothingBehind", "configuration:\nprofiles:\n", ""},
    {"WholeAccount", kOneAccount, "active=[alice|k1] alice{k1=alice/k1/cs/t/s/<none>}"},
    {"FlowStyle", "{configuration: {default_profile: [a, b]}, profiles: {a: {b: {token: t}}}}",
     "active=[a|b] a{b=///t//<none>}"},
    {"MissingFieldsDefault", credentials("      secret: s\n"), "P{K=////s/<none>}"},
    {"EmptyProfileAndEmptyCredentials", "profiles:\n  P:\n  Q:\n    K:\n", "P{} Q{K=/////<none>}"},
    {"TextsReadVerbatimInAnyStyle",
     credentials("      username: 12\n      consumer_key: ~\n      consumer_secret: true\n"
                 "      token:\n      secret: '0x1F'\n"),
     "P{K=12/~/true//0x1F/<none>}"},
    {"BlockScalars", credentials("      token: |\n        two\n        lines\n      secret: >-\n        folded\n        text\n"),
     "P{K=///two\nlines\n/folded text/<none>}"},
    {"KeysInAnyStyleAndNumbers", "'profiles':\n  12:\n    \"true\":\n      \"username\": u\n",
     "12{true=u/////<none>}"},
    {"BearerTokenNullForms",
     "profiles:\n  P:\n    a: {bearer_token: null}\n    b: {bearer_token: ~}\n    c: {bearer_token: }\n"
     "    d: {bearer_token: NULL}\n    e: {bearer_token: !!null Null}\n",
     "P{a=/////<none>,b=/////<none>,c=/////<none>,d=/////<none>,e=/////<none>}"},
    {"BearerTokenPresentForms",
     "profiles:\n  P:\n    a: {bearer_token: 'null'}\n    b: {bearer_token: !!str ~}\n    c: {bearer_token: \"\"}\n"
     "    d: {bearer_token: nil}\n    e: {bearer_token: ! null}\n",
     "P{a=/////'null',b=/////'~',c=/////'',d=/////'nil',e=/////'null'}"},
    {"DefaultProfileNullForms", "configuration:\n  default_profile: ~\n", ""},
    {"DefaultProfileItemsVerbatim", "configuration:\n  default_profile: [~, 12]\n", "active=[~|12]"},
    {"LaterProfileReplacesEarlierWhole",
     "profiles:\n  P:\n    a: {token: one}\n    b: {token: two}\n  P:\n    c: {token: three}\n",
     "P{c=///three//<none>}"},
    {"LaterConsumerKeyWins", "profiles:\n  P:\n    a: {token: one}\n    a: {token: two}\n", "P{a=///two//<none>}"},
    {"UnknownKeysIgnoredAtEveryLevel",
     "extra: [1, {x: [y]}]\nconfiguration:\n  other: [a, b, c]\n  default_profile: [a, b]\nprofiles:\n  P:\n"
     "    K:\n      token: t\n      colour: [red, {green: [blue]}]\n",
     "active=[a|b] P{K=///t//<none>}"},
    {"UnknownKeysHoldingAliasesAreNotFollowed",
     "base: &b [1, 2]\nextra: [*b, *b]\nconfiguration:\n  other: *b\nprofiles:\n  P:\n    K:\n      note: *b\n      token: t\n",
     "P{K=///t//<none>}"},
    {"TagsOnCollectionsAndTextsIgnored",
     "profiles: !!map\n  P: !custom\n    K: !!map\n      username: !!int 12\n      token: !!bool true\n"
     "configuration: !!map {default_profile: !!seq [!!str a, !x b]}\n",
     "active=[a|b] P{K=12///true//<none>}"},
    {"AliasesForValuesKeysAndRecords",
     "shared: &creds {username: u, token: &tok t}\nname: &name alice\n"
     "configuration: {default_profile: [*name, *tok]}\n"
     "profiles:\n  *name : {k1: *creds, k2: {token: *tok, secret: *name}}\n  bob: &keys {x: *creds}\n  carol: *keys\n",
     "active=[alice|t] alice{k1=u///t//<none>,k2=///t/alice/<none>} bob{x=u///t//<none>} carol{x=u///t//<none>}"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Tolerant, ReadRule, ::testing::ValuesIn(kTolerant),
                         [](const auto& info) { return std::string(info.param.name); });

// clang-format off
const ReadCase kRefused[] = {
    {"RootTilde", "~", "error: invalid type: unit value, expected struct RcData"},
    {"RootQuotedEmpty", "''", "error: invalid type: string, expected struct RcData"},
    {"RootInteger", "12\n", "error: invalid type: integer `12`, expected struct RcData"},
    {"RootSequenceAfterComment", "# c\n- a\n", "error: invalid type: sequence, expected struct RcData at line 2 column 1"},
    {"ConfigurationTilde", "configuration: ~\n",
     "error: configuration: invalid type: unit value, expected struct Configuration at line 1 column 16"},
    {"ConfigurationSequence", "configuration: [a]\n",
     "error: configuration: invalid type: sequence, expected struct Configuration at line 1 column 16"},
    {"ProfilesBoolean", "profiles: true\n", "error: profiles: invalid type: boolean `true`, expected a map at line 1 column 11"},
    {"ProfileFloat", "profiles:\n  P: 1.5\n", "error: profiles.P: invalid type: floating point `1.5`, expected a map at line 2 column 6"},
    {"ProfileNull", "profiles:\n  P: null\n", "error: profiles.P: invalid type: unit value, expected a map at line 2 column 6"},
    {"CredentialsString", "profiles:\n  P:\n    K: x\n",
     "error: profiles.P.K: invalid type: string, expected struct Credentials at line 3 column 8"},
    {"CredentialsQuotedNull", "profiles:\n  P:\n    K: \"a\\tb\"\n",
     "error: profiles.P.K: invalid type: string, expected struct Credentials at line 3 column 8"},
    {"TextGivenAMap", credentials("      token: {a: b}\n"),
     "error: profiles.P.K.token: invalid type: map, expected a string at line 4 column 14"},
    {"BearerTokenGivenASequence", credentials("      bearer_token: [x]\n"),
     "error: profiles.P.K.bearer_token: invalid type: sequence, expected a string at line 4 column 21"},
    {"BearerTokenNullTagOnText", credentials("      bearer_token: !!null x\n"),
     "error: profiles.P.K.bearer_token: invalid value: string, expected null at line 4 column 21"},
    {"BearerTokenNullTagOnEmpty", credentials("      bearer_token: !!null\n"),
     "error: profiles.P.K.bearer_token: invalid value: string, expected null at line 4 column 21"},
    {"DefaultProfileThreeItems", "configuration:\n  default_profile: [a, b, c]\n",
     "error: configuration.default_profile: invalid length 3, expected sequence of 2 elements at line 2 column 20"},
    {"DefaultProfileEmpty", "configuration:\n  default_profile: []\n",
     "error: configuration.default_profile: invalid length 0, expected a tuple of size 2 at line 2 column 20"},
    {"DefaultProfileOneItem", "configuration:\n  default_profile:\n  - a\n",
     "error: configuration.default_profile: invalid length 1, expected a tuple of size 2 at line 3 column 3"},
    {"DefaultProfileText", "configuration:\n  default_profile: 'null'\n",
     "error: configuration.default_profile: invalid type: string, expected a tuple of size 2 at line 2 column 20"},
    {"DefaultProfileMap", "configuration:\n  default_profile: {a: b}\n",
     "error: configuration.default_profile: invalid type: map, expected a tuple of size 2 at line 2 column 20"},
    {"DefaultProfileNestedItem", "configuration:\n  default_profile: [a, [b]]\n",
     "error: configuration.default_profile[1]: invalid type: sequence, expected a string at line 2 column 24"},
    {"DefaultProfileNullTagOnText", "configuration:\n  default_profile: !!null x\n",
     "error: configuration.default_profile: invalid value: string, expected null at line 2 column 20"},
    {"DuplicateRootField", "configuration: {}\nconfiguration: {}\n", "error: duplicate field `configuration`"},
    {"DuplicateCredentialsField", credentials("      token: a\n      token: b\n"),
     "error: profiles.P.K: duplicate field `token` at line 4 column 7"},
    {"DuplicateFieldThroughAliasKey", "configuration:\n  &f default_profile: ~\n  *f : ~\n",
     "error: configuration: duplicate field `default_profile` at line 2 column 3"},
    {"RecordKeyASequence", "? [a]\n: b\n", "error: invalid type: sequence, expected field identifier at line 1 column 3"},
    {"ProfileNameAMap", "profiles:\n  ? {a: b}\n  : {}\n", "error: profiles: invalid type: map, expected a string at line 2 column 5"},
    {"ValueUnderAliasKey", "profiles:\n  &n P: {}\n  *n : {K: 5}\n",
     "error: profiles.?.K: invalid type: integer `5`, expected struct Credentials at line 3 column 12"},
    {"UnknownAnchor", "profiles: *x\n", "error: unknown anchor at line 1 column 11"},
    {"UnknownAnchorInsideIgnoredValue", "colour: [red, {green: *x}]\n", "error: unknown anchor at line 1 column 23"},
    {"TwoDocuments", "profiles: {}\n---\nprofiles: {}\n",
     "error: deserializing from YAML containing more than one document is not supported"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Refused, ReadRule, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// A scalar where a map belongs makes the reader name the kind it resolved to. Numbers are shown by
// value and not as typed, so 0x1f is reported as 31 and 1e3 as 1000.0. "yes" and "1_000" count as
// strings.
TEST(ReadRule, ScalarKindsAreNamedInTypeErrors) {
  struct Named {
    const char* plain;
    const char* described;
  };
  for (const Named& value :
       {Named{"True", "boolean `true`"}, Named{"-7", "integer `-7`"}, Named{"0x1f", "integer `31`"},
        Named{"1e3", "floating point `1000.0`"}, Named{".5", "floating point `0.5`"},
        Named{"-.inf", "floating point `-inf`"}, Named{".NaN", "floating point `NaN`"},
        Named{"yes", "string"}, Named{"1_000", "string"}, Named{"Null", "unit value"}}) {
    // "profiles: " takes ten characters, so each value starts at column 11.
    EXPECT_EQ(read_result(std::string("profiles: ") + value.plain + "\n"),
              std::string("error: profiles: invalid type: ") + value.described +
                  ", expected a map at line 1 column 11");
  }
}

TEST(ReadRule, SyntaxErrorsKeepTheReadersTextAndPosition) {
  EXPECT_EQ(read_result("profiles: [a\n"),
            "error: did not find expected ',' or ']' at line 2 column 1, while parsing a flow "
            "sequence at line 1 column 11");
  EXPECT_EQ(read_result("profiles:\n  P: {}\n bad\n"),
            "error: did not find expected key at line 3 column 2, while parsing a block mapping");
  // Bytes that are not UTF-8: the reader knows only the byte offset.
  EXPECT_EQ(read_result("profiles: \xff\n"), "error: invalid leading UTF-8 octet at position 10");
}

// An alias re-reads the node its anchor names: nested or wide, a few aliases
// can stand for millions of nodes. What they produce is bounded by the size of
// the file itself, and by the limit of nodes.
TEST(ReadRule, AliasRepetitionIsLimited) {
  // Every input below is a small file that would expand far beyond its size, and each has to be
  // refused while it is being read.
  const std::string refused =
      "error: repetition limit exceeded: aliases may add at most 20 times the file's own size";
  // profiles -> consumer keys -> credentials -> text: three levels multiply.
  std::string nested =
      "text: &s x\ncreds: &c {username: *s, consumer_key: *s, consumer_secret: *s, token: *s, "
      "secret: *s}\n"
      "keys: &k {";
  // 100 consumer keys under each of 100 profiles make 10,000 credentials with five texts each, out
  // of a file of about 1.9 kB.
  for (int i = 0; i < 100; ++i) nested += "k" + std::to_string(i) + ": *c, ";
  nested += "}\nprofiles: {";
  for (int i = 0; i < 100; ++i) nested += "p" + std::to_string(i) + ": *k, ";
  nested += "}\n";
  // One level, wide: 2,000 profiles naming one map of 2,000 accounts.
  const std::string wide = testing::read_fixture("alias_bomb_rc.yaml");
  // A long text repeated.
  std::string long_text = "secret: &s " + std::string(4000, 'x') + "\nprofiles: {p: {";
  // Repeats 4,000 characters 100 times, 400,000 in all. The file has about 6,000, which allows
  // roughly 120,000.
  for (int i = 0; i < 100; ++i) long_text += "k" + std::to_string(i) + ": {secret: *s}, ";
  long_text += "}}\n";
  // The wide one passes the limit of nodes first.
  const std::string too_many_nodes =
      "error: repetition limit exceeded: with the nodes that aliases repeat, the settings hold "
      "more than the limit of 65536 YAML nodes";
  for (const auto& [name, yaml, expected] : {std::tuple{"nested", nested, refused},
                                             {"wide", wide, too_many_nodes},
                                             {"long text", long_text, refused}}) {
    const std::string result = read_result(yaml);
    // Only the start is compared, as the exact place where a limit is passed depends on how the
    // repetition is counted.
    EXPECT_TRUE(result.starts_with(expected + " at line ")) << name << ": " << result;
  }

  // Reuse of the size people write is read.
  std::string small =
      "creds: &c {username: u}\nkeys: &k {a: *c, b: *c}\nprofiles: {p: *k, q: *k}\n";
  // Both levels of aliases are expanded in full: two profiles with two keys each give four
  // separate records.
  EXPECT_EQ(read_result(small),
            "p{a=u/////<none>,b=u/////<none>} q{a=u/////<none>,b=u/////<none>}");
  std::string shared =
      "profiles:\n  p0: {k: &c {username: someone, consumer_key: key, "
      "consumer_secret: a-long-secret-text, token: t, secret: s}}\n";
  // Names and texts of one account come to 76 characters, so 199 aliases add about 15,000 to a
  // file of about 3,200. That is near five times its size and well within the 20 allowed.
  for (int i = 1; i < 200; ++i) shared += "  p" + std::to_string(i) + ": {k: *c}\n";
  auto read = parse_rc_text(shared);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->profiles.size(), 200u);
}

// 1 MiB, the longest settings text.
constexpr std::size_t kSizeLimit = std::size_t{1} << 20;

// `head`, then `piece` as often as the text stays within `size` with `tail`
// after it.
std::string filled(std::string head, std::string_view piece, std::string_view tail,
                   std::size_t size = kSizeLimit) {
  while (head.size() + piece.size() + tail.size() <= size) head += piece;
  // The result is at most one piece short of `size`, and with a piece of one character it is
  // exactly `size`. `piece` must not be empty, or the loop would make no progress.
  return head + std::string(tail);
}

// Counts pieces where `filled` counts bytes; a count of zero gives an empty text.
std::string repeated(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// Each level of nesting costs the YAML scanner work at every later token: a
// file of brackets alone took seconds. Past 512 levels the read stops.
TEST(ReadRule, NestingDepthIsLimited) {
  const std::string refused = "error: nesting deeper than the limit of 512 levels";
  // The column is that of the 513th opening: brackets are one character wide, which gives 513, "-
  // " is two, 2 * 512 + 1 = 1025, and "{a: " is four, 4 * 512 + 1 = 2049. Under a field the root
  // mapping is a level itself, so the 512th bracket is one too many, at 10 + 512 = 522. The last
  // case passes the depth check with exactly 512 levels and fails only because the root is no
  // mapping.
  const struct {
    const char* name;
    std::string yaml;
    std::string expected;
  } cases[] = {
      {"flow sequences", repeated("[", 100000), refused + " at line 1 column 513"},
      {"flow mappings", repeated("{a: ", 100000), refused + " at line 1 column 2049"},
      {"block sequences", repeated("- ", 100000) + "x\n", refused + " at line 1 column 1025"},
      {"under a field", "profiles: " + repeated("[", 100000), refused + " at line 1 column 522"},
      {"at the limit", repeated("[", 512) + repeated("]", 512),
       "error: invalid type: sequence, expected struct RcData"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_result(c.yaml), c.expected);
  }
}

// A read holds every node of the file in memory, and builds records from
// them: the number of nodes is bounded, so that a file at the size limit
// costs a bounded memory whatever its shape. 65,536 nodes are read, one more
// is refused where it stands.
TEST(ReadRule, NodeCountIsLimited) {
  const std::string refused =
      "error: the settings file holds more than the limit of 65536 YAML nodes";
  // The root mapping, "junk" and the sequence, then one node per item.
  EXPECT_EQ(read_result("junk: [" + repeated("x,", 65533) + "]\n"), "");
  // The last item is the node too many. "junk: [" takes 7 columns and 65,533 items of two
  // characters come before it, so it stands at 7 + 131,066 + 1 = 131,074. With "[]," of three
  // characters the same sum gives 196,607.
  EXPECT_EQ(read_result("junk: [" + repeated("x,", 65534) + "]\n"),
            refused + " at line 1 column 131074");
  EXPECT_EQ(read_result("junk: [" + repeated("[],", 65534) + "]\n"),
            refused + " at line 1 column 196607");

  // With the profiles map, each account `aN: {k: }` is four nodes.
  std::string accounts = "profiles: {";
  // 16,383 accounts of four nodes are 65,532. The root mapping, the key "profiles" and its map
  // bring that to 65,535, one below the limit.
  for (int i = 0; i < 16383; ++i) accounts += "a" + std::to_string(i) + ": {k: }, ";
  auto read = parse_rc_text(accounts + "}\n");
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->profiles.size(), 16383u);
  // The name z is still node 65,536; the mapping behind it is the first one refused.
  EXPECT_TRUE(read_result(accounts + "z: {k: }}\n").starts_with(refused + " at line 1 column "));
}

// Files at the size limit, or at the limits of what aliases repeat, in the
// shapes that cost the reader most: each is read, or refused with the error
// of the limit it meets first. This checks the outcome only; the time and
// the peak memory of each shape are measured by the settings benchmark.
TEST(ReadRule, FilesAtTheSizeLimitOfEveryShape) {
  const std::string nodes =
      "error: the settings file holds more than the limit of 65536 YAML nodes";
  // 509 levels stay below the depth limit: in the cases below the root mapping and the sequence
  // under "junk" add two, which makes 511. With deeper pieces the depth error would come before
  // the one about nodes.
  const std::string deep_sequence = repeated("[", 509) + repeated("]", 509);
  const std::string deep_mapping = repeated("{a: ", 509) + "b" + repeated("}", 509);
  // The scalar of one-character pieces fills the limit to the last byte and is read; a newline
  // more is refused. In the alias cases the 200,000 letters of junk raise the allowance of 20
  // times the file's size above four million, so that another limit is met first. 1,100 aliases of
  // 1,000 characters pass 1 MiB of text, and 40 aliases of a map with 2,001 nodes come to 80,040,
  // past 65,536.
  const struct {
    const char* name;
    std::string yaml;
    std::string expected;  // the result, or the start of the error
  } cases[] = {
      {"deep sequences", filled("junk:\n", "- " + deep_sequence + "\n", ""), nodes},
      {"deep mappings", filled("junk:\n", "- " + deep_mapping + "\n", ""), nodes},
      {"flat keys", filled("", "key: value\n", ""), nodes},
      {"accounts", filled("profiles:\n", "  a:\n    k: {username: a, token: t}\n", ""), nodes},
      {"accounts in flow style", filled("profiles: {", "a: {k: {username: a}}, ", "}\n"), nodes},
      {"anchors and aliases", filled("junk:\n", "- &a x\n- *a\n", ""), nodes},
      {"one long scalar", filled("junk: ", "x", "\n"), ""},
      {"one long scalar, a byte more", filled("junk: ", "x", "\n") + "\n",
       "error: the settings file is longer than the limit of 1 MiB"},
      {"aliases of a long text",
       "junk: " + std::string(200000, 'j') + "\ntext: &t " + std::string(1000, 't') +
           "\nprofiles: {" + repeated("a: {k: {token: *t}}, ", 1100) + "}\n",
       "error: repetition limit exceeded: aliases repeat more than 1 MiB of text at line 3 "
       "column "},
      {"aliases of a wide map",
       "junk: " + std::string(200000, 'j') + "\nkeys: &k {" + repeated("k: , ", 1000) +
           "}\nprofiles: {" + repeated("p: *k, ", 40) + "}\n",
       "error: repetition limit exceeded: with the nodes that aliases repeat, the settings hold "
       "more than the limit of 65536 YAML nodes at line 3 column "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string result = read_result(c.yaml);
    // An empty expectation needs its own comparison: every string starts with "", so the check
    // below would pass even for an error.
    if (c.expected.empty()) {
      EXPECT_EQ(result, "");
    } else {
      // The output is cut because the dump of an input this large, if it were read after all,
      // could fill the log.
      EXPECT_TRUE(result.starts_with(c.expected)) << result.substr(0, 300);
    }
  }
}

}  // namespace
}  // namespace vell
