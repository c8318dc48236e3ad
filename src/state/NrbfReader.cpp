// A record decoder for the desktop save files, bound to the stored classes.
//
// Two passes. The parse pass reads every record once, front to back, into a table of nodes by
// object id, checking each class description against the schema as it arrives and every length
// against the bytes left. The bind pass walks from the root through the table, turning nodes
// into records and checking that each reference lands on a node of the expected kind; a
// reference back into the path being bound is a cycle. Nothing here names or loads a type.

#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "state/NrbfSchema.h"
#include "state/SaveNrbf.h"
#include "state/Utf8.h"

namespace drovan {

namespace {

using namespace nrbf;

// Bounds on what a file may make us build. A save holds a few dozen entries; these leave room
// for any real save while keeping a hostile one to a few megabytes of memory.
constexpr int kMaxDepth = 32;
constexpr std::int32_t kMaxArrayLength = 1 << 16;
constexpr std::size_t kMaxTotalEntries = 1u << 20;
constexpr std::size_t kMaxBoundStringBytes = 16u << 20;

// Thrown only inside this file and caught at the public entry points.
struct Failure {
  std::string message;
};

struct Value {
  enum class Kind : std::uint8_t { null, int32, single, boolean, object };
  Kind kind = Kind::null;
  std::int32_t bits = 0;  // the int32, the float's bits, the bool, or the object id

  static Value object(std::int32_t id) { return {Kind::object, id}; }
};

enum class Element : std::uint8_t { lootStorage, object, string, single };

struct ClassNode {
  ClassKind kind;
  std::vector<Value> members;  // in schema order
};
struct ArrayNode {
  Element element;
  std::vector<Value> items;   // object arrays
  std::vector<float> floats;  // float arrays
};
struct StringNode {
  std::string text;
};
// Monostate marks an id whose record is still being read.
using Node = std::variant<std::monostate, ClassNode, ArrayNode, StringNode>;

struct ClassDef {
  const ClassSchema* schema;
  std::vector<std::uint8_t> order;  // stream member position -> schema member position
};

const char* recordName(Record r) {
  switch (r) {
    case Record::SerializedStreamHeader:
      return "stream header";
    case Record::ClassWithId:
      return "class (by id)";
    case Record::SystemClassWithMembers:
      return "system class without member types";
    case Record::ClassWithMembers:
      return "class without member types";
    case Record::SystemClassWithMembersAndTypes:
      return "system class";
    case Record::ClassWithMembersAndTypes:
      return "class";
    case Record::BinaryObjectString:
      return "string";
    case Record::BinaryArray:
      return "array";
    case Record::MemberPrimitiveTyped:
      return "typed primitive";
    case Record::MemberReference:
      return "reference";
    case Record::ObjectNull:
      return "null";
    case Record::MessageEnd:
      return "end of message";
    case Record::BinaryLibrary:
      return "library";
    case Record::ObjectNullMultiple256:
    case Record::ObjectNullMultiple:
      return "run of nulls";
    case Record::ArraySinglePrimitive:
      return "primitive array";
    case Record::ArraySingleObject:
      return "object array";
    case Record::ArraySingleString:
      return "string array";
    case Record::MethodCall:
      return "method call";
    case Record::MethodReturn:
      return "method return";
  }
  return "record";
}

class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : data_(bytes) {}

  // Reads the whole stream; returns the root object's id.
  std::int32_t parse() {
    if (data_.empty()) fail("the file is empty");
    if (data_[0] != static_cast<std::uint8_t>(Record::SerializedStreamHeader)) {
      fail("not a .NET binary stream (no stream header)");
    }
    ++pos_;
    const std::int32_t root = i32("the stream header");
    i32("the stream header");  // header objects id: unused by the formatter's files
    const std::int32_t major = i32("the stream header");
    const std::int32_t minor = i32("the stream header");
    if (major != 1 || minor != 0) {
      fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
    }
    if (root == 0) fail("the stream header names no root object");
    for (;;) {
      const Record r = record();
      switch (r) {
        case Record::MessageEnd:
          return root;
        case Record::BinaryLibrary:
          library();
          break;
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
          classRecord(r, 1);
          break;
        case Record::BinaryObjectString:
          stringRecord();
          break;
        case Record::BinaryArray:
        case Record::ArraySinglePrimitive:
        case Record::ArraySingleObject:
        case Record::ArraySingleString:
          arrayRecord(r, 1);
          break;
        default:
          unexpected(r, "between objects");
      }
    }
  }

