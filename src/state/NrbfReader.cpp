// A record decoder for the desktop save files, bound to the stored classes.
//
// Two passes. The parse pass reads every record once, front to back, into a table of nodes by
// object id, checking each class description against the schema as it arrives and every length
// against the bytes left. The bind pass walks from the root through the table, turning nodes
// into records and checking that each reference lands on a node of the expected kind; a
// reference back into the path being bound is a cycle. Nothing here names or loads a type.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "state/NrbfSchema.h"
#include "state/SaveNrbf.h"
#include "state/Utf8.h"

namespace drovan {

namespace {

using namespace nrbf;

// Only the memcpy in Parser::arrayRecord depends on this; i32 puts its bytes together by shifts
// and works on a host of either byte order.
static_assert(std::endian::native == std::endian::little, "float arrays are copied as stored");

// Bounds on what a file may make us build. A save holds a few dozen entries; these leave room
// for any real save while keeping a hostile one to a few megabytes of memory.
constexpr int kMaxDepth = 32;
// The file's size alone does not bound an array, because a run of nulls takes five bytes and can
// fill thousands of slots.
constexpr std::int32_t kMaxArrayLength = 1 << 16;
// Sixteen arrays of the full 65536 entries reach this total exactly; one more entry anywhere
// fails.
constexpr std::size_t kMaxTotalEntries = 1u << 20;
// Counted per use, not per stored string: many references to one long string each make a copy in
// the result.
constexpr std::size_t kMaxBoundStringBytes = 16u << 20;

// Thrown only inside this file and caught at the public entry points.
struct Failure {
  std::string message;
};

// A default Value is null, so slots freshly taken from the pool read as null until something is
// stored in them.
struct Value {
  enum class Kind : std::uint8_t { null, int32, single, boolean, object };
  Kind kind = Kind::null;
  std::int32_t bits = 0;  // the int32, the float's bits, the bool, or the object id

  // Holds the id rather than a node index, because a reference may name an object that comes later
  // in the stream.
  static Value object(std::int32_t id) { return {Kind::object, id}; }
};

// What an array was declared to hold. The binder also takes an `object` array where it wants loot
// entries or strings, and then checks each entry on its own.
enum class Element : std::uint8_t { lootStorage, object, string, single };

// One parsed object. Member values and array entries live in the parser's shared pools, so a
// node is small and the whole file takes a handful of allocations.
struct Node {
  enum class Kind : std::uint8_t { pending, object, array, string };
  Kind kind = Kind::pending;  // pending: its record is still being read
  ClassKind cls{};            // objects
  Element element{};          // arrays
  bool validUtf8 = true;      // strings
  // An index and not a pointer, because the pools move in memory as they grow.
  std::uint32_t first = 0;    // objects and arrays: first slot in the value or float pool
  std::uint32_t count = 0;    // objects and arrays: number of slots
  // The file's bytes must outlive the node; the binder copies the text into the result.
  std::string_view text;      // strings, pointing into the file's bytes
};

struct ClassDef {
  // Points at the shared schema, which this does not own.
  const ClassSchema* schema;
  std::array<std::uint8_t, 32> order;  // stream member position -> schema member position
};

// Object id -> node. Formatter files number their objects densely around zero, so ids near zero
// index a plain table and any other id goes through a hash map.
class NodeTable {
 public:
  // An 800-byte file gives a range of 116, so 233 slots for ids -116 to 116, and room for 54 nodes
  // up front. The caps keep the table at 131073 slots however large the file is.
  explicit NodeTable(std::size_t fileSize)
      : range_(static_cast<std::int32_t>(std::min<std::size_t>(fileSize / 8 + 16, 1 << 16))),
        dense_(static_cast<std::size_t>(2 * range_ + 1), kNone) {
    nodes_.reserve(std::min<std::size_t>(fileSize / 16 + 4, 4096));
  }

