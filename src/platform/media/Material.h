#pragma once
// Material: a shader name and its property values by shader property name ("_Color",
// "_MainTex", "_rimEffects", "_dark", ...). Materials are shared assets held by pointer: a
// renderer's sharedMaterial() is the asset itself (changing it changes every renderer using
// it), while Renderer::material() hands out a copy owned by that renderer. A value the
// material does not hold falls back to the engine's global shader value of that name
// (MediaService::setGlobalFloat and friends), as the renderer resolves it.
//
// Integers and floats share one space, as the usual engine's shader properties do: setInt
// stores a float, getInt rounds (halves to even), so a property set either way is found.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

namespace drovan {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

/// The values the renderer draws, kept in fixed slots beside the by-name store so that a
/// frame reads them without a string look-up. Setting a property by name fills its slot too;
/// names without a slot are stored and never cost the renderer anything.
struct MaterialSlots {
  enum Float : uint8_t {
    Dark,         // "_dark": 0 as lit .. 1 black
    RimEffects,   // "_rimEffects": 1 outlines the figure in "_rimC"
    InjSet,       // "_injSet": 1 draws the figure torn and bloodied
    StealthM,     // "_stealthM": 0..1 highlight glow (a hunt's scan, a stealth mission)
    StencilComp,  // "_StencilComp": stencil comparison of an interface image (3: inside)
    FloatCount
  };
  enum ColorSlot : uint8_t {
    MainColor,  // "_Color"
    RimC,       // "_rimC"
    TintColor,  // "_TintColor": multiplies the drawn colour
    ColorCount
  };
  enum TextureSlot : uint8_t {
    MainTex,  // "_MainTex"
    GI,       // "_GI": lightmap on the mesh's second UV set, modulates the lit colour
    TextureCount
  };
  static constexpr const char* kFloatNames[FloatCount] = {"_dark", "_rimEffects", "_injSet",
                                                          "_stealthM", "_StencilComp"};
  static constexpr const char* kColorNames[ColorCount] = {"_Color", "_rimC", "_TintColor"};
  static constexpr const char* kTextureNames[TextureCount] = {"_MainTex", "_GI"};
  /// The slot of a property name, or -1.
  static int floatSlot(std::string_view name);
  static int colorSlot(std::string_view name);
  static int textureSlot(std::string_view name);

  float floats[FloatCount] = {};
  Color colors[ColorCount] = {};
  uint8_t hasFloat = 0;  // bit per slot
  uint8_t hasColor = 0;
  bool hasFloatAt(Float f) const { return (hasFloat >> f) & 1u; }
  bool hasColorAt(ColorSlot c) const { return (hasColor >> c) & 1u; }
};

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, std::string shader = "Standard")
      : name(std::move(name)), shader(std::move(shader)) {}

  /// A new shared material.
  static MaterialPtr create(std::string name, std::string shader = "Standard");
  /// A copy with every property; its name gains " (Instance)".
  MaterialPtr instantiate() const;

  std::string name;
  /// Shader the renderer draws with ("Standard", "Unlit", "Sprite", "Particle", ...).
  std::string shader = "Standard";
  /// Draw order bucket (2000 opaque, 3000 transparent).
  int renderQueue = 2000;

  void setFloat(std::string_view property, float value);
  /// The value (set as float or integer), else `fallback`.
  float getFloat(std::string_view property, float fallback = 0.0f) const;
  void setInt(std::string_view property, int value);
  /// The value rounded to a whole number, else `fallback`.
  int getInt(std::string_view property, int fallback = 0) const;
  void setColor(std::string_view property, Color value);
  Color getColor(std::string_view property, Color fallback = Color::white()) const;
  void setVector(std::string_view property, Vector4 value);
  Vector4 getVector(std::string_view property, Vector4 fallback = {}) const;
  /// Texture ids name textures the renderer makes or loads ("" clears the slot).
  void setTexture(std::string_view property, std::string textureId);
  std::string getTexture(std::string_view property) const;

  /// "_Color" (the main tint).
  Color color() const { return getColor("_Color"); }
  void setColor(Color c) { setColor("_Color", c); }
  /// "_MainTex" (the main texture id).
  std::string mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(std::string id) { setTexture("_MainTex", std::move(id)); }

  /// The material holds a value of any kind under that name.
  bool hasProperty(std::string_view property) const;
  std::optional<float> findFloat(std::string_view property) const;
  std::optional<Color> findColor(std::string_view property) const;
  std::optional<Vector4> findVector(std::string_view property) const;
  std::optional<std::string> findTexture(std::string_view property) const;

  /// Names of every float/int property (for the renderer's uniform upload), unordered.
  std::vector<std::string> floatNames() const;
  std::vector<std::string> colorNames() const;
  std::vector<std::string> vectorNames() const;
  std::vector<std::string> textureNames() const;

  /// The drawn values by slot (see MaterialSlots).
  const MaterialSlots& slots() const { return slots_; }
  /// The texture id of a slot ("" when unset); no copy.
  const std::string& slotTexture(MaterialSlots::TextureSlot t) const { return slotTextures_[t]; }
  /// Unique among every material of the run, and new each time a texture slot changes: what a
  /// renderer's cache of resolved textures is keyed by.
  uint64_t textureStamp() const { return textureStamp_; }

  Material(const Material& other);
  Material& operator=(const Material& other);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class V>
  using Map = std::unordered_map<std::string, V, Hash, std::equal_to<>>;
  Map<float> floats_;  // floats and integers
  Map<Color> colors_;
  Map<Vector4> vectors_;
  Map<std::string> textures_;
  MaterialSlots slots_;
  std::string slotTextures_[MaterialSlots::TextureCount];
  uint64_t textureStamp_ = nextStamp();
  static uint64_t nextStamp();
};

}  // namespace drovan