  std::unordered_map<std::int32_t, Node>& nodes() { return nodes_; }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw Failure{what + " (at byte " + std::to_string(pos_) + ")"};
  }
  [[noreturn]] void unexpected(Record r, const char* where) const {
    fail(std::string("unexpected ") + recordName(r) + " record " + where);
  }

  void need(std::size_t n, const char* what) const {
    if (data_.size() - pos_ < n) {
      fail(std::string("the data ends inside ") + what);
    }
  }
  std::uint8_t u8(const char* what) {
    need(1, what);
    return data_[pos_++];
  }
  std::int32_t i32(const char* what) {
    need(4, what);
    const std::uint32_t u = static_cast<std::uint32_t>(data_[pos_]) |
                            static_cast<std::uint32_t>(data_[pos_ + 1]) << 8 |
                            static_cast<std::uint32_t>(data_[pos_ + 2]) << 16 |
                            static_cast<std::uint32_t>(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return static_cast<std::int32_t>(u);
  }
  float f32(const char* what) {
    const auto u = static_cast<std::uint32_t>(i32(what));
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
  }

  // A length-prefixed UTF-8 string: 7 bits of length per byte, at most five bytes.
  std::string lps(const char* what) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift == 35) fail(std::string("bad length of ") + what);
      const std::uint8_t b = u8(what);
      if (shift == 28 && b > 0x07) fail(std::string("bad length of ") + what);
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    need(length, what);
    const std::string_view raw(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    return isValidUtf8(raw) ? std::string(raw) : repairUtf8(raw);
  }

  Record record() {
    if (pos_ >= data_.size()) fail("the data ends before the end-of-message record");
    const std::uint8_t b = data_[pos_];
    if (b > 17 && b != 21 && b != 22) {
      fail("unknown record type " + std::to_string(b));
    }
    ++pos_;
    return static_cast<Record>(b);
  }

  // Claims `id` for the record being read and returns its slot.
  Node& claim(std::int32_t id) {
    if (id == 0) fail("object id 0");
    const auto [it, isNew] = nodes_.try_emplace(id);
    if (!isNew) fail("object id " + std::to_string(id) + " is used twice");
    return it->second;
  }

  void library() {
    const std::int32_t id = i32("a library record");
    lps("a library name");  // any assembly name will do: no type is looked up by it
    if (id == 0 || !libraries_.insert(id).second) {
      fail("library id " + std::to_string(id) + " is used twice or is 0");
    }
  }

  void knownLibrary(std::int32_t id) const {
    if (!libraries_.contains(id)) fail("reference to undeclared library " + std::to_string(id));
  }

  std::int32_t classRecord(Record r, int depth) {
    if (depth > kMaxDepth) fail("objects nest deeper than " + std::to_string(kMaxDepth));
    const std::int32_t id = i32("a class record");
    claim(id);
    const ClassDef* def = nullptr;
    if (r == Record::ClassWithId) {
      const std::int32_t metadata = i32("a class record");
      const auto it = classDefs_.find(metadata);
      if (it == classDefs_.end()) {
        fail("class record refers to class " + std::to_string(metadata) +
             ", which was not described before");
      }
      def = &it->second;
    } else {
      def = &describeClass(id, r == Record::SystemClassWithMembersAndTypes);
    }
    const auto& members = def->schema->members;
    ClassNode node{def->schema->kind, std::vector<Value>(members.size())};
    for (const std::uint8_t index : def->order) {
      node.members[index] = memberValue(members[index], depth);
    }
    nodes_[id] = std::move(node);
    return id;
  }

