/*
 * Keeps shader property values by name in one map per kind of value, and mirrors the few names
 * that have a slot into fixed arrays. The setters write both copies, while the named getters read
 * only the maps, so code that changes one copy alone makes them disagree. A texture stamp drawn
 * from one shared counter changes with a slot's texture id and on assignment, which lets a cache
 * keyed by it notice stale entries.
 */
#include "platform/media/Material.h"

#include <atomic>

namespace drovan {

namespace {

// Looks up by string_view through the map's transparent hash, so overwriting a known property
// builds no std::string; only a first insertion does.
template <class Map, class V>
void put(Map& map, std::string_view key, V value) {
  auto it = map.find(key);
  if (it != map.end())
    it->second = std::move(value);
  else
    map.emplace(std::string(key), std::move(value));
}

// Returns a copy of the value, and nullopt for a missing key, so a stored 0 stays distinct from a
// property that was not set.
template <class Map>
auto lookup(const Map& map, std::string_view key) -> std::optional<typename Map::mapped_type> {
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

template <class Map>
std::vector<std::string> keys(const Map& map) {
  std::vector<std::string> out;
  out.reserve(map.size());
  for (auto& [k, v] : map)
    out.push_back(k);
  return out;
}

// The index found is used as the enum value, so each name table must keep its enum's order:
// "_injSet" is third and gives 2, which is InjSet.
template <size_t N>
int slotOf(const char* const (&names)[N], std::string_view name) {
  // Every slot name starts with '_' and most names set at all are slot names: compare the
  // lengths first.
  for (size_t i = 0; i < N; ++i) {
    std::string_view n = names[i];
    if (n.size() == name.size() && n == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int MaterialSlots::floatSlot(std::string_view name) {
  return slotOf(kFloatNames, name);
}
int MaterialSlots::colorSlot(std::string_view name) {
  return slotOf(kColorNames, name);
}
int MaterialSlots::textureSlot(std::string_view name) {
  return slotOf(kTextureNames, name);
}

// Atomic, so materials created on different threads still get distinct stamps. The first one is 1.
uint64_t Material::nextStamp() {
  static std::atomic<uint64_t> stamps{0};
  return ++stamps;
}

// textureStamp_ is left out of the list on purpose: its default initialiser then draws a new
// stamp, as the copy's textures can change independently. A new field has to be added here and in
// operator= by hand.
Material::Material(const Material& other)
    : name(other.name),
      shader(other.shader),
      renderQueue(other.renderQueue),
      floats_(other.floats_),
      colors_(other.colors_),
      vectors_(other.vectors_),
      textures_(other.textures_),
      slots_(other.slots_) {
  for (int i = 0; i < MaterialSlots::TextureCount; ++i)
    slotTextures_[i] = other.slotTextures_[i];
}

Material& Material::operator=(const Material& other) {
  if (this == &other) return *this;
  name = other.name;
  shader = other.shader;
  renderQueue = other.renderQueue;
  floats_ = other.floats_;
  colors_ = other.colors_;
  vectors_ = other.vectors_;
  textures_ = other.textures_;
  slots_ = other.slots_;
  for (int i = 0; i < MaterialSlots::TextureCount; ++i)
    slotTextures_[i] = other.slotTextures_[i];
  // Taking over other's stamp would give two materials the same one.
  textureStamp_ = nextStamp();
  return *this;
}

MaterialPtr Material::create(std::string name, std::string shader) {
  return std::make_shared<Material>(std::move(name), std::move(shader));
}

MaterialPtr Material::instantiate() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

void Material::setFloat(std::string_view property, float value) {
  put(floats_, property, value);
  if (int k = MaterialSlots::floatSlot(property); k >= 0) {
    slots_.floats[k] = value;
    // The bit tells a stored 0 from an unset slot. For "_injSet" k is 2, so the mask is 4 and a
    // hasFloat of 1 becomes 5. Eight bits allow at most eight slots.
    slots_.hasFloat = static_cast<uint8_t>(slots_.hasFloat | (1u << k));
  }
}

float Material::getFloat(std::string_view property, float fallback) const {
  return lookup(floats_, property).value_or(fallback);
}

// Whole numbers beyond 2^24 may lose precision as floats: 16777217 reads back as 16777216.
void Material::setInt(std::string_view property, int value) {
  setFloat(property, static_cast<float>(value));
}

int Material::getInt(std::string_view property, int fallback) const {
  auto v = lookup(floats_, property);
  return v ? Mathf::roundToInt(*v) : fallback;
}

void Material::setColor(std::string_view property, Color value) {
  put(colors_, property, value);
  if (int k = MaterialSlots::colorSlot(property); k >= 0) {
    slots_.colors[k] = value;
    slots_.hasColor = static_cast<uint8_t>(slots_.hasColor | (1u << k));
  }
}

Color Material::getColor(std::string_view property, Color fallback) const {
  return lookup(colors_, property).value_or(fallback);
}

void Material::setVector(std::string_view property, Vector4 value) {
  put(vectors_, property, value);
}

Vector4 Material::getVector(std::string_view property, Vector4 fallback) const {
  return lookup(vectors_, property).value_or(fallback);
}

void Material::setTexture(std::string_view property, std::string textureId) {
  if (int k = MaterialSlots::textureSlot(property); k >= 0) {
    // Compared before the slot is overwritten; setting the same id again keeps the stamp, and so
    // any cache entry keyed by it.
    if (slotTextures_[k] != textureId) textureStamp_ = nextStamp();
    slotTextures_[k] = textureId;
  }
  // The move comes last because the slot above still needs the id.
  put(textures_, property, std::move(textureId));
}

std::string Material::getTexture(std::string_view property) const {
  return lookup(textures_, property).value_or(std::string());
}

// The maps are independent, so one name can hold a float and a colour at once.
bool Material::hasProperty(std::string_view property) const {
  return floats_.contains(property) || colors_.contains(property) || vectors_.contains(property) ||
         textures_.contains(property);
}

std::optional<float> Material::findFloat(std::string_view property) const {
  return lookup(floats_, property);
}
std::optional<Color> Material::findColor(std::string_view property) const {
  return lookup(colors_, property);
}
std::optional<Vector4> Material::findVector(std::string_view property) const {
  return lookup(vectors_, property);
}
std::optional<std::string> Material::findTexture(std::string_view property) const {
  return lookup(textures_, property);
}

std::vector<std::string> Material::floatNames() const {
  return keys(floats_);
}
std::vector<std::string> Material::colorNames() const {
  return keys(colors_);
}
std::vector<std::string> Material::vectorNames() const {
  return keys(vectors_);
}
std::vector<std::string> Material::textureNames() const {
  return keys(textures_);
}

}  // namespace drovan
