/*
 * Holds the table of outfits and turns its rows into actions that dress a figure. A row's position
 * is the outfit's index, used alike by the saved choice, the mesh lookup and both lists built
 * here. screenFits and dressAsKeld walk the table in order and take one action per row from
 * dressing; the figure itself changes only when such an action runs. wornOutfit and outfitMesh
 * read the table directly, for callers that need just the row or the mesh name.
 */
#include "content/KeldOutfits.h"

#include <algorithm>

#include "content/SceneKit.h"
#include "platform/core/GameObject.h"
#include "platform/media/MeshRenderer.h"
#include "state/GlobalSave.h"
#include "state/OutfitNames.h"

namespace drovan {

// Row order is part of the save format, since outfit_current is an index into it: moving a row
// would change what an existing save wears. The table is built once and handed out by reference.
const std::vector<KeldOutfit>& keldOutfits() {
  static const std::vector<KeldOutfit> all = [] {
    std::vector<KeldOutfit> o = {
        {"drifter",
         {"DRIFTER'S SHIRT", "CAMISA DE VAGABUNDO"},
         {"None", "Ninguno"},
         {"The faded shirt and hat Keld rode out of Ines in. His own, and free.",
          "La camisa gastada y el sombrero con los que Keld salió de Ines. Suyos, y gratis."},
         0,
         "",
         palette::rust},
        {"duster",
         {"LONG DUSTER", "GUARDAPOLVO LARGO"},
         {"Smashes obstacles on contact", "Rompe los obstáculos al chocar"},
         {"Oilcloth down to the spurs and a high-crowned hat. In a chase Keld rides straight "
          "through crates, fences and logs instead of tripping over them.",
          "Hule hasta las espuelas y sombrero de copa alta. En una persecución Keld atraviesa "
          "cajas, cercas y troncos en vez de tropezar con ellos."},
         4,
         "-duster",
         {0.62f, 0.52f, 0.38f, 1.0f}},
        {"poncho",
         {"PONCHO", "PONCHO"},
         {"Rides past obstacles untouched", "Pasa junto a los obstáculos sin tocarlos"},
         {"A striped wool poncho under a wide straw sombrero. In a chase obstacles no longer "
          "trip the horse: Keld rides on as if they were not there.",
          "Un poncho de lana a rayas bajo un ancho sombrero de paja. En una persecución los "
          "obstáculos ya no hacen tropezar al caballo."},
         6,
         "-poncho",
         {0.93f, 0.86f, 0.66f, 1.0f}},
        {"waistcoat",
         {"GAMBLER'S WAISTCOAT", "CHALECO DE TAHÚR"},
         {"Double loot from wipeouts and loot", "Doble botín de derribos y bolsas"},
         {"A red silk waistcoat, a watch chain and a flat black hat. Lawmen wiped out in a chase "
          "pay twice the dollars, and loot bags and cards hold more.",
          "Chaleco de seda roja, cadena de reloj y sombrero negro plano. Los agentes derribados "
          "en una persecución pagan el doble, y las bolsas y cartas de botín dan más."},
         3,
         "-waistcoat",
         {0.94f, 0.92f, 0.86f, 1.0f}},
        {"snowcoat",
         {"SNOW COAT", "ABRIGO DE NIEVE"},
         {"Smashes obstacles on contact", "Rompe los obstáculos al chocar"},
         {"Buffalo hide with a fur collar and a fur cap, for the passes above Cadena. Heavy "
          "enough to burst through any obstacle in a chase.",
          "Piel de búfalo con cuello y gorro de piel, para los pasos sobre Cadena. Tan pesado "
          "que revienta cualquier obstáculo en una persecución."},
         4,
         "-snowcoat",
         {0.36f, 0.25f, 0.17f, 1.0f}},
    };
    return o;
  }();
  return all;
}

const KeldOutfit& wornOutfit(Engine& engine) {
  const auto& all = keldOutfits();
  const GlobalSave* gs = GlobalSave::GSinstance(engine);
  // Clamping keeps a bad saved index inside the table: with five rows, 7 becomes 4 and -1 becomes
  // 0.
  const int worn = gs ? std::clamp(gs->outfit_current, 0, static_cast<int>(all.size()) - 1) : 0;
  return all[static_cast<std::size_t>(worn)];
}

// Index 1 turns "figure:rider" into "figure:rider-duster". Index 0 and anything outside the table
// return the base name unchanged.
std::string outfitMesh(const std::string& baseMesh, int index) {
  const auto& all = keldOutfits();
  if (index <= 0 || index >= static_cast<int>(all.size())) return baseMesh;
  return baseMesh + all[static_cast<std::size_t>(index)].meshSuffix;
}

namespace {

// The change action of outfit `index` on `figure`: its mesh and its colour.
std::function<void()> dressing(MeshRenderer& figure, int index) {
  // Read now, not when the action runs, so changing from duster to poncho gives "-poncho" on the
  // plain name and not both suffixes. The figure must therefore still have its undressed mesh when
  // the actions are made.
  const std::string base = figure.mesh;
  MaterialPtr look = flatMaterial(
      figure.gameObject().name + "-" + keldOutfits()[static_cast<std::size_t>(index)].key,
      keldOutfits()[static_cast<std::size_t>(index)].color);
  // The action can outlive the figure, so it holds a Ref and tests it before each use, doing
  // nothing once the figure is gone.
  Ref<MeshRenderer> target(&figure);
  return [target, base, look, index] {
    if (!target) return;
    target->mesh = outfitMesh(base, index);
    target->setSharedMaterial(look);
  };
}

}  // namespace

std::vector<outfitChanging::fitSelection> screenFits(MeshRenderer& model) {
  std::vector<outfitChanging::fitSelection> fits;
  const auto& all = keldOutfits();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const KeldOutfit& o = all[i];
    fits.push_back(
        {o.name, o.bonus, o.description, o.bonusId, {dressing(model, static_cast<int>(i))}});
  }
  return fits;
}

// Call it while the figure still has its plain mesh, because each action's mesh name is built from
// the one found here. The entries follow table order, so a position in availableFits is an outfit
// index.
skinEnhance& dressAsKeld(MeshRenderer& figure) {
  skinEnhance& skin = figure.gameObject().addComponent<skinEnhance>();
  const auto& all = keldOutfits();
  for (std::size_t i = 0; i < all.size(); ++i)
    skin.availableFits.push_back(
        {all[i].name.english, all[i].bonusId, {dressing(figure, static_cast<int>(i))}});
  return skin;
}

// The 5 is the table's row count written by hand, as a vector built at run time has no size to
// check at compile time. Adding an outfit means changing the row list, the stored names and this
// number together.
static_assert(kOutfitCount == 5, "every stored outfit name has an outfit below, and back");

}  // namespace drovan
