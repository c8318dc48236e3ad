#pragma once
// HorseBreed: the horse catalogue on every horse model. It holds the full list of breeds and
// dresses its own horse as the breed chosen by `horseID`: the coat, a replacement body, and
// the breed's speed handed to the rider above it (the overworld rider takes it x 1.4).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace drovan {

class MeshRenderer;

class HorseBreed : public Component {
 public:
  /// The shop class of a breed; `evil` is sold nowhere.
  enum class horseClass : std::int32_t { cheap = 0, fair = 1, rare = 2, evil = 3, farmraised = 4 };

  struct horseStats {
    /// The horse id, as stored in HorsesOwned and as the store catalogue's itemName.
    std::string _Name;
    /// The coat: a texture id, or the colour the coat is tinted with when there is none.
    std::string newHorseTex;
    Color coat = Color::white();
    /// A body that replaces the model's own ("" keeps it).
    std::string newHorseMesh;
    /// Jump strength factor.
    float jumpRange = 1.0f;
    /// Speed factor.
    float _generalSpeed = 1.0f;
    horseClass _Class = horseClass::cheap;
  };

  /// Indices 21 to 26 are the lawmen's breeds.
  static constexpr int kLawFirst = 21;
  static constexpr int kLawLast = 26;

  /// The same full list on every model.
  std::vector<horseStats> HorseBreeds;
  /// Index of the breed to show.
  int horseID = 0;
  /// The index last applied; -1 at creation.
  int lastHorse = -1;
  /// Never replace the model's mesh.
  bool KEEPMESH = false;
  /// Only serves as a list; dresses nothing.
  bool standalone = false;
  /// The horse's body (found on this object or below at creation when unset).
  Ref<MeshRenderer> body;

  void awake() override;
  void update() override;

  /// Index of the breed named `name`, or -1.
  int indexOf(std::string_view name) const;
  /// Selects the breed named `name`; keeps horseID when none matches (and says so).
  bool selectByName(std::string_view name);
  /// The breed at `horseID`, or the first breed when it is out of range; nullptr when empty.
  const horseStats* current() const;
  /// Dresses the horse now when horseID changed (what update does).
  void dress();
};

}  // namespace drovan