  // Index of a new pending node for `id`, or kNone when `id` already has one.
  std::uint32_t claim(std::int32_t id) {
    std::uint32_t* slot = nullptr;
    if (id >= -range_ && id <= range_) {
      // Shifts the id so that the lowest one lands on slot 0: with a range of 116, id -116 goes to
      // 0, id 0 to 116 and id 116 to 232.
      slot = &dense_[static_cast<std::size_t>(id + range_)];
    } else {
      // try_emplace leaves an existing entry alone, so an id seen before shows its old index and a
      // new one shows kNone, just as in the dense table.
      slot = &sparse_.try_emplace(id, kNone).first->second;
    }
    if (*slot != kNone) return kNone;
    *slot = static_cast<std::uint32_t>(nodes_.size());
    // The slot was given the size before this growth, which is the position the new node takes.
    nodes_.emplace_back();
    return *slot;
  }

  // Gives nullptr for an id no record claimed; the binder turns that into a message naming the
  // field that held the reference.
  const Node* find(std::int32_t id) const {
    std::uint32_t index = kNone;
    if (id >= -range_ && id <= range_) {
      index = dense_[static_cast<std::size_t>(id + range_)];
    } else if (const auto it = sparse_.find(id); it != sparse_.end()) {
      index = it->second;
    }
    return index == kNone ? nullptr : &nodes_[index];
  }

  // Unchecked: the index must come from claim(). The reference is good only until the next claim,
  // which may move the nodes.
  Node& operator[](std::uint32_t index) { return nodes_[index]; }

  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

 private:
  // Must stay declared before dense_, whose size is computed from it in the constructor.
  std::int32_t range_;
  std::vector<std::uint32_t> dense_;
  std::unordered_map<std::int32_t, std::uint32_t> sparse_;
  std::vector<Node> nodes_;
};

// What the parse pass leaves for the bind pass.
struct Parsed {
  explicit Parsed(std::size_t fileSize) : nodes(fileSize) {}
  NodeTable nodes;
  std::vector<Value> values;  // object members (schema order) and object array entries
  std::vector<float> floats;  // float array entries
};

// Wording for error messages. Parser::record() lets through only values that have a case here, so
// the final return is a fallback.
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

// Walks the bytes with a single cursor, pos_, and recurses where objects are written inside
// others: classRecord and arrayRecord call objectValue, which calls them again. Results go into
// the caller's Parsed, and any problem leaves by throwing Failure.
class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes, Parsed& out)
      : data_(bytes), nodes_(out.nodes), values_(out.values), floats_(out.floats) {
    values_.reserve(std::min<std::size_t>(bytes.size() / 4, 1 << 14));
  }

  // Reads the whole stream; returns the root object's id.
  std::int32_t parse() {
    if (data_.empty()) fail("the file is empty");
    // Looked at directly instead of through record(), so that a file of some other format gets
    // this message and not one about an unknown record type.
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
    // Id 0 never names an object here, as claim() refuses it too. Negative ids are accepted.
    if (root == 0) fail("the stream header names no root object");
    for (;;) {
      const Record r = record();
      switch (r) {
        // The end record finishes the read; bytes after it are not looked at.
        case Record::MessageEnd:
          return root;
        case Record::BinaryLibrary:
          library();
          break;
        case Record::ClassWithId:
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
          // Objects at the top level count as depth 1, and each object written inside another adds
          // one.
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
        // Nulls and references end up here as well: they make sense only as a member or an array
        // entry, which objectValue handles.
        default:
          unexpected(r, "between objects");
      }
    }
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    // The offset is where the cursor stands, which is often just past the value complained of.
    throw Failure{what + " (at byte " + std::to_string(pos_) + ")"};
  }
  [[noreturn]] void unexpected(Record r, const char* where) const {
    fail(std::string("unexpected ") + recordName(r) + " record " + where);
  }

