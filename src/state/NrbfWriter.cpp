// Writes the records in the order and with the object ids the .NET binary formatter uses: the
// root first, every object it refers to queued and written after it in first-seen order, ids
// taken from one counter (value types get the negated next number and are written inline), and
// repeated strings written once and referred to after.

#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <variant>

#include "state/NrbfSchema.h"
#include "state/SaveNrbf.h"

namespace drovan {

namespace {

using namespace nrbf;

using LootEntries = std::vector<std::optional<lootStorage>>;
using Strings = std::vector<std::string>;

// The queue entries borrow pointers into the caller's record, which must stay alive and unchanged
// until finish() has drained the queue. The id is already taken, since the reference to an object
// is written before its body.
struct PendingLootArray {
  const LootEntries* entries;
  std::int32_t id;
};
struct PendingList {
  const Strings* items;
  std::int32_t id;
};
struct PendingFloats {
  const std::vector<float>* values;
  std::int32_t id;
};
struct PendingLoot {
  const lootStorage* entry;
  std::int32_t id;
};
struct PendingItems {
  const Strings* items;  // null for the shared empty array
  std::int32_t id;
};
struct PendingSettings {
  const savedSettings* settings;
  std::int32_t id;
};
using Pending = std::variant<PendingLootArray, PendingList, PendingFloats, PendingLoot,
                             PendingItems, PendingSettings>;

// Call order matters: begin() once, the root's classHeader(), its member values in schema order,
// then finish(). A member held by reference puts an id in the stream at once and its body in
// queue_; finish() writes those bodies.
class Writer {
 public:
  Writer() { out_.reserve(2048); }

  // Header and library record, after the root's id is taken.
  std::int32_t begin() {
    // The counter starts at 1, so the root gets id 1 and the library id 2.
    const std::int32_t root = newObject();
    record(Record::SerializedStreamHeader);
    i32(root);
    i32(-1);  // no header objects
    i32(1);   // format version 1.0
    i32(0);
    libraryId_ = newObject();
    record(Record::BinaryLibrary);
    i32(libraryId_);
    lps(kLibraryName);
    return root;
  }

  std::vector<std::uint8_t> finish() {
    // Queued bodies must come out before MessageEnd, which closes the stream. The buffer is then
    // moved out, so a Writer serves one stream.
    drain();
    record(Record::MessageEnd);
    return std::move(out_);
  }

  // The first record of a kind carries the full description; a later one is a ClassWithId with its
  // own id and the id of that first record. With three loot entries, one description is written
  // and two records point back to it.
  void classHeader(ClassKind kind, std::int32_t id) {
    const ClassSchema& schema = classSchema(kind);
    if (const auto it = classRecords_.find(kind); it != classRecords_.end()) {
      record(Record::ClassWithId);
      i32(id);
      i32(it->second);
      return;
    }
    classRecords_.emplace(kind, id);
    record(schema.system ? Record::SystemClassWithMembersAndTypes
                         : Record::ClassWithMembersAndTypes);
    i32(id);
    lps(schema.name);
    i32(static_cast<std::int32_t>(schema.members.size()));
    // Names, type codes and type details form three separate runs, each in member order, so these
    // loops can't be merged.
    for (const MemberSchema& m : schema.members)
      lps(m.name);
    for (const MemberSchema& m : schema.members)
      u8(static_cast<std::uint8_t>(m.type));
    for (const MemberSchema& m : schema.members) {
      switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          u8(static_cast<std::uint8_t>(m.primitive));
          break;
        case BinaryType::SystemClass:
          lps(m.className);
          break;
        case BinaryType::Class:
          lps(m.className);
          i32(libraryId_);
          break;
        default:
          break;
      }
    }
    if (!schema.system) i32(libraryId_);
  }

  // An absent list is a null record and takes no id. Otherwise the id is taken here and not in
  // drain(), which keeps the numbering in member order.
  void lootArrayMember(const LootArray& list) {
    if (!list) return null();
    const std::int32_t id = newObject();
    queue_.push_back(PendingLootArray{&*list, id});
    reference(id);
  }

  void listMember(const StringList& list) {
    if (!list) return null();
    const std::int32_t id = newObject();
    queue_.push_back(PendingList{&*list, id});
    reference(id);
  }

  void floatsMember(const FloatArray& list) {
    if (!list) return null();
    const std::int32_t id = newObject();
    queue_.push_back(PendingFloats{&*list, id});
    reference(id);
  }

