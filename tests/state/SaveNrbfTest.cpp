/*
 * Tests the binary desktop format: round trips of saves and settings, the layout of written
 * streams, and the reader's handling of unusual, damaged and hostile input. Valid data comes from
 * the encoders; streams they would not write come from NrbfBuilder, often with one part of an
 * otherwise plain save replaced. Objects may be referred to before they appear, so many cases
 * place a reference in a member and the object itself after the root. Refusals must be reported as
 * one line that names the problem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "NrbfBuilder.h"
#include "StateTestSupport.h"
#include "state/NrbfFormat.h"
#include "state/SaveNrbf.h"

namespace drovan {
namespace {

using nrbf::ClassKind;
using Record = nrbf::Record;
using test::NrbfBuilder;
using test::saveStream;
using test::SaveStreamParts;

bool contains(const std::vector<std::uint8_t>& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

TEST(SaveNrbf, SavesRoundTrip) {
  for (const auto& [name, data] : test::sampleSaves()) {
    SCOPED_TRACE(name);
    const auto back = decodeSaveNrbf(encodeSaveNrbf(data));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, data);
  }
}

TEST(SaveNrbf, SettingsRoundTrip) {
  for (const auto& [name, data] : test::sampleSettings()) {
    SCOPED_TRACE(name);
    const auto back = decodeSettingsNrbf(encodeSettingsNrbf(data));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, data);
  }
}

TEST(SaveNrbf, StartsWithTheStreamHeaderAndTheGameLibrary) {
  const auto bytes = encodeSettingsNrbf(SettingData{});
  // The first 17 bytes are the header: a record type of 0, root id 1, header id -1 and version
  // 1.0. The remaining five start the library record, type 12 with id 2, whose name follows.
  const std::vector<std::uint8_t> head = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0,
                                          0, 0, 0, 0, 0, 0,    12,   2,    0,    0, 0};
  ASSERT_GT(bytes.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  EXPECT_TRUE(contains(bytes, nrbf::kLibraryName));
  for (auto name : {nrbf::kSettingDataClass, nrbf::kSavedSettingsClass, nrbf::kJoystickStyleClass,
                    nrbf::kLangClass, nrbf::kTimeStyleClass, nrbf::kResOpsClass}) {
    EXPECT_TRUE(contains(bytes, name)) << name;
  }
  EXPECT_EQ(bytes.back(), static_cast<std::uint8_t>(Record::MessageEnd));
}

TEST(SaveNrbf, RepeatedStringsAreStoredOnce) {
  // The same name is used four times across two counters and one list. The second search starts
  // one byte past the first match and must find nothing, so the other three uses are references,
  // which have to resolve again on reading.
  AllData d;
  d.UL_lootStorage = {{lootStorage{"LosPuercos", 1}}};
  d.UL_sheriff = {{lootStorage{"LosPuercos", 2}}};
  d.gunsOwned = {{"LosPuercos", "LosPuercos"}};
  const auto bytes = encodeSaveNrbf(d);
  const std::string_view name = "LosPuercos";
  EXPECT_EQ(std::search(std::search(bytes.begin(), bytes.end(), name.begin(), name.end()) + 1,
                        bytes.end(), name.begin(), name.end()),
            bytes.end());
  const auto back = decodeSaveNrbf(bytes);
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(*back.value, d);
}

TEST(SaveNrbf, EveryTruncationFailsCleanly) {
  for (const auto& bytes : {encodeSaveNrbf(test::lateGameSave()), encodeSaveNrbf(test::edgeSave()),
                            encodeSettingsNrbf(SettingData{})}) {
    // Stops one byte before the full length, so even a stream that lacks only its end record must
    // fail. Both decoders see each prefix, including the empty one.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      const std::span<const std::uint8_t> prefix(bytes.data(), n);
      const auto save = decodeSaveNrbf(prefix);
      const auto settings = decodeSettingsNrbf(prefix);
      ASSERT_FALSE(save) << n;
      ASSERT_FALSE(settings) << n;
      ASSERT_FALSE(save.error.empty());
      ASSERT_EQ(save.error.find('\n'), std::string::npos) << save.error;
    }
  }
}

TEST(SaveNrbf, CorruptedBytesNeverCrash) {
  // A small sweep in the spirit of the fuzz targets: any outcome but a crash is fine.
  const auto original = encodeSaveNrbf(test::edgeSave());
  int refused = 0;
  for (std::size_t i = 0; i < original.size(); ++i) {
    for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      // A fresh copy for each trial keeps the damage to a single byte. Some changes still give a
      // readable save, so refusals are counted but not demanded for each trial.
      auto bytes = original;
      bytes[i] = value;
      if (!decodeSaveNrbf(bytes)) ++refused;
    }
  }
  EXPECT_GT(refused, 0);
}

TEST(SaveNrbf, ReadsStreamsLaidOutDifferentlyFromOurs) {
  // Shared arrays and strings, an array written in place of a reference, a list whose item
  // array has spare room, an object array of counters, a null name, trailing bytes.
  const auto bytes = saveStream({
      .lootStorage =
          [](NrbfBuilder& b) {
            // Entries 10 and 11 are described only after the root, so the reader must hold these
            // references open until the whole stream has been read.
            b.lootArray(3, 3).ref(10).null().ref(11);  // in place, not by reference
          },
      .gunsOwned = [](NrbfBuilder& b) { b.ref(4); },
      .cityHealth =
          [](NrbfBuilder& b) {
            // Element type 11 is a 32-bit float. The array stands where the encoder would put a
            // reference to it.
            b.record(Record::ArraySinglePrimitive).i32(5).i32(2).u8(11).f32(100).f32(-1);
          },
      .after =
          [](NrbfBuilder& b) {
            // A list holds its item array, its size and a version count. The size is 2 although
            // the array has four slots, and only the first two may reach the result.
            b.classHeader(4, ClassKind::StringList).ref(6).i32(2).i32(7);
            // One string, a reference back to the same string and a run of two nulls together fill
            // the four slots.
            b.record(Record::ArraySingleString).i32(6).i32(4).string(12, "rumlow").ref(12);
            b.record(Record::ObjectNullMultiple256).u8(2);
            b.loot(10, 13, "Pau", 5);
            // Reuses the class description given with object 10. The null name must read as an
            // empty string, next to an amount of -9.
            b.classWithId(11, 10).null().i32(-9);
          },
  });
  std::vector<std::uint8_t> withTrailing = bytes;
  // Two bytes behind the end record, which the reader must ignore.
  withTrailing.insert(withTrailing.end(), {0xDE, 0xAD});
  const auto d = decodeSaveNrbf(withTrailing);
  ASSERT_TRUE(d) << d.error;
  EXPECT_EQ(d.value->UL_lootStorage,
            (LootArray{{lootStorage{"Pau", 5}, std::nullopt, lootStorage{"", -9}}}));
  EXPECT_EQ(d.value->gunsOwned, (StringList{{"rumlow", "rumlow"}}));
  EXPECT_EQ(d.value->cityHealth, (FloatArray{{100.0f, -1.0f}}));
  EXPECT_EQ(d.value->chapter, 3);
  EXPECT_EQ(d.value->_loot, 500);
  EXPECT_TRUE(d.value->valentino);
  EXPECT_TRUE(d.value->tutorial_stealth);
}

TEST(SaveNrbf, AStoredEnumerationMayHoldAnyValue) {
  const auto d = decodeSaveNrbf(saveStream(
      {.timeStyle = [](NrbfBuilder& b) { b.classHeader(-9, ClassKind::TimeStyle).i32(-77); }}));
  ASSERT_TRUE(d) << d.error;
  // The number is kept although no TimeStyle has it, so code that switches on the value must
  // expect unknown ones.
  EXPECT_EQ(static_cast<int>(d.value->_timeStyle), -77);
}

TEST(SaveNrbf, NullSettingsReadAsZero) {
  NrbfBuilder b;
  // The settings object itself is null, which reads as zeros and not as the default volumes of 1.
  b.header().library().classHeader(1, ClassKind::SettingData).null().end();
  const auto s = decodeSettingsNrbf(b.bytes);
  ASSERT_TRUE(s) << s.error;
  EXPECT_EQ(s.value->settings.musicVol, 0.0f);
  EXPECT_EQ(s.value->settings.turnSens, 0.0f);
}

// A lootStorage[] member holding `count` nulls, written as one run.
void nullRun(NrbfBuilder& b, std::int32_t id, std::int32_t count) {
  b.lootArray(id, count).record(Record::ObjectNullMultiple).i32(count);
}

// A stream that must be refused, with a piece of text the error has to contain. Checking the text
// shows that the intended rule stopped it and not some earlier one.
struct Hostile {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* mentions;
};

// Many of the hand-built streams stop right after the faulty field. The reader has to refuse at
// that point; if it read on, it would report an early end instead and the expected text would not
// match.
std::vector<Hostile> hostileSaves() {
  std::vector<Hostile> cases;
  const auto add = [&](const char* name, std::vector<std::uint8_t> bytes, const char* mentions) {
    cases.push_back({name, std::move(bytes), mentions});
  };
  {
    NrbfBuilder b;
    b.header().library().record(Record::ClassWithMembersAndTypes).i32(1);
    b.lps("System.Diagnostics.Process").i32(0).i32(2).end();
    add("a class outside the schema", b.bytes, "unexpected class 'System.Diagnostics.Process'");
  }
  {
    NrbfBuilder b;
    b.header().library().record(Record::SystemClassWithMembersAndTypes).i32(1);
    // The count of 20 is correct for a save, so the complaint must be about the record type: a
    // system class record carries no library id.
    b.lps("GlobalSave+AllData").i32(20);
    add("a game class posing as a system class", b.bytes, "wrong library");
  }
  {
    NrbfBuilder b;
    b.header().library().record(Record::ClassWithMembersAndTypes).i32(1);
    b.lps("GlobalSave+lootStorage").i32(3);
    add("a member count that differs", b.bytes, "has 3 members instead of 2");
  }
  {
    NrbfBuilder b;
    b.header().library().record(Record::ClassWithMembersAndTypes).i32(1);
    // The count of 2 is right, so the check has to look at the names themselves.
    b.lps("GlobalSave+lootStorage").i32(2).lps("name").lps("command");
    add("an unknown member", b.bytes, "unexpected member 'command'");
  }
  {
    NrbfBuilder b;
    b.header().library().record(Record::ClassWithMembersAndTypes).i32(1);
    b.lps("GlobalSave+lootStorage").i32(2).lps("name").lps("name");
    add("a member named twice", b.bytes, "appears twice");
  }
  {
    NrbfBuilder b;
    b.header().library().record(Record::ClassWithMembersAndTypes).i32(1);
    // The types are string and primitive, as they should be, but the primitive kind is 11, a
    // float, where amountStored needs a 32-bit integer.
    b.lps("GlobalSave+lootStorage").i32(2).lps("name").lps("amountStored").u8(1).u8(0).u8(11);
    add("a member of the wrong primitive type", b.bytes, "member amountStored");
  }
  {
    NrbfBuilder b;
    b.header().library().record(Record::ClassWithMembersAndTypes).i32(1);
    b.lps("GlobalSave+lootStorage").i32(2).lps("name").lps("amountStored").u8(2).u8(0);
    add("a member typed as any object", b.bytes, "wrong type");
  }
  {
    NrbfBuilder b;
    b.header().library().record(Record::ClassWithMembersAndTypes).i32(1);
    // These five bytes decode to a length of 2147483647 with a single character behind them. The
    // length must be compared with the remaining bytes before anything is allocated or copied.
    b.u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).u8('G');
    add("a string length past the end", b.bytes, "ends inside a class name");
  }
  {
    NrbfBuilder b;
    b.header().library().record(Record::ClassWithMembersAndTypes).i32(1);
    // A 32-bit length needs at most five groups of seven bits, so a sixth byte cannot belong to
    // one. The reader must stop instead of shifting further.
    for (int i = 0; i < 6; ++i)
      b.u8(0xFF);
    add("a string length of six bytes", b.bytes, "bad length");
  }
  add("a huge array length",
      saveStream({.lootStorage = [](NrbfBuilder& b) { nullRun(b, 3, 0x7FFFFFFF); }}),
      "array of 2147483647 entries");
  add("a negative array length",
      saveStream({.lootStorage = [](NrbfBuilder& b) { b.lootArray(3, -1); }}),
      "negative array length");
  add("nulls compressed into many long arrays",
      saveStream({.after =
                      [](NrbfBuilder& b) {
                        // Forty arrays of 65536 nulls make 2621440 entries out of very few bytes.
                        // The limit must apply to the total over the stream, not just to one
                        // array.
                        for (int id = 100; id < 140; ++id)
                          nullRun(b, id, 1 << 16);
                      }}),
      "too many entries");
  add("a run of nulls longer than its array",
      saveStream({.lootStorage =
                      [](NrbfBuilder& b) {
                        // Three nulls for two slots. The run has to be checked against the room
                        // left before it is applied.
                        b.lootArray(3, 2).record(Record::ObjectNullMultiple256).u8(3);
                      }}),
      "does not fit");
  add("a float array longer than the data",
      saveStream({.cityHealth =
                      [](NrbfBuilder& b) {
                        // Claims 60000 floats, or 240000 bytes, but supplies one.
                        b.record(Record::ArraySinglePrimitive).i32(5).i32(60000).u8(11).f32(1);
                      }}),
      "ends inside a float array");
  add("arrays nested in place without end",
      saveStream({.lootStorage =
                      [](NrbfBuilder& b) {
                        // Each array has one slot, which holds the next array, 200 levels deep. A
                        // reader that descends by recursion needs a depth limit here or it could
                        // exhaust the stack.
                        for (int i = 0; i < 200; ++i)
                          b.record(Record::ArraySingleObject).i32(100 + i).i32(1);
                        b.null();
                      }}),
      "nest deeper");
  // Ids alone allow loops, as object 3 is its own entry. Resolving must notice an object that is
  // still being resolved, or it would never end.
  add("an array holding itself",
      saveStream({.lootStorage = [](NrbfBuilder& b) { b.ref(3); },
                  .after = [](NrbfBuilder& b) { b.lootArray(3, 1).ref(3); }}),
      "reference cycle through object 3");
  add("an array holding the root",
      saveStream({.lootStorage = [](NrbfBuilder& b) { b.ref(3); },
                  .after = [](NrbfBuilder& b) { b.lootArray(3, 1).ref(1); }}),
      "reference cycle through object 1");
  add("a list whose items hold the list",
      saveStream({.gunsOwned = [](NrbfBuilder& b) { b.ref(4); },
                  .after =
                      [](NrbfBuilder& b) {
                        // The list names itself as its item array, so the cycle check must cover
                        // lists as well as arrays.
                        b.classHeader(4, ClassKind::StringList).ref(4).i32(0).i32(0);
                      }}),
      "reference cycle through object 4");
  add("two objects with one id",
      saveStream({.after = [](NrbfBuilder& b) { b.string(50, "a").string(50, "b"); }}),
      "object id 50 is used twice");
  // The root is registered under id 1 like other objects, so a later string cannot take its place.
  add("an object with the root's id",
      saveStream({.after = [](NrbfBuilder& b) { b.string(1, "a"); }}), "used twice");
  add("a reference to nothing", saveStream({.lootStorage = [](NrbfBuilder& b) { b.ref(77); }}),
      "refers to object 77, which the file does not hold");
  add("a counter whose name is not a string",
      saveStream({.lootStorage = [](NrbfBuilder& b) { b.ref(3); },
                  .after =
                      [](NrbfBuilder& b) {
                        b.lootArray(3, 1).ref(10);
                        // The name points back to array 3, an existing object of the wrong kind.
                        // The error must give the full path to the field, index included.
                        b.classHeader(10, ClassKind::lootStorage).ref(3).i32(1);
                      }}),
      "UL_lootStorage[0].name is not a string");
  add("a string where an array belongs",
      saveStream({.lootStorage = [](NrbfBuilder& b) { b.string(3, "not an array"); }}),
      "UL_lootStorage is not an array");
  // The array itself is well formed; only the member it is used for makes it wrong.
  add("floats where counters belong",
      saveStream({.lootStorage =
                      [](NrbfBuilder& b) {
                        b.record(Record::ArraySinglePrimitive).i32(3).i32(1).u8(11).f32(1);
                      }}),
      "UL_lootStorage is not an array of the right kind");
  add("an array of another class",
      saveStream({.lootStorage =
                      [](NrbfBuilder& b) {
                        // The length is 0, so the element class has to be checked even when no
                        // entry follows.
                        b.record(Record::BinaryArray).i32(3).u8(0).i32(1).i32(0).u8(4);
                        b.lps("System.Object").i32(2);
                      }}),
      "unexpected array element class 'System.Object'");
  add("a two-dimensional array",
      saveStream({.lootStorage =
                      [](NrbfBuilder& b) {
                        // Shape 2 with rank 2 and two lengths; only one-dimensional arrays are
                        // read.
                        b.record(Record::BinaryArray).i32(3).u8(2).i32(2).i32(1).i32(1);
                      }}),
      "unsupported array shape");
  add("class metadata never described",
      saveStream({.after = [](NrbfBuilder& b) { b.classWithId(10, 99); }}), "refers to class 99");
  add("an undeclared library",
      saveStream({.after = [](NrbfBuilder& b) { b.classHeader(10, ClassKind::lootStorage, 5); }}),
      "undeclared library 5");
  add("a list claiming more items than it has",
      saveStream({.gunsOwned = [](NrbfBuilder& b) { b.ref(4); },
                  .after =
                      [](NrbfBuilder& b) {
                        // The size must be checked against the item array before items are copied,
                        // or the copy would run past its end.
                        b.classHeader(4, ClassKind::StringList).ref(6).i32(5).i32(0);
                        b.record(Record::ArraySingleString).i32(6).i32(1).string(7, "rumlow");
                      }}),
      "claims 5 items in an array of 1");
  add("a negative list size",
      saveStream({.gunsOwned = [](NrbfBuilder& b) { b.ref(4); },
                  .after =
                      [](NrbfBuilder& b) {
                        // Without an item array only a size of zero makes sense, so -1 is refused.
                        b.classHeader(4, ClassKind::StringList).null().i32(-1).i32(0);
                      }}),
      "has items but no item array");
  add("a null enumeration", saveStream({.timeStyle = [](NrbfBuilder& b) { b.null(); }}),
      "_timeStyle is null");
  add("an enumeration of the wrong kind",
      saveStream({.timeStyle = [](NrbfBuilder& b) { b.classHeader(-9, ClassKind::Lang).i32(1); }}),
      "_timeStyle is not a GlobalSave+TimeStyle");
  // A run of nulls fills several array slots, but a member has room for exactly one value.
  add("a run of nulls as a member",
      saveStream(
          {.lootStorage = [](NrbfBuilder& b) { b.record(Record::ObjectNullMultiple256).u8(2); }}),
      "unexpected run of nulls record in a member");
  add("a remote call record",
      saveStream({.after = [](NrbfBuilder& b) { b.record(Record::MethodCall); }}),
      "unexpected method call record");
  add("an unknown record type", saveStream({.after = [](NrbfBuilder& b) { b.u8(0x30); }}),
      "unknown record type 48");
  add("no end-of-message record", saveStream({.end = false}), "before the end-of-message");
  {
    NrbfBuilder b;
    // Offset 13 follows the record byte and three four-byte integers, and is the low byte of the
    // minor version.
    b.header(1).bytes[13] = 2;  // minor version 2
    b.library().end();
    add("another stream version", b.bytes, "unsupported stream version 1.2");
  }
  {
    NrbfBuilder b;
    b.header(0).end();
    add("no root", b.bytes, "names no root");
  }
  {
    NrbfBuilder b;
    // The root id resolves to a real object, so the refusal concerns its type and not a dangling
    // id.
    b.header(5).library().string(5, "just a string").end();
    add("a root that is not a save", b.bytes, "root object is not a GlobalSave+AllData");
  }
  add("settings where a save belongs", encodeSettingsNrbf(SettingData{}),
      "holds settings, not a save");
  add("JSON text", {'{', '}'}, "no stream header");
  add("nothing", {}, "empty");
  return cases;
}

TEST(SaveNrbf, RefusesHostileStreamsWithOneLineNamingTheProblem) {
  for (const Hostile& c : hostileSaves()) {
    SCOPED_TRACE(c.name);
    const auto d = decodeSaveNrbf(c.bytes);
    ASSERT_FALSE(d);
    EXPECT_NE(d.error.find(c.mentions), std::string::npos) << d.error;
    EXPECT_EQ(d.error.find('\n'), std::string::npos) << d.error;
  }
}

TEST(SaveNrbf, RefusesASaveWhereSettingsBelong) {
  const auto s = decodeSettingsNrbf(encodeSaveNrbf(test::newGameSave()));
  ASSERT_FALSE(s);
  EXPECT_NE(s.error.find("holds a save, not settings"), std::string::npos) << s.error;
}

TEST(SaveNrbf, ClassNamesInMessagesCannotBreakTheLine) {
  NrbfBuilder b;
  b.header().library().record(Record::ClassWithMembersAndTypes).i32(1);
  // The class name is taken from the file and quoted in the error. Its line break and escape
  // character must come out as visible text such as \x0A, or a file could forge log lines or send
  // control codes to a terminal.
  b.lps("Evil\nFAKE LOG LINE\x1B[31m").i32(0).i32(2).end();
  const auto d = decodeSaveNrbf(b.bytes);
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error.find('\n'), std::string::npos) << d.error;
  EXPECT_EQ(d.error.find('\x1B'), std::string::npos) << d.error;
  EXPECT_NE(d.error.find("Evil\\x0AFAKE"), std::string::npos) << d.error;
}

TEST(SaveNrbf, IllFormedUtf8IsRepairedAsTheRuntimeReadsIt) {
  const auto d = decodeSaveNrbf(saveStream({
      .gunsOwned = [](NrbfBuilder& b) { b.ref(4); },
      .after =
          [](NrbfBuilder& b) {
            b.classHeader(4, ClassKind::StringList).ref(6).i32(1).i32(0);
            // F1 announces a multi-byte character, but the letter after it cannot continue one.
            // The literal is split because a hex escape would otherwise swallow the following a as
            // another digit.
            b.record(Record::ArraySingleString)
                .i32(6)
                .i32(1)
                .string(7,
                        "Pe\xF1"
                        "asco");
          },
  }));
  ASSERT_TRUE(d) << d.error;
  // The stray byte alone becomes U+FFFD; the letters around it survive.
  EXPECT_EQ(d.value->gunsOwned->at(0),
            "Pe\xEF\xBF\xBD"
            "asco");
}

}  // namespace
}  // namespace drovan
