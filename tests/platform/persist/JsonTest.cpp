/*
 * Pins down the JSON wrapper in both directions. parseJson must turn bad or too deeply nested text
 * into an error string instead of an exception, and dumpJson must give text that parseJson accepts
 * again whatever bytes the strings hold. Most checks therefore go round the loop: dump, parse,
 * compare.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/persist/Json.h"

namespace drovan {
namespace {

TEST(Json, ParsesDocumentsAndDumpsThemCompactly) {
  const std::string text =
      R"({"UL_lootStorage":[{"name":"Ines","amountStored":120}],"chapter":2,"valentino":true,)"
      R"("GamePlaytime":12.5,"gunsOwned":["rumlow"]})";
  JsonParseResult r = parseJson(text);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ((*r.value)["chapter"], 2);
  EXPECT_EQ((*r.value)["UL_lootStorage"][0]["name"], "Ines");
  // No string in the sample contains a space, so a space found here could only come from
  // formatting between tokens.
  EXPECT_EQ(dumpJson(*r.value).find(' '), std::string::npos);
  EXPECT_EQ(parseJson(dumpJson(*r.value)).value, r.value);
}

TEST(Json, ReportsBadTextWithoutThrowing) {
  const char* bad[] = {"",
                       "{",
                       "{\"a\":}",
                       "[1,2,]",
                       "{\"a\":1} trailing",
                       "nul",
                       "'single'",
                       "{\"a\":1,/*comment*/\"b\":2}",
                       "\"unterminated"};
  for (const char* text : bad) {
    JsonParseResult r;
    EXPECT_NO_THROW(r = parseJson(text)) << text;
    EXPECT_FALSE(r) << text;
    EXPECT_FALSE(r.error.empty()) << text;
  }
}

TEST(Json, RefusesNestingDeeperThanTheLimitButCountsOnlyRealBrackets) {
  // Recursing once per bracket for 100000 levels could exhaust the stack, so the limit must turn
  // this into an ordinary error.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  JsonParseResult r = parseJson(deep);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("deeper"), std::string::npos) << r.error;

  // The limit itself is still allowed; only deeper nesting fails.
  const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(parseJson(atLimit));
  // Brackets inside strings, even after escaped quotes, are not nesting.
  const std::string inString = "[\"\\\"" + std::string(1000, '[') + "\"]";
  EXPECT_TRUE(parseJson(inString)) << parseJson(inString).error;
}

TEST(Json, DumpsAnyStringAsValidJson) {
  // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
  // one: unsplit, it would be read as part of \xfe.
  nlohmann::json value = {{"bad utf8", std::string("a\xff\xfe"
                                                   "b")},
                          {"controls", std::string("\n\t\x01\"\\", 5)},
                          {"nul", std::string("x\0y", 3)},
                          {"nan", std::nan("")}};
  std::string text;
  ASSERT_NO_THROW(text = dumpJson(value));
  JsonParseResult back = parseJson(text);
  ASSERT_TRUE(back) << back.error << "\n" << text;
  // Each of the two invalid bytes comes back as its own U+FFFD, which is EF BF BD in UTF-8. The
  // valid letters around them survive.
  EXPECT_EQ((*back.value)["bad utf8"],
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
  EXPECT_EQ((*back.value)["controls"], std::string("\n\t\x01\"\\", 5));
  EXPECT_EQ((*back.value)["nul"], std::string("x\0y", 3));
  // JSON has no NaN, so it is written as null.
  EXPECT_TRUE((*back.value)["nan"].is_null());
}

}  // namespace
}  // namespace drovan
