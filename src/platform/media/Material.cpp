/*
 * Stores shader properties by name in four separate maps, one each for numbers, colours, vectors
 * and textures. Setters and getters go through the same small templates: the getters replace a
 * missing value with a fallback, while the find methods report it as nullopt.
 */
#include "platform/media/Material.h"

namespace drovan {

namespace {

template <class Map, class V>
void put(Map& map, std::string_view key, V value) {
  // Looks up by view first, so a key string is built only when the property is new; an existing
  // entry is overwritten.
  auto it = map.find(key);
  if (it != map.end())
    it->second = std::move(value);
  else
    map.emplace(std::string(key), std::move(value));
}

template <class Map>
auto lookup(const Map& map, std::string_view key) -> std::optional<typename Map::mapped_type> {
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  // Returns a copy, so later changes to the map don't affect it.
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

}  // namespace

MaterialPtr Material::create(std::string name, std::string shader) {
  return std::make_shared<Material>(std::move(name), std::move(shader));
}

MaterialPtr Material::instantiate() const {
  // The maps are copied too, so setting a property on either material leaves the other alone.
  // Instantiating a copy again adds the suffix a second time.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  return copy;
}

void Material::setFloat(std::string_view property, float value) {
  put(floats_, property, value);
}

float Material::getFloat(std::string_view property, float fallback) const {
  return lookup(floats_, property).value_or(fallback);
}

void Material::setInt(std::string_view property, int value) {
  // A float holds whole numbers exactly up to 16777216; beyond that, neighbours can merge, as
  // 16777217 is stored as 16777216.
  put(floats_, property, static_cast<float>(value));
}

int Material::getInt(std::string_view property, int fallback) const {
  auto v = lookup(floats_, property);
  return v ? Mathf::roundToInt(*v) : fallback;
}

void Material::setColor(std::string_view property, Color value) {
  put(colors_, property, value);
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
  put(textures_, property, std::move(textureId));
}

// A missing texture reads as an empty string; use findTexture to tell whether an entry exists.
std::string Material::getTexture(std::string_view property) const {
  return lookup(textures_, property).value_or(std::string());
}

bool Material::hasProperty(std::string_view property) const {
  // The kinds don't exclude each other: one name can hold a float and a colour at once.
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
