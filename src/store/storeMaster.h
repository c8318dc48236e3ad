#pragma once
// storeMaster: the overworld's shop screen. A shop opens it with a kind (buy guns, buy horses
// of one class, sell guns, sell horses, sell hunting stock); the player scrolls the list, picks
// a row, reads its detail panel (gun bars, or a preview of the horse beside the one he rides),
// and buys or sells. It works directly on the game state: the loot, the owned lists with the
// equipped positions, and the stock counters; the next save point writes them.
//
// The screen has three layers, each shown while a bool of the screen's animator is set:
// "store" (the list), "detail" (the selected row) and "dialog" (a message with one OK).
// The overworld tells it when rows may be picked (`storeCool`), takes the player back to the
// shop's prompt when he leaves, and speaks the shopkeeper's lines; those are the hooks below.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/TouchRules.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/media/AudioClip.h"
#include "state/ProgressRange.h"
#include "state/SaveRecords.h"
#include "store/HorseBreed.h"

namespace drovan {

class Animator;
class AudioSource;
class Camera;
class CanvasGroup;
class GameObject;
class GlobalSave;
class Image;
class RectTransform;
class Text;
class storeBtn;
class storeItem;

class storeMaster : public Component {
 public:
  /// A gun's figures in the store, by its shown name.
  struct GunStat {
    const char* displayName;
    float power;
    float accuracy;
    float range;
  };
  /// The store's figures of the gun shown as `displayName`, or null.
  static const GunStat* gunStatOf(std::string_view displayName);
  enum class storeType : std::int32_t {
    buyGuns = 0,
    buyHorseCheap = 1,
    buyHorseFair = 2,
    buyHorseFarm = 3,
    buyHorseRare = 4,
    sellGuns = 5,
    sellHorse = 6,
    sellStock = 7,
  };

  /// One catalogue entry: every gun, horse and stock kind a row can show.
  struct storedItems {
    std::string itemName;
    std::string displayName;
    std::int32_t price = 0;
    /// Exactly "..." for horses: that switches the detail panel to the horse preview.
    std::string itemDesc;
    /// Row icon sprite ("icon:NAME").
    std::string itemIMG;
  };

  struct UIref {
    /// The board's title: the shop's name.
    Ref<Text> storeTitle;
    Ref<Text> lootDisplay;
    Ref<Text> dialogHeader;
    Ref<Text> dialogDesc;
    Ref<AudioSource> aSource;
    /// 0 select and confirm, 1 refusal, 2 purchase, 3 cancel, 4 sale, 16 amount arrow.
    std::vector<AudioClipPtr> clips;
  };

  /// Sound slots of `clips`.
  enum Sound : int { kSelect = 0, kRefuse = 1, kPurchase = 2, kCancel = 3, kSale = 4, kArrow = 16 };
  /// The most a player may own at once.
  static constexpr int kMaxHorses = 2;
  static constexpr int kMaxGuns = 3;
  static constexpr std::int32_t kMaxLoot = drovan::kMaxLoot;

  // --- configured ---
  std::vector<storedItems> _storedItems;
  /// The guns that gun shops sell, in list order.
  std::vector<std::string> possibleGuns;
  /// The horse catalogue.
  std::vector<HorseBreed::horseStats> breedList;
  /// The list container; rows are made under it from the engine template `rowTemplate`.
  Ref<RectTransform> scroller;
  std::string rowTemplate = "storeRow";
  Ref<RectTransform> scrollHandle;
  Ref<CanvasGroup> scrollHandleCG;
  Ref<GameObject> amountSell;
  Ref<RectTransform> amountArrow_R;
  Ref<RectTransform> amountArrow_L;
  Ref<Text> amountDisplay;
  /// The detail panel.
  Ref<GameObject> _detailBG;
  Ref<storeBtn> custom1;
  Ref<storeBtn> custom2;
  Ref<Text> detailDisplayName;
  Ref<Text> detailDisplayDesc;
  Ref<GameObject> gunStats;
  Ref<Image> gunPower;
  Ref<Image> gunAcc;
  Ref<Image> gunRange;
  Ref<Image> detailBrushBG;
  /// The horse preview.
  Ref<GameObject> BuyHorseDisplay;
  Ref<HorseBreed> horseRen;
  Ref<Camera> horseCam;
  Ref<GameObject> moveHolder;
  Ref<GameObject> horsTats;
  Ref<Text> speedStatHORSEY;
  Ref<Text> jumpStatHORSEY;
  UIref _uiref;
  /// The screen's animator with the bools "store", "detail" and "dialog".
  Ref<Animator> storeAnim;
  /// The three layers, shown while their bool is set.
  Ref<GameObject> storePanel;
  Ref<GameObject> dialogPanel;
  Ref<GlobalSave> gs;