  void need(std::size_t n, const char* what) const {
    // Subtracts instead of adding to pos_, so a huge n cannot wrap round. This relies on pos_
    // never passing the end, which holds because reads call this before they advance.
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
    // Lowest byte first: 2C 01 00 00 gives 44 + 256 = 300, and FF FF FF FF gives -1.
    const std::uint32_t u = static_cast<std::uint32_t>(data_[pos_]) |
                            static_cast<std::uint32_t>(data_[pos_ + 1]) << 8 |
                            static_cast<std::uint32_t>(data_[pos_ + 2]) << 16 |
                            static_cast<std::uint32_t>(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return static_cast<std::int32_t>(u);
  }

  // A length-prefixed string: 7 bits of length per byte, at most five bytes. The view points
  // into the data.
  std::string_view lps(const char* what) {
    // Seven bits per byte, lowest group first, with the top bit meaning that more follow: AC 02
    // gives 44 + (2 << 7) = 300.
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift == 35) fail(std::string("bad length of ") + what);
      const std::uint8_t b = u8(what);
      // The fifth byte supplies bits 28 to 30 only. A value above 7 would either push the length
      // past the largest int32 or announce a sixth byte.
      if (shift == 28 && b > 0x07) fail(std::string("bad length of ") + what);
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    need(length, what);
    const std::string_view raw(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    return raw;
  }

  Record record() {
    if (pos_ >= data_.size()) fail("the data ends before the end-of-message record");
    const std::uint8_t b = data_[pos_];
    // Checked before the cast and before the cursor moves, so the enum holds a known value and the
    // reported offset is that of the byte itself.
    if (b > 17 && b != 21 && b != 22) fail("unknown record type " + std::to_string(b));
    ++pos_;
    return static_cast<Record>(b);
  }

  Record peekRecord() {
    const Record r = record();
    // Array reading needs this look ahead: runs of nulls are handled there, while for any other
    // record objectValue wants to read the type byte itself.
    --pos_;
    return r;
  }

  // Claims `id` for the record being read; returns its node's index.
  std::uint32_t claim(std::int32_t id) {
    // Called before the contents of the record are read, so an object nested inside that reuses
    // its parent's id is caught as a duplicate.
    if (id == 0) fail("object id 0");
    const std::uint32_t index = nodes_.claim(id);
    if (index == NodeTable::kNone) fail("object id " + std::to_string(id) + " is used twice");
    return index;
  }

  // Takes `n` slots from the value pool; returns the first.
  std::uint32_t takeValues(std::size_t n) {
    const auto first = static_cast<std::uint32_t>(values_.size());
    // The new slots start out null. Taking them all at once keeps one object's members side by
    // side, even though objects nested in it take their own slots later.
    values_.resize(values_.size() + n);
    return first;
  }

  void library() {
    const std::int32_t id = i32("a library record");
    lps("a library name");  // any assembly name will do: no type is looked up by it
    // insert() reports whether the id was new, so one lookup both records the library and detects
    // a repeat.
    if (id == 0 || !libraries_.insert(id).second) {
      fail("library id " + std::to_string(id) + " is used twice or is 0");
    }
  }

  void knownLibrary(std::int32_t id) const {
    // A library record therefore has to come before the first class or array that names it.
    if (!libraries_.contains(id)) fail("reference to undeclared library " + std::to_string(id));
  }

  // Reads one object: claims its id, finds or reads its class description, then stores the member
  // values. The depth check keeps a file from driving this recursion further than kMaxDepth calls
  // deep.
  std::int32_t classRecord(Record r, int depth) {
    if (depth > kMaxDepth) fail("objects nest deeper than " + std::to_string(kMaxDepth));
    const std::int32_t id = i32("a class record");
    const std::uint32_t index = claim(id);
    const ClassDef* def = nullptr;
    if (r == Record::ClassWithId) {
      // The id of the earlier object whose record carried the full description. An object read
      // through this branch adds no entry of its own, so later records must name that first object
      // too.
      const std::int32_t metadata = i32("a class record");
      const auto it = classDefs_.find(metadata);
      if (it == classDefs_.end()) {
        fail("class record refers to class " + std::to_string(metadata) +
             ", which was not described before");
      }
      // The pointer stays good while nested objects add descriptions, since unordered_map does not
      // move its elements when it grows.
      def = &it->second;
    } else {
      def = &describeClass(id, r == Record::SystemClassWithMembersAndTypes);
    }
    const auto& members = def->schema->members;
    const std::uint32_t first = takeValues(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      // Values arrive in stream order but are kept in schema order. If the stream lists the
      // schema's third member first, order[0] is 2 and the first value goes to slot first + 2.
      const std::uint8_t slot = def->order[i];
      const Value v = memberValue(members[slot], depth);  // may grow the pool
      values_[first + slot] = v;
    }
    // Looked up only now, because objects nested in the members may have moved the node table.
    Node& node = nodes_[index];
    node.kind = Node::Kind::object;
    node.cls = def->schema->kind;
    node.first = first;
    node.count = static_cast<std::uint32_t>(members.size());
    return id;
  }

  // Reads a class description and checks it against the schema of the class it names.
  const ClassDef& describeClass(std::int32_t id, bool system) {
    const std::string_view name = lps("a class name");
    const ClassSchema* schema = findClassSchema(name);
    if (!schema) fail("unexpected class " + quoteForMessage(name));
    // A class counts as system or not by the record type it arrived in, which also decides whether
    // a library id follows the description.
    if (schema->system != system) fail("class " + quoteForMessage(name) + " in the wrong library");
    const std::int32_t count = i32("a class record");
    // Also refuses a negative count. The loops below index fixed arrays of 32 by this count, so it
    // must match the schema before they run.
    if (count != static_cast<std::int32_t>(schema->members.size())) {
      fail("class " + quoteForMessage(name) + " has " + std::to_string(count) +
           " members instead of " + std::to_string(schema->members.size()));
    }
    ClassDef def{schema, {}};
    std::uint32_t seen = 0;
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string_view member = lps("a member name");
      // Member order is free: a stream that swaps a two-member class gives order[0] = 1 and
      // order[1] = 0.
      std::size_t index = 0;
      while (index < schema->members.size() && schema->members[index].name != member)
        ++index;
      if (index == schema->members.size()) {
        fail("class " + quoteForMessage(name) + " has unexpected member " +
             quoteForMessage(member));
      }
      // One bit per schema member. With the count equal to the schema's, no unknown names and no
      // repeats, every member must be present, so a missing one needs no check of its own.
      if (seen & (1u << index)) fail("member " + quoteForMessage(member) + " appears twice");
      seen |= 1u << index;
      def.order[i] = static_cast<std::uint8_t>(index);
    }
    std::array<BinaryType, 32> types{};  // count equals the schema's, which is at most 20
    // The stream lists the type bytes of all members first and their further details after that,
    // hence two loops and a stored array.
    for (std::int32_t i = 0; i < count; ++i)
      types[i] = static_cast<BinaryType>(u8("member types"));
    for (std::int32_t i = 0; i < count; ++i) {
      const MemberSchema& expected = schema->members[def.order[i]];
      const auto wrongType = [&] {
        fail("member " + std::string(expected.name) + " of " + std::string(schema->name) +
             " has the wrong type");
      };
      // Compared before the switch, because the type decides how many further bytes belong to the
      // member.
      if (types[i] != expected.type) wrongType();
      switch (types[i]) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          if (static_cast<Primitive>(u8("member types")) != expected.primitive) wrongType();
          break;
        case BinaryType::SystemClass:
          if (lps("a member type name") != expected.className) wrongType();
          break;
        case BinaryType::Class:
          if (lps("a member type name") != expected.className) wrongType();
          // Unlike a system class, this type is followed by a library id after its name; leaving
          // it unread would shift everything after it.
          knownLibrary(i32("member types"));
          break;
        default:
          break;  // String and StringArray carry no further description
      }
    }
    // The class's own library comes last, after the member details and right before the member
    // values.
    if (!system) knownLibrary(i32("a class record"));
    // The id was claimed just before this call and is thus unique, so emplace always adds a new
    // entry.
    return classDefs_.emplace(id, def).first->second;
  }

  Value memberValue(const MemberSchema& member, int depth) {
    // Primitive members are bare bytes with no record type in front; every other member is a
    // record of its own, read one level deeper.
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
        // Keeps the raw bits of the float; Binder::asFloat turns them back.
        return {Value::Kind::single, i32("a member value")};
      case Primitive::Boolean:
        // Any byte other than 0 counts as true and is stored as 1.
        return {Value::Kind::boolean, u8("a member value") != 0};
      default:
        fail("unsupported primitive member");  // the schema holds no other primitive
    }
  }

  // A record standing for an object: null, a reference, or an object written in place.
  Value objectValue(int depth, const char* where) {
    // Loops because library records may stand in front of the object that needs them; they are
    // noted and the next record is tried.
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
          // Not looked up here, since the target may not have been read yet. Whether it exists and
          // is of the right kind is settled in the bind pass.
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
    const std::uint32_t index = claim(id);
    const std::string_view text = lps("a string");
    Node& node = nodes_[index];
    // No record is read between taking this reference and filling the node, so it cannot move
    // meanwhile.
    node.kind = Node::Kind::string;
    node.text = text;
    node.validUtf8 = isValidUtf8(text);  // checked once, however often the string is used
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
    // Cannot overflow: one call adds at most 65536, and the sum is checked before the next.
    totalEntries_ += static_cast<std::size_t>(length);
    if (totalEntries_ > kMaxTotalEntries) fail("the arrays hold too many entries in all");
    return length;
  }

  void singleArray() {
    // Of the primitive types, only arrays of 32-bit floats are read.
    if (static_cast<Primitive>(u8("an array record")) != Primitive::Single) {
      fail("unsupported primitive array type");
    }
  }

  // Reads the header, which differs by record type, down to one length and one element kind, then
  // fills the entries the same way for all of them. A float array goes to the float pool, the
  // others to the value pool.
  std::int32_t arrayRecord(Record r, int depth) {
    if (depth > kMaxDepth) fail("objects nest deeper than " + std::to_string(kMaxDepth));
    const std::int32_t id = i32("an array record");
    const std::uint32_t index = claim(id);
    Element element = Element::object;
    std::int32_t length = 0;
    switch (r) {
      case Record::ArraySinglePrimitive:
        // The length stands before the element type in this record, so these two calls must keep
        // their order.
        length = arrayLength();
        singleArray();
        element = Element::single;
        break;
      case Record::ArraySingleString:
        length = arrayLength();
        element = Element::string;
        break;
      case Record::ArraySingleObject:
        length = arrayLength();
        element = Element::object;
        break;
      default: {  // BinaryArray
        // The general array record spells everything out in turn: shape, rank, length, lower bound
        // for the offset shapes, element type and its details.
        const auto shape = static_cast<ArrayShape>(u8("an array record"));
        if (shape != ArrayShape::Single && shape != ArrayShape::SingleOffset) {
          fail("unsupported array shape");
        }
        if (i32("an array record") != 1) fail("unsupported array rank");
        length = arrayLength();
        // The bound is read only when the shape says there is one; && keeps the cursor still
        // otherwise.
        if (shape == ArrayShape::SingleOffset && i32("an array record") != 0) {
          fail("unsupported array lower bound");
        }
        switch (static_cast<BinaryType>(u8("an array record"))) {
          case BinaryType::Primitive:
            singleArray();
            element = Element::single;
            break;
          case BinaryType::String:
            element = Element::string;
            break;
          case BinaryType::Object:
            element = Element::object;
            break;
          case BinaryType::Class: {
            const std::string_view name = lps("an array element class");
            // The one class whose arrays are accepted; its library id follows the name.
            if (name != kLootStorageClass) {
              fail("unexpected array element class " + quoteForMessage(name));
            }
            knownLibrary(i32("an array record"));
            element = Element::lootStorage;
            break;
          }
          default:
            fail("unsupported array element type");
        }
      }
    }
    const auto n = static_cast<std::size_t>(length);
    std::uint32_t first = 0;
    if (element == Element::single) {
      // Done before the pool grows, so a short file cannot cause the allocation. With at most
      // 65536 entries, n * 4 is at most 262144.
      need(n * 4, "a float array");
      first = static_cast<std::uint32_t>(floats_.size());
      // An empty pool may have a null data(), which memcpy must not be given even for zero bytes.
      if (n > 0) {
        floats_.resize(floats_.size() + n);
        std::memcpy(floats_.data() + first, data_.data() + pos_, n * 4);  // little-endian IEEE
        pos_ += n * 4;
      }
    } else {
      first = takeValues(n);
      // Counts slots, not records: in an array of five, one object and then a run of four nulls
      // move `filled` from 0 to 1 to 5.
      for (std::size_t filled = 0; filled < n;) {
        const Record next = peekRecord();
        if (next == Record::ObjectNullMultiple256 || next == Record::ObjectNullMultiple) {
          // Steps over the type byte that was only peeked at.
          ++pos_;
          // The short form counts in one byte, up to 255, and the long form in an int32 that may
          // be negative; int64 holds both unchanged.
          const std::int64_t nulls =
              next == Record::ObjectNullMultiple256 ? u8("a run of nulls") : i32("a run of nulls");
          // A run must fill at least one slot and may not pass the end. n - filled is above zero
          // inside the loop, so it does not wrap.
          if (nulls < 1 || static_cast<std::uint64_t>(nulls) > n - filled) {
            fail("run of " + std::to_string(nulls) + " nulls does not fit its array");
          }
          filled += static_cast<std::size_t>(nulls);  // the slots are null already
        } else {
          const Value v = objectValue(depth + 1, "in an array");  // may grow the pool
          values_[first + filled++] = v;
        }
      }
    }
    // Fetched after the entries for the same reason as in classRecord: reading them may have moved
    // the nodes.
    Node& node = nodes_[index];
    node.kind = Node::Kind::array;
    node.element = element;
    node.first = first;
    node.count = static_cast<std::uint32_t>(n);
    return id;
  }

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  std::size_t totalEntries_ = 0;
  NodeTable& nodes_;
  std::vector<Value>& values_;
  std::vector<float>& floats_;
  // Keyed by the id of the object whose record carried the description.
  std::unordered_map<std::int32_t, ClassDef> classDefs_;
  std::unordered_set<std::int32_t> libraries_;
};

