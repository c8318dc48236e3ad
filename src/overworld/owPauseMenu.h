#pragma once
// owPauseMenu: the overworld's pause menu. It stops the overworld (the hub counts it as a pause)
// and offers three pages: the main page with LABORS, EQUIPMENT and QUIT, the labors, and the
// equipment page on which the player picks the gun and horse he uses from those he owns. QUIT
// asks first, saves and returns to the title. The hub runs its step every frame it is shown.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace drovan {

class CanvasGroup;
class GlobalSave;
class Image;
class RectTransform;
class Text;
class overworld;
class storeMaster;

struct UIrefPause {
  Ref<RectTransform> unpauseBtn;
  Ref<Text> locationName;
  /// Equipment slots; each slot's second image is its icon.
  std::vector<Ref<RectTransform>> gunChoices;
  std::vector<Ref<RectTransform>> horseChoices;
  std::string blankIconSprite = "icon:cancel";
  /// The labels under the chosen slots.
  Ref<RectTransform> chosenGunT;
  Ref<RectTransform> chosenHorseT;
  /// The main page's entries ("LABORS", "EQUIPMENT", "QUIT").
  std::vector<Ref<RectTransform>> mainMenu;
  Ref<RectTransform> pp_menu;
  Ref<RectTransform> pp_labors;
  Ref<RectTransform> pp_equipment;
  /// The notoriety stars (filled up to the stars held).
  std::vector<Ref<Image>> notorietyStars;
  /// The weather's icon and the clock: the overworld's weather drives them once it exists.
  Ref<Image> weatherLabel;
  Ref<Text> TimeOfDayText;
};

class owPauseMenu : public Component {
 public:
  /// Page positions on x.
  static constexpr float kMenuX = -26.0f;
  static constexpr float kLaborsX = -20.0f;
  static constexpr float kEquipmentX = -27.0f;
  static constexpr float kAwayX = 900.0f;

  Ref<overworld> ow;
  Ref<storeMaster> store;
  Ref<GlobalSave> gs;
  UIrefPause UIP;
  /// 0 or 1 the main page, 2 the labors, 3 the equipment.
  int pauseSubMenu = 0;
  /// The quit question's text.
  std::string quitLines = "Your progress is saved. Ride back another day?";

  void awake() override;
  void start() override;
  void update() override;

  /// One frame of the shown menu (the hub calls it while the menu is up).
  void step();
  /// Fills the equipment slots with the icons of the owned guns and horses.
  void LoadItemsForPause();
  /// Acts on a main-page entry.
  void chooseNewSubmenu(RectTransform& chosen);

 private:
  void opened();
  /// Hands the icon and the clock to the overworld's weather (it is made after the menu).
  void bindWeather();
  void close();
  void stepSlots(std::vector<Ref<RectTransform>>& slots, bool guns, float ease);
  void placeChosenLabel(const Ref<RectTransform>& label, const Ref<RectTransform>& slot,
                        const std::string& id);
  Sequence submenu(Ref<RectTransform> chosen);
  Sequence quitGame();
  GlobalSave* state() const;
  bool open_ = false;
  int shownFrames_ = 0;
};

}  // namespace drovan