  // Reads a class description and checks it against the schema of the class it names.
  const ClassDef& describeClass(std::int32_t id, bool system) {
    const std::string name = lps("a class name");
    const ClassSchema* schema = findClassSchema(name);
    if (!schema) fail("unexpected class " + quoteForMessage(name));
    if (schema->system != system) fail("class " + quoteForMessage(name) + " in the wrong library");
    const std::int32_t count = i32("a class record");
    if (count != static_cast<std::int32_t>(schema->members.size())) {
      fail("class " + quoteForMessage(name) + " has " + std::to_string(count) +
           " members instead of " + std::to_string(schema->members.size()));
    }
    ClassDef def{schema, std::vector<std::uint8_t>(schema->members.size())};
    std::uint32_t seen = 0;
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string member = lps("a member name");
      std::size_t index = 0;
      while (index < schema->members.size() && schema->members[index].name != member)
        ++index;
      if (index == schema->members.size()) {
        fail("class " + quoteForMessage(name) + " has unexpected member " +
             quoteForMessage(member));
      }
      if (seen & (1u << index)) fail("member " + quoteForMessage(member) + " appears twice");
      seen |= 1u << index;
      def.order[i] = static_cast<std::uint8_t>(index);
    }
    std::vector<BinaryType> types(count);
    for (auto& type : types)
      type = static_cast<BinaryType>(u8("member types"));
    for (std::int32_t i = 0; i < count; ++i) {
      const MemberSchema& expected = schema->members[def.order[i]];
      const auto wrongType = [&] {
        fail("member " + std::string(expected.name) + " of " + std::string(schema->name) +
             " has the wrong type");
      };
      if (types[i] != expected.type) wrongType();
      switch (types[i]) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          if (static_cast<Primitive>(u8("member types")) != expected.primitive) wrongType();
          break;
        case BinaryType::SystemClass:
          if (lps("a member type name") != expected.className) wrongType();
          break;
        case BinaryType::Class: {
          if (lps("a member type name") != expected.className) wrongType();
          knownLibrary(i32("member types"));
          break;
        }
        default:
          break;  // String and StringArray carry no further description
      }
    }
    if (!system) knownLibrary(i32("a class record"));
    return classDefs_.emplace(id, std::move(def)).first->second;
  }

  Value memberValue(const MemberSchema& member, int depth) {
    switch (member.type) {
      case BinaryType::Primitive:
        return primitive(member.primitive);
      default:
        return objectValue(depth + 1, "in a member");
    }
  }

  Value primitive(Primitive p) {
    switch (p) {
      case Primitive::Int32:
        return {Value::Kind::int32, i32("a member value")};
      case Primitive::Single:
        return {Value::Kind::single, i32("a member value")};
      case Primitive::Boolean:
        return {Value::Kind::boolean, u8("a member value") != 0};
      default:
        fail("unsupported primitive member");  // the schema holds no other primitive
    }
  }

  // A record standing for an object: null, a reference, or an object written in place.
  Value objectValue(int depth, const char* where) {
    for (;;) {
      const Record r = record();
      switch (r) {
        case Record::BinaryLibrary:
          library();
          continue;
        case Record::ObjectNull:
          return {};
        case Record::MemberReference: {
          const std::int32_t id = i32("a reference");
          if (id == 0) fail("reference to object id 0");
          return Value::object(id);
        }
        case Record::BinaryObjectString:
          return Value::object(stringRecord());
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
          return Value::object(classRecord(r, depth));
        case Record::BinaryArray:
        case Record::ArraySinglePrimitive:
        case Record::ArraySingleObject:
        case Record::ArraySingleString:
          return Value::object(arrayRecord(r, depth));
        default:
          unexpected(r, where);
      }
    }
  }

  std::int32_t stringRecord() {
    const std::int32_t id = i32("a string record");
    Node& slot = claim(id);
    slot = StringNode{lps("a string")};
    return id;
  }

  // An array length, checked before anything is sized by it.
  std::int32_t arrayLength() {
    const std::int32_t length = i32("an array record");
    if (length < 0) fail("negative array length");
    if (length > kMaxArrayLength) {
      fail("array of " + std::to_string(length) + " entries (a save holds at most " +
           std::to_string(kMaxArrayLength) + ")");
    }
    totalEntries_ += static_cast<std::size_t>(length);
    if (totalEntries_ > kMaxTotalEntries) fail("the arrays hold too many entries in all");
    return length;
  }

  std::int32_t arrayRecord(Record r, int depth) {
    if (depth > kMaxDepth) fail("objects nest deeper than " + std::to_string(kMaxDepth));
    const std::int32_t id = i32("an array record");
    claim(id);
    ArrayNode node{Element::object, {}, {}};
    std::int32_t length = 0;
    switch (r) {
      case Record::ArraySinglePrimitive: {
        length = arrayLength();
        if (static_cast<Primitive>(u8("an array record")) != Primitive::Single) {
          fail("unsupported primitive array type");
        }
        node.element = Element::single;
        break;
      }
      case Record::ArraySingleString:
        length = arrayLength();
        node.element = Element::string;
        break;
      case Record::ArraySingleObject:
        length = arrayLength();
        node.element = Element::object;
        break;
      default: {  // BinaryArray
        const auto shape = static_cast<ArrayShape>(u8("an array record"));
        if (shape != ArrayShape::Single && shape != ArrayShape::SingleOffset) {
          fail("unsupported array shape");
        }
        if (i32("an array record") != 1) fail("unsupported array rank");
        length = arrayLength();
        if (shape == ArrayShape::SingleOffset && i32("an array record") != 0) {
          fail("unsupported array lower bound");
        }
        switch (static_cast<BinaryType>(u8("an array record"))) {
          case BinaryType::Primitive:
            if (static_cast<Primitive>(u8("an array record")) != Primitive::Single) {
              fail("unsupported primitive array type");
            }
            node.element = Element::single;
            break;
          case BinaryType::String:
            node.element = Element::string;
            break;
          case BinaryType::Object:
            node.element = Element::object;
            break;
          case BinaryType::Class: {
            const std::string name = lps("an array element class");
            if (name != kLootStorageClass) {
              fail("unexpected array element class " + quoteForMessage(name));
            }
            knownLibrary(i32("an array record"));
            node.element = Element::lootStorage;
            break;
          }
          default:
            fail("unsupported array element type");
        }
      }
    }
    if (node.element == Element::single) {
      need(static_cast<std::size_t>(length) * 4, "a float array");
      node.floats.resize(static_cast<std::size_t>(length));
      for (float& f : node.floats)
        f = f32("a float array");
    } else {
      node.items.reserve(static_cast<std::size_t>(length));
      while (node.items.size() < static_cast<std::size_t>(length)) {
        const std::size_t room = static_cast<std::size_t>(length) - node.items.size();
        const Record r2 = peekRecord();
        if (r2 == Record::ObjectNullMultiple256 || r2 == Record::ObjectNullMultiple) {
          ++pos_;
          const std::int64_t count =
              r2 == Record::ObjectNullMultiple256 ? u8("a run of nulls") : i32("a run of nulls");
          if (count < 1 || static_cast<std::uint64_t>(count) > room) {
            fail("run of " + std::to_string(count) + " nulls does not fit its array");
          }
          node.items.resize(node.items.size() + static_cast<std::size_t>(count));
        } else {
          node.items.push_back(objectValue(depth + 1, "in an array"));
        }
      }
    }
    nodes_[id] = std::move(node);
    return id;
  }

  Record peekRecord() {
    const Record r = record();
    --pos_;
    return r;
  }

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  std::size_t totalEntries_ = 0;
  std::unordered_map<std::int32_t, Node> nodes_;
  std::unordered_map<std::int32_t, ClassDef> classDefs_;
  std::unordered_set<std::int32_t> libraries_;
};