// Where in the record a value belongs, spelled out only when a message needs it.
struct Where {
  // Borrowed text, here and in `member`, so cheap to build for each value; the strings must
  // outlive the Where.
  const char* field;
  std::int64_t index = -1;       // entry of a list or array, when there is one
  const char* member = nullptr;  // member of that entry, when there is one

  std::string text() const {
    // {"UL_inventory", 3, "name"} reads "UL_inventory[3].name", and an index of -1 leaves the
    // brackets out, as in "gunsOwned._items".
    std::string out = field;
    if (index >= 0) out += "[" + std::to_string(index) + "]";
    if (member) out += std::string(".") + member;
    return out;
  }
};

// Turns the parsed nodes into records, following references from the root.
class Binder {
 public:
  // Needs a finished parse: it keeps a reference to the tables and hands out spans into pools that
  // no longer grow.
  explicit Binder(const Parsed& parsed) : parsed_(parsed) { active_.reserve(8); }

  AllData allData(std::int32_t root) {
    const Enter enter(*this, root);
    // The numbers below are positions in the class schema, so a change of member order there has
    // to be made here as well.
    const auto m = members(rootClass(root, ClassKind::AllData));
    AllData d;
    d.UL_lootStorage = lootArray(m[0], "UL_lootStorage");
    d.UL_inventory = lootArray(m[1], "UL_inventory");
    d.UL_sheriff = lootArray(m[2], "UL_sheriff");
    // Primitive members are read without a check of their kind, because the parser has already
    // held the description to the schema.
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
    d.cityHealth = floats(m[14], {"cityHealth"});
    d._timeStyle = static_cast<TimeStyle>(enumValue(m[15], ClassKind::TimeStyle, "_timeStyle"));
    d.tutorial = m[16].bits != 0;
    d.tutorial2 = m[17].bits != 0;
    d.tutorial3 = m[18].bits != 0;
    d.tutorial_stealth = m[19].bits != 0;
    return d;
  }

