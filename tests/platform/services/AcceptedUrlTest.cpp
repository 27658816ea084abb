// The address filter: only web and store addresses open, and nothing with
// spaces or control characters that could change what the opener runs.
#include "platform/services/AppServices.h"

#include <gtest/gtest.h>

#include <string>

namespace sniper {
namespace {

TEST(AcceptedUrlTest, OnlyWebAndStoreAddressesPass) {
  struct Case {
    std::string url;
    bool accepted;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"market://details?id=com.sniper.mission", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"https://", false},  // a scheme and nothing else
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"HTTPS://example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"https://example.org/\t", false},
      {std::string("https://example.org/\x7f"), false},
      {"https://example.org/;rm -rf", false},
      {"https://example.org/a;b&c", true},  // no space: passed as one argument
  };
  for (const Case& c : cases) EXPECT_EQ(AppServices::isAcceptedUrl(c.url), c.accepted) << c.url;
}

}  // namespace
}  // namespace sniper