// Turns the parsed nodes into records, following references from the root.
class Binder {
 public:
  explicit Binder(const std::unordered_map<std::int32_t, Node>& nodes) : nodes_(nodes) {}

  AllData allData(std::int32_t root) {
    const Enter enter(*this, root);
    const ClassNode& node = rootClass(root, ClassKind::AllData);
    const auto& m = node.members;
    AllData d;
    d.UL_lootStorage = lootArray(m[0], "UL_lootStorage");
    d.UL_inventory = lootArray(m[1], "UL_inventory");
    d.UL_sheriff = lootArray(m[2], "UL_sheriff");
    d.chapter = m[3].bits;
    d.valentino = m[4].bits != 0;
    d.outfitsOwned = stringList(m[5], "outfitsOwned");
    d.gunsOwned = stringList(m[6], "gunsOwned");
    d.HorsesOwned = stringList(m[7], "HorsesOwned");
    d.GamePlaytime = asFloat(m[8]);
    d.GamePlaytimeHours = asFloat(m[9]);
    d._loot = m[10].bits;
    d.notoriety = m[11].bits;
    d.gun_current = m[12].bits;
    d.horse_current = m[13].bits;
    d.cityHealth = floats(m[14], "cityHealth");
    d._timeStyle = static_cast<TimeStyle>(enumValue(m[15], ClassKind::TimeStyle, "_timeStyle"));
    d.tutorial = m[16].bits != 0;
    d.tutorial2 = m[17].bits != 0;
    d.tutorial3 = m[18].bits != 0;
    d.tutorial_stealth = m[19].bits != 0;
    return d;
  }