  SettingData settingData(std::int32_t root) {
    const Enter enter(*this, root);
    const Value v = members(rootClass(root, ClassKind::SettingData))[0];
    SettingData data;
    // A null settings object is not an error: the result has zero volumes and sensitivity, zero
    // enumerations and antialiasing off.
    if (v.kind != Value::Kind::object) {
      data.settings = savedSettings{0.0f, 0.0f, 0.0f, {}, {}, {}, {}, false};
      return data;
    }
    // Entered before the kind is checked, so settings that point back at the root are reported as
    // a cycle.
    const Enter inner(*this, v.bits);
    const auto m = members(classAt(v, ClassKind::savedSettings, {"settings"}));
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
  // The path is a few objects deep, so a short vector beats a set.
  class Enter {
   public:
    Enter(Binder& binder, std::int32_t id) : binder_(binder) {
      auto& active = binder_.active_;
      // Throws before anything is pushed. The destructor does not run for an object whose
      // constructor threw, so the path stays balanced.
      if (std::find(active.begin(), active.end(), id) != active.end()) {
        throw Failure{"reference cycle through object " + std::to_string(id)};
      }
      active.push_back(id);
    }
    // Removes the last id, whichever it is, so an Enter must be a local variable whose scope nests
    // inside the ones before it.
    ~Enter() { binder_.active_.pop_back(); }
    Enter(const Enter&) = delete;
    Enter& operator=(const Enter&) = delete;

   private:
    Binder& binder_;
  };

  [[noreturn]] static void fail(const std::string& what) { throw Failure{what}; }

  // The id must come from a Value of kind object, or be the root; in other kinds the same bits are
  // a plain number.
  const Node& node(std::int32_t id, const Where& where) const {
    const Node* n = parsed_.nodes.find(id);
    if (!n) {
      fail(where.text() + " refers to object " + std::to_string(id) +
           ", which the file does not hold");
    }
    return *n;
  }

  // An object's members in schema order, or an object array's entries.
  std::span<const Value> members(const Node& n) const {
    return {parsed_.values.data() + n.first, n.count};
  }

  const Node& rootClass(std::int32_t root, ClassKind kind) const {
    const Node& n = node(root, {"the stream header"});
    const bool object = n.kind == Node::Kind::object;
    if (object && n.cls == kind) return n;
    // The two kinds of file are easily mixed up, so that case gets a message of its own before the
    // general one.
    if (object && (n.cls == ClassKind::AllData || n.cls == ClassKind::SettingData)) {
      fail(n.cls == ClassKind::AllData ? "the file holds a save, not settings"
                                       : "the file holds settings, not a save");
    }
    fail(std::string("the root object is not a ") + std::string(classSchema(kind).name));
  }

  const Node& classAt(const Value& v, ClassKind kind, const Where& where) const {
    const Node& n = node(v.bits, where);
    if (n.kind != Node::Kind::object || n.cls != kind) {
      fail(where.text() + " is not a " + std::string(classSchema(kind).name));
    }
    return n;
  }

  // Takes two accepted kinds because an array may be declared by its exact element type or as
  // `object`; passing one kind twice allows just that.
  const Node& arrayAt(const Value& v, Element a, Element b, const Where& where) const {
    const Node& n = node(v.bits, where);
    if (n.kind != Node::Kind::array) fail(where.text() + " is not an array");
    if (n.element != a && n.element != b) {
      fail(where.text() + " is not an array of the right kind");
    }
    return n;
  }

  static float asFloat(const Value& v) {
    float f;
    // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0, not
    // 1065353216.
    std::memcpy(&f, &v.bits, sizeof f);
    return f;
  }

  std::int32_t enumValue(const Value& v, ClassKind kind, const char* field) {
    // An enumeration is stored as an object with one int32 member. Null is refused here, unlike
    // for strings, arrays and lists, which have a result that stands for it.
    if (v.kind != Value::Kind::object) fail(std::string(field) + " is null");
    const Enter enter(*this, v.bits);
    return members(classAt(v, kind, {field}))[0].bits;
  }

  std::string string(const Value& v, const Where& where) {
    // Null reads as an empty string. No Enter is needed, since a string refers to nothing further.
    if (v.kind != Value::Kind::object) return {};
    const Node& n = node(v.bits, where);
    if (n.kind != Node::Kind::string) fail(where.text() + " is not a string");
    // Added before the copy is made. A string of 1 MiB used by twenty entries counts as 20 MiB and
    // fails.
    boundStringBytes_ += n.text.size();
    if (boundStringBytes_ > kMaxBoundStringBytes) fail("the strings add up to more than 16 MiB");
    return n.validUtf8 ? std::string(n.text) : repairUtf8(n.text);
  }

  LootArray lootArray(const Value& v, const char* field) {
    // A null array gives nullopt, which the caller can tell from an array with no entries.
    if (v.kind != Value::Kind::object) return std::nullopt;
    const Enter enter(*this, v.bits);
    const auto items = members(arrayAt(v, Element::lootStorage, Element::object, {field}));
    std::vector<std::optional<lootStorage>> entries(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Value& item = items[i];
      // A null entry stays an empty optional at its own position, so the indices of the entries
      // after it do not shift.
      if (item.kind != Value::Kind::object) continue;
      const Where where{field, static_cast<std::int64_t>(i)};
      // Covers this entry alone, so one loot object used by two entries is bound twice as separate
      // copies and is not taken for a cycle.
      const Enter inner(*this, item.bits);
      const auto loot = members(classAt(item, ClassKind::lootStorage, where));
      entries[i] = lootStorage{string(loot[0], {field, where.index, "name"}), loot[1].bits};
    }
    return entries;
  }

  StringList stringList(const Value& v, const char* field) {
    if (v.kind != Value::Kind::object) return std::nullopt;
    const Enter enter(*this, v.bits);
    const auto list = members(classAt(v, ClassKind::StringList, {field}));
    const Value& itemsValue = list[0];
    // A .NET list often keeps spare room in its array, so this size and not the array's length
    // says how many items count: size 3 over four slots reads three.
    const std::int32_t size = list[1].bits;
    if (itemsValue.kind != Value::Kind::object) {
      // No item array is fine for a list of size 0, which gives an empty list and not the nullopt
      // of a null one.
      if (size != 0) fail(std::string(field) + " has items but no item array");
      return std::vector<std::string>();
    }
    const Enter inner(*this, itemsValue.bits);
    const auto items =
        members(arrayAt(itemsValue, Element::string, Element::object, {field, -1, "_items"}));
    // Checked before the size is cast and used to reserve; the sign is tested first because a
    // negative number would turn into a huge one.
    if (size < 0 || static_cast<std::size_t>(size) > items.size()) {
      fail(std::string(field) + " claims " + std::to_string(size) + " items in an array of " +
           std::to_string(items.size()));
    }
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
      out.push_back(string(items[static_cast<std::size_t>(i)], {field, i}));
    }
    return out;
  }