  void settingsMember(const savedSettings& settings) {
    const std::int32_t id = newObject();
    queue_.push_back(PendingSettings{&settings, id});
    reference(id);
  }

  // An enum is a value type: its record sits inline where a reference would stand, under a
  // negative id. With the counter at 7, the record gets -7 and the next object 8.
  template <class Enum>
  void enumMember(ClassKind kind, Enum value) {
    classHeader(kind, valueTypeId());
    i32(static_cast<std::int32_t>(value));
  }

  // Shifting gives little-endian bytes whatever the host order: 258 becomes 02 01 00 00. The
  // unsigned copy carries the bit pattern of negative values.
  void i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                               static_cast<std::uint8_t>(u >> 16),
                               static_cast<std::uint8_t>(u >> 24)};
    out_.insert(out_.end(), b, b + 4);
  }
  void f32(float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    i32(static_cast<std::int32_t>(u));
  }
  void boolean(bool v) { u8(v ? 1 : 0); }

 private:
  void u8(std::uint8_t v) { out_.push_back(v); }
  void record(Record r) { u8(static_cast<std::uint8_t>(r)); }
  // The length prefix counts bytes and goes out seven bits at a time, low group first, with the
  // top bit set while more follow. 300 is written as AC 02.
  void lps(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      u8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    u8(static_cast<std::uint8_t>(n));
    out_.insert(out_.end(), s.begin(), s.end());
  }
  void null() { record(Record::ObjectNull); }
  void reference(std::int32_t id) {
    record(Record::MemberReference);
    i32(id);
  }
  void nulls(std::int32_t count) {
    if (count == 0) return;
    if (count == 1) {
      record(Record::ObjectNull);
    } else if (count < 256) {
      record(Record::ObjectNullMultiple256);
      u8(static_cast<std::uint8_t>(count));
    } else {
      record(Record::ObjectNullMultiple);
      i32(count);
    }
  }

  // Ids as the runtime hands them out. Every lookup of a reference object takes a number from
  // the counter, even one that finds an object already seen, unless it is the very object
  // looked up last.
  enum class Last { none, unique, string, emptyItems };

  std::int32_t newObject() {
    last_ = Last::unique;
    lastId_ = nextId_;
    return nextId_++;
  }
  std::int32_t valueTypeId() { return -(nextId_++); }

  // The id of string `s` and whether this is its first appearance.
  std::pair<std::int32_t, bool> stringId(const std::string& s) {
    // With the counter at 5, the strings a, a, b, a go like this: a gets 5; the repeat returns 5
    // and takes nothing; b gets 6; the last a takes 7 but returns 5, so 7 is skipped and the next
    // object is 8.
    if (last_ == Last::string && lastString_ == s) return {lastId_, false};
    const std::int32_t taken = nextId_++;
    const auto [it, isNew] = stringIds_.try_emplace(s, taken);
    last_ = Last::string;
    // The view points at the map's own key, which stays in place when the map grows, so it doesn't
    // depend on the caller's string.
    lastString_ = it->first;
    lastId_ = it->second;
    return {it->second, isNew};
  }

  // Empty lists share one empty item array, as the runtime's lists do.
  std::pair<std::int32_t, bool> emptyItemsId() {
    if (last_ == Last::emptyItems) return {lastId_, false};
    const std::int32_t taken = nextId_++;
    // Ids start at 1, so 0 can mean that the empty array has no id yet.
    const bool isNew = emptyItemsId_ == 0;
    if (isNew) emptyItemsId_ = taken;
    last_ = Last::emptyItems;
    lastId_ = emptyItemsId_;
    return {emptyItemsId_, isNew};
  }

  void string(const std::string& s) {
    const auto [id, isNew] = stringId(s);
    if (!isNew) return reference(id);
    record(Record::BinaryObjectString);
    i32(id);
    lps(s);
  }

  // Writing one body may queue more: a loot array queues its entries, a list its item array. The
  // front item is copied out before pop_front() destroys it.
  void drain() {
    while (!queue_.empty()) {
      const Pending next = queue_.front();
      queue_.pop_front();
      std::visit([this](const auto& item) { write(item); }, next);
    }
  }

  void write(const PendingLootArray& p) {
    record(Record::BinaryArray);
    i32(p.id);
    u8(static_cast<std::uint8_t>(ArrayShape::Single));
    i32(1);  // rank
    i32(static_cast<std::int32_t>(p.entries->size()));
    u8(static_cast<std::uint8_t>(BinaryType::Class));
    lps(kLootStorageClass);
    i32(libraryId_);
    // Nulls are counted until a real entry or the end. The entries null, null, x, null give a
    // multiple-null record with count 2, a reference, then a single ObjectNull from the call after
    // the loop.
    std::int32_t pendingNulls = 0;
    for (const auto& entry : *p.entries) {
      if (!entry) {
        ++pendingNulls;
        continue;
      }
      nulls(pendingNulls);
      pendingNulls = 0;
      const std::int32_t id = newObject();
      queue_.push_back(PendingLoot{&*entry, id});
      reference(id);
    }
    nulls(pendingNulls);
  }

  void write(const PendingList& p) {
    classHeader(ClassKind::StringList, p.id);
    if (p.items->empty()) {
      const auto [id, isNew] = emptyItemsId();
      // The first empty list queues the shared array and later ones just refer to it. A null
      // `items` makes its body an array of length 0.
      if (isNew) queue_.push_back(PendingItems{nullptr, id});
      reference(id);
    } else {
      const std::int32_t id = newObject();
      queue_.push_back(PendingItems{p.items, id});
      reference(id);
    }
    i32(static_cast<std::int32_t>(p.items->size()));  // _size
    i32(0);                                           // _version
  }

  // Elements follow as bare four-byte values with no record of their own, so the type code is
  // written once in front of them.
  void write(const PendingFloats& p) {
    record(Record::ArraySinglePrimitive);
    i32(p.id);
    i32(static_cast<std::int32_t>(p.values->size()));
    u8(static_cast<std::uint8_t>(Primitive::Single));
    for (const float v : *p.values)
      f32(v);
  }

  void write(const PendingLoot& p) {
    classHeader(ClassKind::lootStorage, p.id);
    string(p.entry->name);
    i32(p.entry->amountStored);
  }

  void write(const PendingItems& p) {
    record(Record::ArraySingleString);
    i32(p.id);
    i32(p.items ? static_cast<std::int32_t>(p.items->size()) : 0);
    if (!p.items) return;
    for (const std::string& s : *p.items)
      string(s);
  }

  void write(const PendingSettings& p) {
    const savedSettings& s = *p.settings;
    classHeader(ClassKind::savedSettings, p.id);
    f32(s.musicVol);
    f32(s.voiceVol);
    f32(s.turnSens);
    enumMember(ClassKind::joystickStyle, s.joystickMode);
    enumMember(ClassKind::Lang, s.language);
    enumMember(ClassKind::TimeStyle, s._timeStyle);
    enumMember(ClassKind::ResOps, s._res);
    boolean(s.antialias);
  }

  std::vector<std::uint8_t> out_;
  std::deque<Pending> queue_;
  // Maps a kind to the id of the record that holds its full description.
  std::unordered_map<ClassKind, std::int32_t> classRecords_;
  std::unordered_map<std::string, std::int32_t> stringIds_;
  std::int32_t nextId_ = 1;
  std::int32_t libraryId_ = 0;
  std::int32_t emptyItemsId_ = 0;
  Last last_ = Last::none;
  std::string_view lastString_;
  std::int32_t lastId_ = 0;
};

}  // namespace

