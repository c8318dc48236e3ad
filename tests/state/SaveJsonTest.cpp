/*
 * Pins down the JSON text of saves and settings: the exact output, the values that survive a round
 * trip, and what the decoder accepts or refuses. The encoders write fields in a fixed order, and
 * the decoders fill in zero, false or absent for keys they do not find. Absent and empty lists are
 * distinct in memory but share one form in the default output, so exact round trips need the
 * absentAsNull option. Decoding failures come back as a single line of text in the result's error.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "StateTestSupport.h"
#include "state/SaveJson.h"

namespace drovan {
namespace {

using test::sampleSaves;
using test::sampleSettings;

TEST(SaveJson, SettingsAreWrittenInFieldOrderWithoutSpaces) {
  EXPECT_EQ(encodeSettingsJson(SettingData{}),
            R"({"settings":{"musicVol":1,"voiceVol":1,"turnSens":1,"joystickMode":0,)"
            R"("language":0,"_timeStyle":0,"_res":0,"antialias":false}})");
}

TEST(SaveJson, SaveIsWrittenInFieldOrderWithAbsentListsAsEmpty) {
  AllData d;
  // The second slot is an empty one and must appear as null inside the array, keeping the
  // positions of the others. A list that is absent altogether becomes [] instead, unless
  // absentAsNull is set.
  d.UL_lootStorage = {{lootStorage{"Ines", 40}, std::nullopt}};
  d.gunsOwned = {{"rumlow"}};
  d.cityHealth = {{100.0f, 0.5f}};
  d.notoriety = -2;
  d.tutorial_stealth = true;
  EXPECT_EQ(encodeSaveJson(d),
            R"({"UL_lootStorage":[{"name":"Ines","amountStored":40},null],"UL_inventory":[],)"
            R"("UL_sheriff":[],"chapter":0,"valentino":false,"outfitsOwned":[],)"
            R"("gunsOwned":["rumlow"],"HorsesOwned":[],"GamePlaytime":0,"GamePlaytimeHours":0,)"
            R"("_loot":0,"notoriety":-2,"gun_current":0,"horse_current":0,)"
            R"("cityHealth":[100,0.5],"_timeStyle":0,"tutorial":false,"tutorial2":false,)"
            R"("tutorial3":false,"tutorial_stealth":true})");
  EXPECT_NE(encodeSaveJson(d, {.absentAsNull = true}).find(R"("UL_inventory":null)"),
            std::string::npos);
}

TEST(SaveJson, FloatsUseTheShortestFormThatReadsBack) {
  // JSON has no way to write NaN or infinity, so NaN becomes 0 and the infinities become the
  // largest finite float of the same sign. Negative zero is written with a fraction, since a bare
  // -0 could be read as an integer and lose its sign.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.0f, "1"},
      {0.5f, "0.5"},
      {0.1f, "0.1"},
      {3600.0f, "3600"},
      {-3.25f, "-3.25"},
      {1234.5f, "1234.5"},
      {1e30f, "1e+30"},
      {-0.0f, "-0.0"},
      {FLT_MAX, "3.4028235e+38"},
      {NAN, "0"},
      {INFINITY, "3.4028235e+38"},
      {-INFINITY, "-3.4028235e+38"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatJsonFloat(c.value), c.text) << c.value;
}

TEST(SaveJson, EveryFloatReadsBackBitForBit) {
  // Includes a float whose shortest form misreads when parsed through double first.
  std::vector<float> values = {7.038531e-26f, -7.038531e-26f, FLT_MIN, FLT_MIN / 3,
                               FLT_TRUE_MIN,  FLT_MAX,        -0.0f,   16777217.0f};
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 200000; ++i) {
    const std::uint32_t bits = random();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // NaN and infinity are replaced on writing and could not read back bit for bit.
    if (std::isfinite(f)) values.push_back(f);
  }
  AllData d;
  d.cityHealth = values;
  const auto back = decodeSaveJson(encodeSaveJson(d));
  ASSERT_TRUE(back) << back.error;
  ASSERT_EQ(back.value->cityHealth->size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float f = values[i];
    const float g = (*back.value->cityHealth)[i];
    // Compares bits because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    ASSERT_EQ(std::memcmp(&f, &g, sizeof f), 0)
        << formatJsonFloat(f) << " read back as " << formatJsonFloat(g);
  }
}

TEST(SaveJson, SavesRoundTrip) {
  for (const auto& [name, data] : sampleSaves()) {
    SCOPED_TRACE(name);
    const auto phone = decodeSaveJson(encodeSaveJson(data));
    ASSERT_TRUE(phone) << phone.error;
    EXPECT_EQ(*phone.value, test::phoneRoundTrip(data));  // absent lists come back empty
    // With null for absent lists the text keeps the difference between absent and empty, so the
    // record returns unchanged.
    const auto exact = decodeSaveJson(encodeSaveJson(data, {.absentAsNull = true}));
    ASSERT_TRUE(exact) << exact.error;
    EXPECT_EQ(*exact.value, data);
  }
}

TEST(SaveJson, SettingsRoundTrip) {
  for (const auto& [name, data] : sampleSettings()) {
    SCOPED_TRACE(name);
    const auto back = decodeSettingsJson(encodeSettingsJson(data));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, data);
  }
}

TEST(SaveJson, NonAsciiTextIsWrittenAsUtf8AndControlCharactersEscaped) {
  AllData d;
  d.HorsesOwned = {{"Español", "Peñasco", "a\"b\\c\n\x01"}};
  const std::string text = encodeSaveJson(d);
  EXPECT_NE(text.find(R"(["Español","Peñasco","a\"b\\c\n\u0001"])"), std::string::npos) << text;
}

TEST(SaveJson, IllFormedUtf8InARecordIsRepairedSoTheTextStaysReadable) {
  AllData d;
  // C3 announces a two-byte character, but the bracket after it cannot be its second byte. Only
  // the stray byte is replaced, by the three bytes of U+FFFD, and the bracket is kept.
  d.gunsOwned = {{"bad\xC3(byte"}};
  const auto back = decodeSaveJson(encodeSaveJson(d));
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back.value->gunsOwned->at(0), "bad\xEF\xBF\xBD(byte");
}

TEST(SaveJson, MissingKeysReadAsZeroFalseAndAbsent) {
  const auto save = decodeSaveJson("{}");
  ASSERT_TRUE(save) << save.error;
  EXPECT_EQ(*save.value, AllData{});

  // Not the same as a default SettingData, whose volumes and sensitivity are 1. A key that is not
  // in the text reads as zero, so a partial file does not pick up the starting values.
  const savedSettings zero{
      0.0f,       0.0f, 0.0f, joystickStyle::ScreenBased, Lang::English, TimeStyle::SyncDevice,
      ResOps::x1, false};
  for (const char* text : {"{}", R"({"settings":{}})", R"({"settings":null})"}) {
    const auto settings = decodeSettingsJson(text);
    ASSERT_TRUE(settings) << settings.error;
    EXPECT_EQ(settings.value->settings, zero) << text;
  }
  const auto some = decodeSettingsJson(R"({"settings":{"voiceVol":0.75,"_res":3}})");
  ASSERT_TRUE(some);
  EXPECT_EQ(some.value->settings.voiceVol, 0.75f);
  EXPECT_EQ(some.value->settings._res, ResOps::Native);
  EXPECT_EQ(some.value->settings.musicVol, 0.0f);
}

TEST(SaveJson, KeepsWhatWasStoredForCityHealthAndLists) {
  const auto missing = decodeSaveJson(R"({"chapter":1})");
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing.value->cityHealth.has_value());
  EXPECT_FALSE(missing.value->gunsOwned.has_value());

  // Eight towns stay eight: the decoder neither pads nor checks the length, so code that uses the
  // list must not count on nine. An empty list is present, unlike one that is null or not
  // mentioned.
  const auto eight = decodeSaveJson(R"({"cityHealth":[1,2,3,4,5,6,7,8],"gunsOwned":[]})");
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight.value->cityHealth, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_TRUE(eight.value->gunsOwned.has_value());
  EXPECT_TRUE(eight.value->gunsOwned->empty());

  const auto nulls = decodeSaveJson(R"({"gunsOwned":null,"UL_sheriff":[null,{"name":"Peor"}]})");
  ASSERT_TRUE(nulls);
  EXPECT_FALSE(nulls.value->gunsOwned.has_value());
  ASSERT_EQ(nulls.value->UL_sheriff->size(), 2u);
  EXPECT_FALSE(nulls.value->UL_sheriff->at(0).has_value());
  // The counter's amount was not given and reads as 0.
  EXPECT_EQ(nulls.value->UL_sheriff->at(1), (lootStorage{"Peor", 0}));
}

TEST(SaveJson, AcceptsWhatOtherWritersProduce) {
  // Integral values with a fraction, exponents, blanks, a byte-order mark, unknown keys.
  const auto d = decodeSaveJson(
      "\xEF\xBB\xBF { \"chapter\" : 3.0 , \"_loot\": 2E3, \"GamePlaytime\": 12,"
      " \"future\": {\"x\": [1, 2]}, \"notoriety\": -6 }");
  ASSERT_TRUE(d) << d.error;
  EXPECT_EQ(d.value->chapter, 3);
  EXPECT_EQ(d.value->_loot, 2000);
  EXPECT_EQ(d.value->GamePlaytime, 12.0f);
  EXPECT_EQ(d.value->notoriety, -6);
}

TEST(SaveJson, RefusesMalformedTextWithOneLineNamingTheProblem) {
  // Integer fields need a whole number that fits 32 bits, so 1.5 and 3000000000 are refused, the
  // latter being above 2147483647. 1e39 would fit a double but exceeds the float maximum of about
  // 3.4e38. The deeply nested text contains a line break on purpose, to show that none reaches the
  // message.
  const struct {
    const char* text;
    const char* mentions;
  } cases[] = {
      {"", "not valid JSON"},
      {R"({"chapter":1)", "not valid JSON"},
      {R"({"chapter":1,})", "not valid JSON"},
      {"[1,2]", "not an object"},
      {R"("just text")", "not an object"},
      {R"({"chapter":"1"})", "'chapter' is not a 32-bit integer"},
      {R"({"chapter":1.5})", "'chapter' is not a 32-bit integer"},
      {R"({"_loot":3000000000})", "'_loot' is not a 32-bit integer"},
      {R"({"valentino":1})", "'valentino' is not true or false"},
      {R"({"gunsOwned":"rumlow"})", "'gunsOwned' is not a list"},
      {R"({"gunsOwned":[1]})", "'gunsOwned[0]' is not a string"},
      {R"({"UL_sheriff":[5]})", "'UL_sheriff[0]' is not an object"},
      {R"({"UL_sheriff":[{"amountStored":"x"}]})", "'UL_sheriff[0].amountStored'"},
      {R"({"cityHealth":[1,1e39]})", "number overflow"},
      {R"({"GamePlaytime":true})", "'GamePlaytime' is not a number"},
      {"{\"gunsOwned\":[\"bad \xFF byte\"]}", "not valid JSON"},
      {"{\"x\":\n[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
       "nests deeper"},
  };
  for (const auto& c : cases) {
    const auto d = decodeSaveJson(c.text);
    ASSERT_FALSE(d) << c.text;
    EXPECT_NE(d.error.find(c.mentions), std::string::npos) << c.text << " -> " << d.error;
    EXPECT_EQ(d.error.find('\n'), std::string::npos) << d.error;
  }
  const auto settings = decodeSettingsJson(R"({"settings":5})");
  ASSERT_FALSE(settings);
  EXPECT_NE(settings.error.find("'settings' is not an object"), std::string::npos);
  // Enumerations are stored as numbers, so even the correct name of a language is refused.
  const auto language = decodeSettingsJson(R"({"settings":{"language":"Español"}})");
  ASSERT_FALSE(language);
  EXPECT_NE(language.error.find("'language'"), std::string::npos);
}

}  // namespace
}  // namespace drovan