  // A float array holds no references, so it is not put on the path of active objects.
  FloatArray floats(const Value& v, const Where& where) {
    if (v.kind != Value::Kind::object) return std::nullopt;
    const Node& n = arrayAt(v, Element::single, Element::single, where);
    const float* first = parsed_.floats.data() + n.first;
    return std::vector<float>(first, first + n.count);
  }

  const Parsed& parsed_;
  std::vector<std::int32_t> active_;  // the objects on the path from the root being bound
  std::size_t boundStringBytes_ = 0;
};

// Runs both passes for either kind of file, with `bind` choosing which record is built. The size
// is tested first, since the tables are sized from it.
template <class Result, class Bind>
Decoded<Result> decode(std::span<const std::uint8_t> bytes, Bind bind) {
  if (bytes.size() > kMaxStoredRecordBytes) {
    return Decoded<Result>::failure("the file is larger than " +
                                    std::to_string(kMaxStoredRecordBytes >> 20) + " MiB");
  }
  try {
    Parsed parsed(bytes.size());
    // The parser is a temporary, so its class descriptions and library ids are gone before binding
    // starts; what it leaves is in `parsed`.
    const std::int32_t root = Parser(bytes, parsed).parse();
    Binder binder(parsed);
    return Decoded<Result>::success(bind(binder, root));
  } catch (const Failure& f) {
    return Decoded<Result>::failure(f.message);
  } catch (const std::bad_alloc&) {
    return Decoded<Result>::failure("out of memory while reading the file");
  } catch (const std::exception& e) {
    return Decoded<Result>::failure(std::string("could not read the file: ") + e.what());
  }
}

}  // namespace

Decoded<AllData> decodeSaveNrbf(std::span<const std::uint8_t> bytes) {
  // The returned record owns its data, so the bytes may be released after the call.
  return decode<AllData>(bytes, [](Binder& b, std::int32_t root) { return b.allData(root); });
}

Decoded<SettingData> decodeSettingsNrbf(std::span<const std::uint8_t> bytes) {
  // Given a save instead of settings, this fails in rootClass with a message that says so.
  return decode<SettingData>(bytes,
                             [](Binder& b, std::int32_t root) { return b.settingData(root); });
}

}  // namespace drovan
