// The hub's action menu: selecting a character or place, the prompts each kind offers, and the
// departures to hunts and stealth missions.
#include "flow/SceneHandOver.h"
#include "flow/SceneMap.h"
#include "overworld/OverworldNames.h"
#include "overworld/overworld.h"
#include "overworld/overworldControl.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/media/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/GlobalSave.h"

namespace drovan {

namespace {

using Style = overworldNPC::npcStyle;

// A row gives StablePrompt what it shows for one style: both texts and the single trade on offer,
// buy or sell. The second button is "nothing" for every shop, so it has no field here.
struct ShopText {
  Style style;
  const char* header;
  const char* desc;
  actions choice;
};

// clickedNPC sends each style it has no case for to StablePrompt, which looks it up here. A new
// shop style therefore needs a row, or its prompt ends with a warning.
constexpr ShopText kShops[] = {
    {Style::horseStableCheap, "HORSE STABLE", "Purchase cheap steeds here.", actions::buy},
    {Style::horseStableFair, "HORSE STABLE", "Purchase fair steeds here.", actions::buy},
    {Style::horseStableRare, "HORSE STABLE", "Purchase rare steeds here.", actions::buy},
    {Style::horseStableFarm, "HORSE STABLE", "Purchase farm steeds here.", actions::buy},
    {Style::gunShop, "GUN SHOP", "Purchase the finest new firearms.", actions::buy},
    {Style::gunSales, "GUN TRADING", "Trade your firearms in for cash.", actions::sell},
    {Style::horseSales, "HORSE TRADING", "Trade your steed in for cash.", actions::sell},
    {Style::market, "LOCAL MARKET", "You can sell stock you earn hunting here.", actions::sell},
};

// The result points into the static table, so StablePrompt can keep it across its wait. Null means
// the style is not a shop.
const ShopText* shopText(Style s) {
  for (const auto& t : kShops)
    if (t.style == s) return &t;
  return nullptr;
}

// Fills one button of the menu. The action's enum value is the index into `labels`, so the label
// list has to follow the order of `actions`. The action is stored before the rect is checked, so a
// button without a rect still carries it.
void setSlot(ActionButton& b, actions a, const std::vector<actionChoices>& labels, Log& log) {
  RectTransform* rt = b.rect.get();
  b.actionID = a;
  if (!rt) return;
  // `actions::x` stands for an unused slot: the button is hidden, and its old icon and text don't
  // matter.
  if (a == actions::x) {
    rt->gameObject().setActive(false);
    return;
  }
  rt->gameObject().setActive(true);
  const auto i = static_cast<size_t>(a);
  if (i >= labels.size()) {
    log.warning("overworld: no label for action " + std::to_string(i));
    return;
  }
  if (Image* icon = b.icon.get()) icon->sprite = labels[i].DisplaySprite;
  if (Text* label = b.label.get()) label->text = labels[i].DisplayName;
}

}  // namespace

// --- selection ---

void overworld::clickedNPC(overworldNPC& npc) {
  // A click is dropped while the game is paused or in a cutscene, when the character is out of
  // range, run over or being bribed, or while the rider hides. Past this point every path opens
  // something, plays the refusal sound or does nothing for a lawman.
  overworldControl* r = rider.get();
  if (TimesToPause() || npc.inRange <= 0.0f || cutsceneRunning || npc.inState(owanim::RUN_OVER) ||
      npc.inTaggedState(owanim::tagBribing) || (r && r->animTag(owanim::tagHiding)))
    return;
  actionCooler = 4.0f;
  Ref<overworldNPC> ref = npc;
  // These four styles are handled before the pursuit test, so signs, hiding places, banks and
  // totems still answer while the rider is being chased.
  switch (npc.NPCstyle) {
    case Style::wantedSign:
      if (onDestroySign) onDestroySign(npc);
      return;
    case Style::Hidezone:
      startSequence(HideInSpot(ref));
      return;
    case Style::MoneyBank:
      if (onMoneyStorage) onMoneyStorage(npc);
      return;
    case Style::totem:
      // A totem has no wealth to rob, so the lower end of its range holds the cutscene's number:
      // an x of 3.0 plays cutscene 3.
      if (onStoryCutscene) onStoryCutscene(static_cast<int>(npc.wealthRange.x));
      return;
    default:
      break;
  }
  // During a pursuit the remaining styles are refused with a sound, and no prompt opens.
  if (pursuitCount > 0.1f) {
    SoundFromSM(1);
    return;
  }
  switch (npc.NPCstyle) {
    case Style::citizen:
      startSequence(RobCitizenPrompt(ref));
      break;
    case Style::wealth:
      startSequence(RobWealthPrompt(ref));
      break;
    case Style::huntingZone:
      startSequence(HuntingZone(ref));
      break;
    case Style::sheriff:
      startSequence(SheriffZone(ref));
      break;
    case Style::law:
      break;
    // Every other style is taken to be a shop; StablePrompt turns away those without a row in
    // kShops.
    default:
      startSequence(StablePrompt(npc.NPCstyle));
      break;
  }
}

// Only paints and shows the menu. It leaves `act` alone, so a caller that waits for an answer must
// reset it first, as openPrompt and the bank do.
void overworld::ActionReady(const std::string& header, const std::string& desc, actions choice1,
                            actions choice2, actions choice3) {
  if (Text* h = UIA.header.get()) h->text = header;
  if (Text* d = UIA.desc.get()) d->text = desc;
  setSlot(UIA.choice1, choice1, UIA.actionLabels, log());
  setSlot(UIA.choice2, choice2, UIA.actionLabels, log());
  setSlot(UIA.choice3, choice3, UIA.actionLabels, log());
  if (GameObject* menu = _action.get()) menu->setActive(true);
}

// Also puts `act` back to x. A sequence that needs the answer after closing the menu has to copy
// it beforehand, as RobCitizenPrompt does.
void overworld::hideMenu() {
  if (GameObject* menu = _action.get()) menu->setActive(false);
  act = actions::x;
}

// The reset of `act` must come before the caller's wait. The prompts wait for `act` to differ from
// x, so an answer left from an earlier menu would end the new one at once.
void overworld::openPrompt(const std::string& header, const std::string& desc, actions a, actions b,
                           actions c) {
  SoundFromSM(0);
  act = actions::x;
  ActionReady(header, desc, a, b, c);
}

// Opens the box with just the OK button. Clearing `buttonClicked` keeps an "OK" from an earlier
// box from answering this one, which matters to the bank because it waits on that text.
void overworld::dialogueSet(const std::string& Header, const std::string& warning) {
  if (Text* h = UID.header.get()) h->text = Header;
  if (Text* d = UID.desc.get()) d->text = warning;
  if (UID.btnOK) UID.btnOK->gameObject().setActive(true);
  if (UID.btnY) UID.btnY->gameObject().setActive(false);
  if (UID.btnN) UID.btnN->gameObject().setActive(false);
  buttonClicked.clear();
  if (GameObject* box = db.get()) box->setActive(true);
}

// The unnamed bool carries no value; it only selects the yes/no form. The one-button form runs
// first for the texts and the clearing, then the buttons are swapped.
void overworld::dialogueSet(const std::string& Header, const std::string& warning, bool) {
  dialogueSet(Header, warning);
  if (UID.btnOK) UID.btnOK->gameObject().setActive(false);
  if (UID.btnY) UID.btnY->gameObject().setActive(true);
  if (UID.btnN) UID.btnN->gameObject().setActive(true);
}

// --- prompts ---

Sequence overworld::RobCitizenPrompt(Ref<overworldNPC> npc) {
  // The character is held by a Ref and tested again after each wait that leads to its use, since
  // it may be gone by the time the player answers.
  if (!npc) co_return;
  watchThisCitizen = npc;
  actions a = actions::rob, b = actions::bribe, c = actions::nothing;
  // A fresh citizen gets rob, bribe and nothing; a robbed one gets bribe and nothing; one with
  // `bribed` above zero gets only nothing. The x entries hide the spare buttons.
  if (npc->robbed) {
    a = actions::bribe;
    b = actions::nothing;
    c = actions::x;
  } else if (npc->bribed > 0.0f) {
    a = actions::nothing;
    b = actions::x;
    c = actions::x;
  }
  openPrompt(npc->ActionHeader, npc->ActionDesc, a, b, c);
  co_await waitUntil([this] { return act != actions::x; });
  // Copied because hideMenu resets `act` in the middle of the bribe branch.
  const actions chosen = act;
  overworldControl* r = rider.get();
  if (chosen == actions::rob && npc) {
    universalRobbingProperties(*npc, 1);
    FRESHRobbery = 3.0f;
    npc->playState(owanim::STUN);
    if (r) npc->faceTowards(r->transform().position());
    SoundFromVocal(3, 4);
  } else if (chosen == actions::bribe && npc) {
    // Stays true for the five real seconds of the bribe, 0.5 and then 4.5, and keeps the minimap's
    // riding marker hidden meanwhile. It is cleared even if the citizen has vanished.
    midBribe = true;
    if (r) {
      r->QuickLookAt(npc->transform().position());
      npc->faceTowards(r->transform().position());
    }
    if (Animator* na = npc->anim.get())
      na->setFloat("vary", static_cast<float>(random().range(1, 2)));
    SoundFromSM(0);
    hideMenu();
    if (r && r->anim) r->anim->play(owanim::BRIBE, 0, 0.0f);
    npc->playState(owanim::THINKING);
    co_await waitRealSeconds(0.5f);
    SoundFromVocal(0, 2);
    co_await waitRealSeconds(4.5f);
    if (npc) testBribe(*npc);
    midBribe = false;
    co_await waitRealSeconds(1.0f);
  } else if (chosen == actions::nothing) {
    SoundFromSM(1);
  }
  watchThisCitizen = nullptr;
  hideMenu();
}

// Settles a bribe with a roll against `bribeProbability`: at 6, a roll of 6 is accepted and a 7 is
// refused. With less than 5 loot the bribe fails whatever the roll, because the deal costs 5.
// Without a game state the loot counts as 0, so it fails too.
void overworld::testBribe(overworldNPC& citizen) {
  GlobalSave* g = gs();
  const int r = random().range(0, 9);
  const int loot = g ? g->_loot : 0;
  if (r > citizen.bribeProbability || loot < 5) {
    if (Animator* b = _pauseBanner.get()) b->play(owanim::NO_DEAL, 0, 0.0f);
    log().info("No deal, they're snitching!");
    overworldNPC* nearest = nullptr;
    float best = 0.0f;
    // Finds the lawman of the citizen's home town closest to the citizen. Without a town or a
    // living reference the result stays null, and that is what the citizen is given.
    if (CityWaypoints* town = city(static_cast<int>(citizen.Hometown)))
      for (auto& lawRef : town->cityLawmen)
        if (overworldNPC* law = lawRef.get()) {
          const float d =
              Vector3::distance(law->transform().position(), citizen.transform().position());
          if (!nearest || d < best) {
            nearest = law;
            best = d;
          }
        }
    citizen.LawmanToSnitchTo = nearest;
    citizen.playState(owanim::RUN);
    citizen.snitching = true;
  } else {
    if (Animator* b = _pauseBanner.get()) b->play(owanim::DEAL, 0, 0.0f);
    log().info("Deal, they're bribed");
    if (g) g->addLoot(-5);
    citizen.snitching = false;
    citizen.playState(owanim::DEAL);
    SoundFromSM(4);
    if (g && g->notoriety > 0) loseNotoriety(1);
  }
  // Set after a refusal as well as a deal, so it marks the attempt. While it is above zero, an
  // unrobbed citizen's prompt offers nothing more.
  citizen.bribed = 10.0f;
}

Sequence overworld::RobWealthPrompt(Ref<overworldNPC> npc) {
  if (!npc) co_return;
  // A second robbery is not on offer: the robbed prompt has one button, and the rob branch below
  // can't be reached from it.
  if (npc->robbed)
    openPrompt(npc->ActionHeader, "Coming back for seconds?", actions::nothing, actions::x,
               actions::x);
  else
    openPrompt(npc->ActionHeader, npc->ActionDesc, actions::rob, actions::nothing, actions::x);
  co_await waitUntil([this] { return act != actions::x; });
  if (act == actions::rob && npc) {
    universalRobbingProperties(*npc, 2);
    FRESHRobbery = 8.0f;
  } else if (act == actions::nothing) {
    SoundFromSM(1);
  }
  hideMenu();
}

// The part shared by both robberies: loot, notoriety, a wanted sign, and the rider's sound,
// animation and cash effect. `robbed` is set here, and it changes the prompt at the next click.
void overworld::universalRobbingProperties(overworldNPC& uniNPC, int notorietyBoost) {
  GlobalSave* g = gs();
  const float lo = uniNPC.wealthRange.x * 1.6f;
  const float hi = uniNPC.wealthRange.y * 1.6f;
  // Both ends are scaled by 1.6, so a range of 10 to 20 pays 16 to 32, cut to a whole number.
  // Sorting the ends lets a range entered backwards work.
  if (g) g->addLoot(static_cast<long long>(random().range(std::min(lo, hi), std::max(lo, hi))));
  gainNotoriety(notorietyBoost);
  createdWantedSignRandom(1, false);
  SoundFromSM(4);
  uniNPC.robbed = true;
  if (overworldControl* r = rider.get()) {
    if (r->anim) r->anim->play(owanim::ROB, 0, 0.0f);
    r->QuickLookAt(uniNPC.transform().position());
    if (ParticleEffect* cash = r->rt.cashParticles.get()) cash->play();
  }
  uniNPC.safetyNet = random().range(2.0f, 4.0f);
}

Sequence overworld::HideInSpot(Ref<overworldNPC> npc) {
  if (!npc) co_return;
  openPrompt(npc->ActionHeader, npc->ActionDesc, actions::hide, actions::nothing, actions::x);
  co_await waitUntil([this] { return act != actions::x; });
  if (act == actions::hide && npc) {
    hideMenu();
    overworldControl* r = rider.get();
    if (GameObject* dest = npc->HidePosDestination.get(); dest && r) {
      const Transform& t = dest->transform();
      r->transform().setRotation(Quaternion::lookRotation(t.forward()));
      // The rider is set 11 to the right of the destination and 22 behind it, facing its way. For
      // a destination at the origin with forward along z and right along x, that is (11, 0, -22).
      r->transform().setPosition(t.position() + t.right() * 11.0f - t.forward() * 22.0f);
    }
    if (VirtualCamera* cam = npc->hideCam.get()) cam->setEnabled(true);
    if (r && r->anim) {
      // He reins in: the pace he rode up at would carry him straight out of hiding again.
      r->anim->setFloat(owanim::speed, 0.0f);
      r->anim->setFloat(owanim::Turn, 0.0f);
      r->anim->play(owanim::HIDE, 0, 0.0f);
    }
  } else if (act == actions::nothing) {
    SoundFromSM(1);
  }
  hideMenu();
}

Sequence overworld::HuntingZone(Ref<overworldNPC> npc) {
  if (!npc) co_return;
  openPrompt(npc->ActionHeader, npc->ActionDesc, actions::hunt, actions::nothing, actions::x);
  co_await waitUntil([this] { return act != actions::x; });
  if (act == actions::hunt && npc) {
    hideMenu();
    stopWeather();
    // Copied out of the character before the departure, as the rest of this branch needs only the
    // region.
    const hRegions region = npc->hzone;
    if (GlobalSave* g = gs()) {
      // The place and region go into the game state before leaveTo, which ends in the jump to
      // another scene.
      g->loc = "HUNT_" + std::string(regionName(region));
      g->huntRegion = region;
    }
    log().info("okay, going hunting!");
    co_await leaveTo(huntSceneFor(region));
    co_return;
  }
  if (act == actions::nothing) SoundFromSM(1);
  hideMenu();
}

Sequence overworld::SheriffZone(Ref<overworldNPC> npc) {
  if (!npc) co_return;
  openPrompt(npc->ActionHeader, npc->ActionDesc, actions::confront, actions::nothing, actions::x);
  co_await waitUntil([this] { return act != actions::x; });
  if (act == actions::confront && npc) {
    const owCities home = npc->Hometown;
    // Looked up before anything is closed or faded. leaveTo sets `leavingOverworld`, and nothing
    // in these sequences clears it again.
    const std::string mission = stealthSceneFor(cityName(home));
    if (mission.empty()) {
      // A sheriff outside the five mission towns: refuse rather than fade out for good.
      SoundFromSM(1);
      hideMenu();
      log().warning("overworld: no stealth mission for the sheriff of " +
                    std::string(cityName(home)));
      co_return;
    }
    hideMenu();
    stopWeather();
    // The town's name is the key: for Peor the place becomes "PeorOutskirts".
    if (GlobalSave* g = gs()) g->loc = std::string(cityName(home)) + "Outskirts";
    log().info("okay, going to stealth mission!");
    co_await leaveTo(mission);
    co_return;
  }
  if (act == actions::nothing) SoundFromSM(1);
  hideMenu();
}

// Shows the prompt of the shop last opened. StablePrompt records the style only after finding its
// row, so an unknown style doesn't replace it.
void overworld::reopenShop() {
  startSequence(StablePrompt(lastStoreRemembered));
}

Sequence overworld::StablePrompt(overworldNPC::npcStyle storeType) {
  const ShopText* shop = shopText(storeType);
  if (!shop) {
    log().warning("overworld: no shop of style " + std::to_string(static_cast<int>(storeType)));
    co_return;
  }
  lastStoreRemembered = storeType;
  openPrompt(shop->header, shop->desc, shop->choice, actions::nothing, actions::x);
  co_await waitUntil([this] { return act != actions::x; });
  // Buy and sell take the same path; the store learns which trade it is from the style it is
  // handed.
  if (act == actions::buy || act == actions::sell) {
    SoundFromSM(0);
    storeCool = 5.0f;
    if (onOpenStore)
      onOpenStore(storeType);
    else
      log().info("overworld: the store of style " + std::to_string(static_cast<int>(storeType)) +
                 " is not in this build");
  } else if (act == actions::nothing) {
    SoundFromSM(1);
  }
  hideMenu();
}

// --- departures ---

Sequence overworld::leaveTo(std::string scene) {
  // From here on notoriety no longer changes, and the minimap's riding marker stays hidden. The
  // scene name is taken by value so the sequence owns it through the wait.
  leavingOverworld = true;
  departingTo = scene;
  if (Animator* f = fader.get()) f->play(owanim::fade_out, 0, 0.0f);
  // Real time: leaving slows the game to a tenth, so a game-time second would be ten.
  co_await waitRealSeconds(1.0f);
  JumpToScene(engine(), scene);
}

// Jumps at once, without leaveTo's fade, wait or `leavingOverworld` flag. A town without a mission
// is refused before the jump.
void overworld::GoToStealth(owCities disTheOne) {
  const std::string mission = stealthSceneFor(cityName(disTheOne));
  if (mission.empty()) {
    SoundFromSM(1);
    log().warning("overworld: no stealth mission for " + std::string(cityName(disTheOne)));
    return;
  }
  JumpToScene(engine(), mission);
}

// --- notoriety (the stars and signs themselves are the notoriety board's) ---

// The notoriety board changes the stars point by point once the menu has closed; without one
// the change is made at once.
void overworld::gainNotoriety(int amount) {
  GlobalSave* g = gs();
  if (!g || leavingOverworld) return;
  // With a handler set, this code doesn't touch the count itself. Otherwise it stays within 0 to
  // 6: 5 plus 2 gives 6.
  if (onGainNotoriety)
    onGainNotoriety(amount);
  else
    g->notoriety = std::clamp(g->notoriety + amount, 0, 6);
}

void overworld::loseNotoriety(int amount) {
  GlobalSave* g = gs();
  if (!g || leavingOverworld) return;
  // The same split as in gainNotoriety; here the floor matters, so 1 minus 2 gives 0.
  if (onLoseNotoriety)
    onLoseNotoriety(amount);
  else
    g->notoriety = std::clamp(g->notoriety - amount, 0, 6);
}

// Without a handler no sign goes up and the caller carries on, so a robbery works in a hub that
// has no board.
void overworld::createdWantedSignRandom(int count, bool onlyWithoutNotice) {
  if (onWantedSignRandom) onWantedSignRandom(count, onlyWithoutNotice);
}

void overworld::createWantedSign(owCities c) {
  if (onWantedSign) onWantedSign(c);
}

}  // namespace drovan
