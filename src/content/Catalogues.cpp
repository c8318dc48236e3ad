/*
 * Builds the horse and gun tables once, on first use, and hands out references to them. Horses are
 * written straight into their list. Guns start as rows that pair the gun's data with its shown
 * name; gunCatalogue copies out the data part, while gunDisplayName searches the rows, so both
 * answers come from the same entries. Nothing here changes a table after it is built.
 */
#include "content/Catalogues.h"

namespace drovan {

namespace {

using HC = HorseBreed::horseClass;

// Speed comes before jump, and both are plain floats, so swapping them would still compile. The
// Mule row, for example, gives speed 0.85 and jump 1.4. Fields not set here keep the defaults of
// the stats type.
HorseBreed::horseStats breed(std::string name, Color coat, float speed, float jump, HC cls) {
  HorseBreed::horseStats s;
  s._Name = std::move(name);
  s.coat = coat;
  s._generalSpeed = speed;
  s.jumpRange = jump;
  s._Class = cls;
  return s;
}

// Holds the shown name beside the gun data. It is a view that owns no text, so rows must be given
// string literals or other text that outlives the table.
struct GunRow {
  GunSpecifics::GunAvailability gun;
  std::string_view displayName;
};

// The first four arguments are all text: id, shown name, mesh, sound. A swapped pair would compile
// and only show up in play. The material is the same for each gun and so is not an argument.
GunRow gun(std::string id, std::string_view shown, std::string mesh, std::string sound,
           Vector3 barrel, float precision) {
  GunSpecifics::GunAvailability g;
  g.gunName = std::move(id);
  g.gunSwapped = std::move(mesh);
  g.gunMat = "gunmetal";
  g.gunSound = std::move(sound);
  g.barrelOffset = barrel;
  g.precision = precision;
  return {g, shown};
}

const std::vector<GunRow>& gunRows() {
  // Precision is how fast the aim marker sways: the accurate guns sway slowly.
  static const std::vector<GunRow> rows{
      gun("rumlow", "Rumlow", "box", "shot_pistol", {0, 0.05f, 0.28f}, 1.2f),
      gun("oldReliable", "Old Reliable", "box", "shot_pistol", {0, 0.05f, 0.30f}, 0.8f),
      gun("rumlowSnow", "Rumlow Snow", "box", "shot_pistol", {0, 0.05f, 0.28f}, 1.0f),
      gun("goldilocks", "Goldilocks", "box", "shot_pistol", {0, 0.05f, 0.32f}, 0.9f),
      gun("mcgrudersRifle", "McGruders Rifle", "cylinder", "shot_rifle", {0, 0.04f, 0.9f}, 1.5f),
      gun("snowEagle", "Snow Eagle", "cylinder", "shot_rifle", {0, 0.04f, 1.0f}, 1.1f),
      gun("holySmokes", "Holy Smokes", "box", "shot_pistol", {0, 0.05f, 0.35f}, 1.6f),
      gun("coltonsShotgun", "Coltons Shotgun", "cylinder", "shot_shotgun", {0, 0.05f, 0.8f}, 1.0f),
      gun("sawedOff", "Sawed Off", "cylinder", "shot_shotgun", {0, 0.05f, 0.45f}, 2.0f),
      gun("teresa", "Teresa", "cylinder", "shot_shotgun", {0, 0.05f, 0.7f}, 1.1f),
  };
  return rows;
}

}  // namespace

// A breed's index is its place in this list. A row inserted in the middle shifts the ones after
// it, including the lawmen's range at 21..26, so the range notes and any code that relies on them
// must change along with it.
const std::vector<HorseBreed::horseStats>& horseCatalogue() {
  static const std::vector<HorseBreed::horseStats> list{
      // 0..5: cheap steeds.
      breed("RedDun", {0.62f, 0.36f, 0.22f, 1}, 1.0f, 1.0f, HC::cheap),
      breed("BayMare", {0.45f, 0.26f, 0.15f, 1}, 1.02f, 0.95f, HC::cheap),
      breed("Sorrel", {0.66f, 0.32f, 0.16f, 1}, 0.98f, 1.05f, HC::cheap),
      breed("MuddyPony", {0.42f, 0.35f, 0.28f, 1}, 0.92f, 1.1f, HC::cheap),
      breed("Grulla", {0.46f, 0.44f, 0.42f, 1}, 1.04f, 0.9f, HC::cheap),
      breed("OldNag", {0.55f, 0.5f, 0.44f, 1}, 0.9f, 0.85f, HC::cheap),
      // 6..11: fair steeds.
      breed("Buckskin", {0.8f, 0.66f, 0.42f, 1}, 1.1f, 1.05f, HC::fair),
      breed("Chestnut", {0.5f, 0.24f, 0.12f, 1}, 1.12f, 1.0f, HC::fair),
      breed("DappleGrey", {0.7f, 0.7f, 0.72f, 1}, 1.08f, 1.1f, HC::fair),
      breed("Pinto", {0.85f, 0.8f, 0.74f, 1}, 1.1f, 1.15f, HC::fair),
      breed("RedRoan", {0.6f, 0.4f, 0.36f, 1}, 1.14f, 1.0f, HC::fair),
      breed("BlueRoan", {0.42f, 0.44f, 0.5f, 1}, 1.15f, 0.95f, HC::fair),
      // 12..16: rare steeds.
      breed("Palomino", {0.88f, 0.72f, 0.4f, 1}, 1.25f, 1.1f, HC::rare),
      breed("Appaloosa", {0.86f, 0.84f, 0.8f, 1}, 1.22f, 1.25f, HC::rare),
      breed("BlackStallion", {0.1f, 0.09f, 0.09f, 1}, 1.32f, 1.15f, HC::rare),
      breed("WhiteArabian", {0.95f, 0.94f, 0.9f, 1}, 1.35f, 1.2f, HC::rare),
      breed("GoldenAkhal", {0.86f, 0.66f, 0.3f, 1}, 1.4f, 1.1f, HC::rare),
      // 17..20: farm-raised steeds: slow, strong jumpers.
      breed("Percheron", {0.3f, 0.3f, 0.32f, 1}, 0.9f, 1.3f, HC::farmraised),
      breed("Shire", {0.35f, 0.22f, 0.14f, 1}, 0.88f, 1.35f, HC::farmraised),
      breed("Clydesdale", {0.48f, 0.28f, 0.16f, 1}, 0.92f, 1.3f, HC::farmraised),
      breed("Mule", {0.4f, 0.33f, 0.26f, 1}, 0.85f, 1.4f, HC::farmraised),
      // 21..26: the lawmen's horses, sold nowhere.
      breed("LawBay", {0.4f, 0.22f, 0.12f, 1}, 1.05f, 1.0f, HC::evil),
      breed("LawBlack", {0.12f, 0.1f, 0.1f, 1}, 1.1f, 1.0f, HC::evil),
      breed("LawGrey", {0.55f, 0.55f, 0.57f, 1}, 1.08f, 1.0f, HC::evil),
      breed("LawChestnut", {0.52f, 0.26f, 0.12f, 1}, 1.06f, 1.0f, HC::evil),
      breed("LawDun", {0.7f, 0.56f, 0.38f, 1}, 1.04f, 1.0f, HC::evil),
      breed("LawPinto", {0.82f, 0.78f, 0.72f, 1}, 1.1f, 1.0f, HC::evil),
  };
  return list;
}

// The rows are copied in order, so index 0 here is the first row, "rumlow". The copy is made on
// the first call only, and the returned reference stays valid until the program shuts down.
const std::vector<GunSpecifics::GunAvailability>& gunCatalogue() {
  static const std::vector<GunSpecifics::GunAvailability> list = [] {
    std::vector<GunSpecifics::GunAvailability> out;
    for (const auto& r : gunRows())
      out.push_back(r.gun);
    return out;
  }();
  return list;
}

// Compares ids exactly, case included: "snowEagle" gives "Snow Eagle", but "SnowEagle" gives
// "N/A". The result points at literal text, so it stays valid after the argument is gone.
std::string_view gunDisplayName(std::string_view gunName) {
  for (const auto& r : gunRows())
    if (r.gun.gunName == gunName) return r.displayName;
  return "N/A";
}

}  // namespace drovan