  SettingData settingData(std::int32_t root) {
    const Enter enter(*this, root);
    const ClassNode& node = rootClass(root, ClassKind::SettingData);
    SettingData data;
    const Value& v = node.members[0];
    if (v.kind == Value::Kind::null) {
      data.settings = savedSettings{0.0f, 0.0f, 0.0f, {}, {}, {}, {}, false};
      return data;
    }
    const Enter inner(*this, v.bits);
    const auto& m = classAt(v, ClassKind::savedSettings, "settings").members;
    savedSettings& s = data.settings;
    s.musicVol = asFloat(m[0]);
    s.voiceVol = asFloat(m[1]);
    s.turnSens = asFloat(m[2]);
    s.joystickMode =
        static_cast<joystickStyle>(enumValue(m[3], ClassKind::joystickStyle, "joystickMode"));
    s.language = static_cast<Lang>(enumValue(m[4], ClassKind::Lang, "language"));
    s._timeStyle = static_cast<TimeStyle>(enumValue(m[5], ClassKind::TimeStyle, "_timeStyle"));
    s._res = static_cast<ResOps>(enumValue(m[6], ClassKind::ResOps, "_res"));
    s.antialias = m[7].bits != 0;
    return data;
  }

 private:
  // Marks an object as being bound for the length of a scope; meeting it again is a cycle.
  class Enter {
   public:
    Enter(Binder& binder, std::int32_t id) : binder_(binder), id_(id) {
      if (!binder_.active_.insert(id).second) {
        throw Failure{"reference cycle through object " + std::to_string(id)};
      }
    }
    ~Enter() { binder_.active_.erase(id_); }
    Enter(const Enter&) = delete;
    Enter& operator=(const Enter&) = delete;

   private:
    Binder& binder_;
    std::int32_t id_;
  };

  [[noreturn]] static void fail(const std::string& what) { throw Failure{what}; }

  const Node& node(std::int32_t id, const std::string& what) const {
    const auto it = nodes_.find(id);
    if (it == nodes_.end()) {
      fail(what + " refers to object " + std::to_string(id) + ", which the file does not hold");
    }
    return it->second;
  }

  const ClassNode& rootClass(std::int32_t root, ClassKind kind) const {
    const auto* c = std::get_if<ClassNode>(&node(root, "the stream header"));
    if (c && c->kind == kind) return *c;
    if (c && (c->kind == ClassKind::AllData || c->kind == ClassKind::SettingData)) {
      fail(c->kind == ClassKind::AllData ? "the file holds a save, not settings"
                                         : "the file holds settings, not a save");
    }
    fail(std::string("the root object is not a ") + std::string(classSchema(kind).name));
  }

  const ClassNode& classAt(const Value& v, ClassKind kind, const std::string& what) const {
    const auto* c = std::get_if<ClassNode>(&node(v.bits, what));
    if (!c || c->kind != kind) {
      fail(what + " is not a " + std::string(classSchema(kind).name));
    }
    return *c;
  }

  const ArrayNode& arrayAt(const Value& v, std::initializer_list<Element> elements,
                           const std::string& what) const {
    const auto* a = std::get_if<ArrayNode>(&node(v.bits, what));
    if (a) {
      for (const Element e : elements) {
        if (a->element == e) return *a;
      }
    }
    fail(what + " is not an array of the right kind");
  }

