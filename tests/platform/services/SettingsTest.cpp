// The settings file: `key = value` lines, comments and blanks, quoted
// values, and a malformed line that is skipped with an error naming the
// file and line while the rest still loads.
#include "platform/services/Settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/Log.h"

namespace sniper {
namespace {

TEST(SettingsTest, LinesAreReadOrSkippedWithTheirLineNamed) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;   // nullptr: the key keeps no value from this text
    int errors;
    const char* logged;  // an error naming source and line, or nullptr
  } cases[] = {
      {"a = 1", "a", "1", 0, nullptr},
      {"  spaced.key\t=\t  two words  \r", "spaced.key", "two words", 0, nullptr},
      {"quoted = \"  kept  \"", "quoted", "  kept  ", 0, nullptr},
      {"empty =", "empty", "", 0, nullptr},
      {"url = https://x.example/a=b", "url", "https://x.example/a=b", 0, nullptr},
      {"# a = 1\n\n   \n", "a", nullptr, 0, nullptr},
      {"first = 1\nfirst = 2", "first", "2", 0, nullptr},
      {"no equals sign", "no", nullptr, 1, "test.ini:1: expected 'key = value'"},
      {"ok = 1\nbad key = 2\nafter = 3", "after", "3", 1, "test.ini:2: expected 'key = value'"},
      {"= value", "", nullptr, 1, "test.ini:1:"},
      {"k$y = v", "k$y", nullptr, 1, "test.ini:1:"},
      {"a-b_c.d = v", "a-b_c.d", "v", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Settings s;
    Log log;
    EXPECT_EQ(s.loadText(c.text, "test.ini", log), c.errors);
    EXPECT_EQ(s.getString(c.key, "<none>"), c.value ? c.value : "<none>");
    if (c.logged) EXPECT_EQ(log.countSince(0, c.logged), 1u);
    else EXPECT_EQ(log.countSince(0, "test.ini"), 0u);
  }
}

TEST(SettingsTest, TypedReadsFallBackOnTextThatIsNotTheirType) {
  Settings s;
  Log log;
  s.loadText("i = 12\nbadi = 12x\nd = 0.25\nbadd = fast\nyes = true\nno = 0", "t", log);
  EXPECT_EQ(s.getInt("i", -1), 12);
  EXPECT_EQ(s.getInt("badi", -1), -1);
  EXPECT_EQ(s.getInt("missing", -1), -1);
  EXPECT_DOUBLE_EQ(s.getDouble("d", -1.0), 0.25);
  EXPECT_DOUBLE_EQ(s.getDouble("badd", -1.0), -1.0);
  EXPECT_TRUE(s.getBool("yes", false));
  EXPECT_FALSE(s.getBool("no", true));
}

}  // namespace
}  // namespace sniper