std::vector<std::uint8_t> encodeSaveNrbf(const AllData& d) {
  Writer w;
  // begin() is an argument, so it runs first: the header and library record come out ahead of the
  // root's class record.
  w.classHeader(ClassKind::AllData, w.begin());
  w.lootArrayMember(d.UL_lootStorage);
  w.lootArrayMember(d.UL_inventory);
  w.lootArrayMember(d.UL_sheriff);
  w.i32(d.chapter);
  w.boolean(d.valentino);
  w.listMember(d.outfitsOwned);
  w.listMember(d.gunsOwned);
  w.listMember(d.HorsesOwned);
  w.f32(d.GamePlaytime);
  w.f32(d.GamePlaytimeHours);
  w.i32(d._loot);
  w.i32(d.notoriety);
  w.i32(d.gun_current);
  w.i32(d.horse_current);
  w.floatsMember(d.cityHealth);
  w.enumMember(ClassKind::TimeStyle, d._timeStyle);
  w.boolean(d.tutorial);
  w.boolean(d.tutorial2);
  w.boolean(d.tutorial3);
  w.boolean(d.tutorial_stealth);
  return w.finish();
}

std::vector<std::uint8_t> encodeSettingsNrbf(const SettingData& data) {
  Writer w;
  w.classHeader(ClassKind::SettingData, w.begin());
  // The root holds just a reference; the settings values follow from the queue in finish().
  w.settingsMember(data.settings);
  return w.finish();
}

}  // namespace drovan