  static float asFloat(const Value& v) {
    float f;
    std::memcpy(&f, &v.bits, sizeof f);
    return f;
  }

  std::int32_t enumValue(const Value& v, ClassKind kind, const char* what) {
    if (v.kind != Value::Kind::object) fail(std::string(what) + " is null");
    const Enter enter(*this, v.bits);
    return classAt(v, kind, what).members[0].bits;
  }

  std::string string(const Value& v, const std::string& what) {
    if (v.kind != Value::Kind::object) return {};
    const auto* s = std::get_if<StringNode>(&node(v.bits, what));
    if (!s) fail(what + " is not a string");
    boundStringBytes_ += s->text.size();
    if (boundStringBytes_ > kMaxBoundStringBytes) fail("the strings add up to more than 16 MiB");
    return s->text;
  }

  LootArray lootArray(const Value& v, const char* what) {
    if (v.kind != Value::Kind::object) return std::nullopt;
    const Enter enter(*this, v.bits);
    const ArrayNode& array = arrayAt(v, {Element::lootStorage, Element::object}, what);
    std::vector<std::optional<lootStorage>> entries;
    entries.reserve(array.items.size());
    for (std::size_t i = 0; i < array.items.size(); ++i) {
      const Value& item = array.items[i];
      if (item.kind != Value::Kind::object) {
        entries.emplace_back();
        continue;
      }
      const std::string path = std::string(what) + "[" + std::to_string(i) + "]";
      const Enter inner(*this, item.bits);
      const ClassNode& loot = classAt(item, ClassKind::lootStorage, path);
      entries.emplace_back(
          lootStorage{string(loot.members[0], path + ".name"), loot.members[1].bits});
    }
    return entries;
  }

  StringList stringList(const Value& v, const char* what) {
    if (v.kind != Value::Kind::object) return std::nullopt;
    const Enter enter(*this, v.bits);
    const ClassNode& list = classAt(v, ClassKind::StringList, what);
    const Value& itemsValue = list.members[0];
    const std::int32_t size = list.members[1].bits;
    if (itemsValue.kind != Value::Kind::object) {
      if (size != 0) fail(std::string(what) + " has items but no item array");
      return std::vector<std::string>();
    }
    const Enter inner(*this, itemsValue.bits);
    const ArrayNode& items =
        arrayAt(itemsValue, {Element::string, Element::object}, std::string(what) + "._items");
    if (size < 0 || static_cast<std::size_t>(size) > items.items.size()) {
      fail(std::string(what) + " claims " + std::to_string(size) + " items in an array of " +
           std::to_string(items.items.size()));
    }
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
      out.push_back(string(items.items[static_cast<std::size_t>(i)],
                           std::string(what) + "[" + std::to_string(i) + "]"));
    }
    return out;
  }

  FloatArray floats(const Value& v, const char* what) {
    if (v.kind != Value::Kind::object) return std::nullopt;
    return arrayAt(v, {Element::single}, what).floats;
  }

  const std::unordered_map<std::int32_t, Node>& nodes_;
  std::unordered_set<std::int32_t> active_;
  std::size_t boundStringBytes_ = 0;
};

template <class Result, class Bind>
Decoded<Result> decode(std::span<const std::uint8_t> bytes, Bind bind) {
  if (bytes.size() > kMaxStoredRecordBytes) {
    return Decoded<Result>::failure("the file is larger than 16 MiB");
  }
  try {
    Parser parser(bytes);
    const std::int32_t root = parser.parse();
    Binder binder(parser.nodes());
    return Decoded<Result>::success(bind(binder, root));
  } catch (const Failure& f) {
    return Decoded<Result>::failure(f.message);
  } catch (const std::bad_alloc&) {
    return Decoded<Result>::failure("out of memory while reading the file");
  }
}

}  // namespace

Decoded<AllData> decodeSaveNrbf(std::span<const std::uint8_t> bytes) {
  return decode<AllData>(bytes, [](Binder& b, std::int32_t root) { return b.allData(root); });
}

Decoded<SettingData> decodeSettingsNrbf(std::span<const std::uint8_t> bytes) {
  return decode<SettingData>(bytes,
                             [](Binder& b, std::int32_t root) { return b.settingData(root); });
}

}  // namespace drovan
