/*
 * Assembles binary .NET serialization streams piece by piece, so a test can produce layouts and
 * faults that a real formatter would not. The small writers append bytes and return the builder,
 * and the larger ones chain them into whole records; class descriptions come from the same schema
 * tables the reader's tests rely on. Nothing is checked: the caller must write members in schema
 * order and as many entries as an array announces. saveStream lays out a complete save around the
 * parts a test replaces.
 */
#pragma once
// Hand-built MS-NRBF streams, for feeding the reader what no formatter would write.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "state/NrbfSchema.h"

namespace drovan::test {

class NrbfBuilder {
 public:
  using Record = nrbf::Record;

  NrbfBuilder& u8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // Low byte first, whatever the host's byte order: 500 is 0x1F4 and becomes F4 01 00 00.
  NrbfBuilder& i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
      u8(static_cast<std::uint8_t>(u >> shift));
    return *this;
  }
  // Stores the float's bit pattern unchanged, so 1.0 becomes 00 00 80 3F. memcpy avoids the
  // undefined behaviour of a pointer cast.
  NrbfBuilder& f32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return i32(static_cast<std::int32_t>(u));
  }
  // The length goes first in groups of seven bits, lowest group first, with the top bit set while
  // more follow: 200 becomes C8 01. It counts bytes, not characters.
  NrbfBuilder& lps(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      u8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    u8(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  NrbfBuilder& record(Record r) { return u8(static_cast<std::uint8_t>(r)); }

  // One record byte and four integers: root id, header id, major version and minor version, 17
  // bytes in all.
  NrbfBuilder& header(std::int32_t root = 1) {
    return record(Record::SerializedStreamHeader).i32(root).i32(-1).i32(1).i32(0);
  }
  NrbfBuilder& library(std::int32_t id = 2) {
    return record(Record::BinaryLibrary).i32(id).lps(nrbf::kLibraryName);
  }
  NrbfBuilder& ref(std::int32_t id) { return record(Record::MemberReference).i32(id); }
  NrbfBuilder& null() { return record(Record::ObjectNull); }
  NrbfBuilder& end() { return record(Record::MessageEnd); }
  NrbfBuilder& string(std::int32_t id, std::string_view s) {
    return record(Record::BinaryObjectString).i32(id).lps(s);
  }

  // The full description of a stored class, as the formatter writes it the first time.
  NrbfBuilder& classHeader(std::int32_t id, nrbf::ClassKind kind, std::int32_t library = 2) {
    const nrbf::ClassSchema& schema = nrbf::classSchema(kind);
    record(schema.system ? Record::SystemClassWithMembersAndTypes
                         : Record::ClassWithMembersAndTypes);
    i32(id).lps(schema.name).i32(static_cast<std::int32_t>(schema.members.size()));
    for (const auto& m : schema.members)
      lps(m.name);
    // Types follow the names as one block, and the extra details come only after the last type.
    // Writing a member's details beside its type would shift whatever follows.
    for (const auto& m : schema.members)
      u8(static_cast<std::uint8_t>(m.type));
    for (const auto& m : schema.members) {
      switch (m.type) {
        case nrbf::BinaryType::Primitive:
        case nrbf::BinaryType::PrimitiveArray:
          u8(static_cast<std::uint8_t>(m.primitive));
          break;
        case nrbf::BinaryType::SystemClass:
          lps(m.className);
          break;
        case nrbf::BinaryType::Class:
          lps(m.className).i32(library);
          break;
        // Other types, such as strings, carry no extra detail.
        default:
          break;
      }
    }
    if (!schema.system) i32(library);
    return *this;
  }
  NrbfBuilder& classWithId(std::int32_t id, std::int32_t metadata) {
    return record(Record::ClassWithId).i32(id).i32(metadata);
  }
  // The head of a lootStorage[] array record; its entries follow.
  NrbfBuilder& lootArray(std::int32_t id, std::int32_t length, std::int32_t library = 2) {
    record(Record::BinaryArray).i32(id).u8(0).i32(1).i32(length);
    return u8(static_cast<std::uint8_t>(nrbf::BinaryType::Class))
        .lps(nrbf::kLootStorageClass)
        .i32(library);
  }
  NrbfBuilder& loot(std::int32_t id, std::int32_t nameId, std::string_view name,
                    std::int32_t amount, std::int32_t metadata = 0) {
    // The first counter in a stream needs the full description; later ones can pass that object's
    // id as metadata and write only their values.
    if (metadata == 0) {
      classHeader(id, nrbf::ClassKind::lootStorage);
    } else {
      classWithId(id, metadata);
    }
    return string(nameId, name).i32(amount);
  }

  std::vector<std::uint8_t> bytes;
};

// The parts of a save stream a test may replace; the rest is a plain valid save.
struct SaveStreamParts {
  std::function<void(NrbfBuilder&)> lootStorage = [](NrbfBuilder& b) { b.null(); };
  std::function<void(NrbfBuilder&)> gunsOwned = [](NrbfBuilder& b) { b.null(); };
  std::function<void(NrbfBuilder&)> cityHealth = [](NrbfBuilder& b) { b.null(); };
  // Enumerations are written in place as small objects with their own id, here a negative one.
  std::function<void(NrbfBuilder&)> timeStyle = [](NrbfBuilder& b) {
    b.classHeader(-9, nrbf::ClassKind::TimeStyle).i32(0);
  };
  std::function<void(NrbfBuilder&)> after = [](NrbfBuilder&) {};  // objects after the root
  bool end = true;
};

// Members follow in AllData's order without names or markers, so a replacement part must write
// exactly one value or the rest is misread.
inline std::vector<std::uint8_t> saveStream(const SaveStreamParts& parts) {
  NrbfBuilder b;
  b.header().library().classHeader(1, nrbf::ClassKind::AllData);
  parts.lootStorage(b);
  b.null().null();         // UL_inventory, UL_sheriff
  b.i32(3).u8(1);          // chapter, valentino
  b.null();                // outfitsOwned
  parts.gunsOwned(b);      // gunsOwned
  b.null();                // HorsesOwned
  b.f32(10.5f).f32(2.0f);  // GamePlaytime, GamePlaytimeHours
  // _loot, notoriety, gun_current, horse_current.
  b.i32(500).i32(2).i32(0).i32(0);
  parts.cityHealth(b);
  parts.timeStyle(b);
  // tutorial, tutorial2, tutorial3, tutorial_stealth.
  b.u8(1).u8(0).u8(0).u8(1);
  parts.after(b);
  if (parts.end) b.end();
  return b.bytes;
}

}  // namespace drovan::test