  // --- hooks to the overworld (unset: no cool-down, nothing happens) ---
  /// The overworld's store cool-down: rows cannot be picked while it is above 0.
  std::function<float()> storeCoolNow;
  /// Starts the shop's prompt again once the player leaves.
  std::function<void()> backToShopPrompt;
  /// Plays the next shopkeeper line of `first`..`last` with its subtitle.
  std::function<void(int first, int last)> shopkeeperLine;
  /// The list came up or went down (the overworld counts an open store as a pause).
  std::function<void(bool shown)> storeShown;
  /// The owned lists or the equipped positions changed (the rider re-dresses his horse).
  std::function<void()> equipmentChanged;
  /// The pause menu's blank icon.
  std::string blankIcon = "icon:square";

  // --- state ---
  storeType _storeType = storeType::buyGuns;
  Vector2 scrollPosition;
  float scrollEndPos = 0.0f;
  float cooldown = 0.0f;
  Vector2 lastMouse;
  /// The leaving swipe's tracking (its origin, end and moving time).
  SwipeState swipe;
  int sellingThisMuch = 1;
  int maxToSell = 1;
  float gun_power = 0.0f;
  float gun_acc = 0.0f;
  float gun_range = 0.0f;
  bool inStore = false;
  bool inNegotiations = false;
  bool inDialog = false;
  /// The text of the last store button pressed, until consumed.
  std::string buttonClicked;
  bool saleReady = false;
  int itemsPurchased = 0;

  void awake() override;
  void update() override;

  // --- interfaces ---
  /// Opens or rebuilds the store of kind `st`.
  void startNewStore(storeType st);
  /// The display name of an id; "N/A" without a catalogue entry.
  std::string GetDisplayName(std::string_view id) const;
  /// The row icon of an id; the blank icon without a catalogue entry.
  std::string GetDisplaySprite(std::string_view id) const;
  /// Half the catalogue price (integer division); 0 without an entry.
  int getSalePrice(std::string_view id) const;
  /// Where `value` lies between `min` and `max`, clamped to 0..1.
  static float normalizedToRange(float value, float min, float max);
  /// The shop's name over the list of a store kind ("GUNSMITH", "STABLE", "MARKET").
  static std::string titleOf(storeType st, Lang language);
  /// The close button's text; a press leaves the store as the right button does.
  static constexpr std::string_view kCloseButton = "CLOSE";
  /// The rows of the open list, top first.
  std::vector<storeItem*> rows() const;
  /// The analytics event of a purchase.
  static constexpr std::string_view kPurchaseEvent = "BoughtFromInGameStore";

  /// The horse comparison labels ("Jump +25%", "Speed (Similar)") and their colours.
  struct Comparison {
    std::string text;
    bool positive = false;
    bool similar = false;
  };
  static Comparison compareStat(std::string_view label, float candidate, float ridden);

 private:
  const storedItems* entry(std::string_view id) const;
  void addRow(int number, const std::string& id, bool sale, int amount, bool amountBased);
  void clearRows();
  void showDialog(const std::string& header, const std::string& text);
  void setFlag(std::string_view name, bool on);
  void readFlags();
  void playSound(int slot);
  bool horseStore() const;
  void stepAmountSelector();
  void stepScrollBar();
  void stepDialogOk();
  void stepLeaving(float realDelta);
  void stepBrowsing();
  void stepHorsePreview(float realDelta);
  void leave();
  void select(storeItem& row);
  Sequence nowClick(Ref<storeItem> row);
  void buyItem(storeItem& row);
  void sellItem(storeItem& row);
  void gunStatLoader(const std::string& displayName);
  GlobalSave* state() const;

  // A selection waiting for a detail button; a leave ends it without acting.
  Ref<storeItem> pending_;
  std::vector<Ref<storeItem>> rows_;
  // The panel flags when the screen has no animator.
  bool flagStore_ = false;
  bool flagDetail_ = false;
  bool flagDialog_ = false;
};

}  // namespace drovan
