// Named operations that take a number: the argument text is parsed whole,
// and a text that is no number is an error naming the operation and the
// value, with the operation not run (never a silent 0).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

class Numbers : public ScriptOf<Numbers> {
 public:
  static constexpr std::string_view kClass = "Numbers";
  static void describe(Operations<Numbers>& ops) {
    ops("SetCount", &Numbers::SetCount);
    ops("SetScale", &Numbers::SetScale);
  }
  void SetCount(int n) { count = n; }
  void SetScale(float s) { scale = s; }
  std::optional<int> count;
  std::optional<float> scale;
};

class OperationArgumentTest : public test::SceneFixture {};

TEST_F(OperationArgumentTest, NumbersAreParsedWholeAndMalformedOnesAreErrors) {
  struct Case {
    const char* operation;
    const char* argument;
    std::optional<float> value;  // nothing: an error, not run
  } cases[] = {
      {"SetCount", "3", 3.f},        {"SetCount", " +4 ", 4.f},   {"SetCount", "-2", -2.f},
      {"SetCount", "", 0.f},         {"SetCount", "abc", {}},     {"SetCount", "3x", {}},
      {"SetCount", "2.5", {}},       {"SetCount", "99999999999", {}},
      {"SetScale", "2.5", 2.5f},     {"SetScale", "1e2", 100.f},  {"SetScale", "", 0.f},
      {"SetScale", "fast", {}},      {"SetScale", "0.5s", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + "('" + c.argument + "')");
    Numbers& n = spawn("Dial").add<Numbers>();
    const auto mark = log().mark();
    EXPECT_TRUE(n.call(c.operation, c.argument));
    const bool isCount = std::string(c.operation) == "SetCount";
    const bool ran = isCount ? n.count.has_value() : n.scale.has_value();
    EXPECT_EQ(ran, c.value.has_value());
    if (c.value && isCount) {
      EXPECT_EQ(*n.count, static_cast<int>(*c.value));
    }
    if (c.value && !isCount) {
      EXPECT_FLOAT_EQ(*n.scale, *c.value);
    }
    const std::string error = std::string("operation '") + c.operation + "' of Numbers on 'Dial': '" +
                              c.argument + "' is not a number; not run";
    EXPECT_EQ(log().countSince(mark, error), c.value ? 0u : 1u);
  }
}

}  // namespace
}  // namespace sniper
