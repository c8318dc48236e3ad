// The card deck: deals, the throwables-only rule near chasers, playing cards, and deck pickups
// coming back.

#include <gtest/gtest.h>

#include "chase/ChaseFixture.h"
#include "chase/ObjectPlacerDisplay.h"
#include "chase/cardDeck.h"
#include "chase/cardDetails.h"
#include "chase/pickup.h"
#include "platform/media/ParticleEffect.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"

namespace drovan {
namespace {

// The mini chase with a hand on its HUD and Keld held still.
struct CardChase {
  CardChase() {
    Canvas& canvas = createCanvas(mini.engine, "cards");
    deck = &createElement(canvas.gameObject(), "deck").gameObject().addComponent<cardDeck>();
    deck->cc = *mini.cc;
    mini.keld->cd = *deck;
    mini.pastIntro();
    mini.keld->gameObject().getComponent<Rigidbody>()->isKinematic = true;
  }
  /// Steps until the running deal has ended; false when it does not within 5 s.
  bool dealt() {
    int left = 300, after = 30;
    while (left-- > 0 && after > 0) {
      // Keld keeps galloping; a parked chaser is kept at its distance behind him.
      if (tail) tail->transform().setPosition(mini.keld->transform().position() + tailOffset);
      mini.engine.step();
      if (!deck->alreadyRunning) --after;
    }
    return !deck->alreadyRunning;
  }
  VeskChaser& parkedChaser(Vector3 offset) {
    VeskChaser& c = mini.chaserAt(mini.keld->transform().position() + offset);
    c.agent->setEnabled(false);
    c.cs.dropItemTimer = {1000.0f, 1000.0f};
    tail = &c;
    tailOffset = offset;
    return c;
  }

  test::MiniChase mini;
  cardDeck* deck = nullptr;
  VeskChaser* tail = nullptr;
  Vector3 tailOffset;
};

TEST(CardDeck, DealsFaceUpAndPlaysTheLastDealtFirst) {
  CardChase t;
  t.mini.keld->CollectibleEnhance(pickupType::deckDraw3);
  ASSERT_TRUE(t.dealt());
  const std::vector<cardDetails*> hand = t.deck->cards();
  ASSERT_EQ(hand.size(), 3u);
  for (cardDetails* c : hand) {
    EXPECT_TRUE(c->flipped);
    EXPECT_TRUE(c->animName("USABLE"));
    EXPECT_EQ(c->gameObject().name, "CARD_" + std::string(cardTypeName(c->card)));
  }
  EXPECT_EQ(t.deck->currentCard.get(), hand.back());
  EXPECT_FALSE(t.mini.keld->mainButtonOnly());
}

TEST(CardDeck, APickupDuringADealIsIgnoredAndTheFirstDealCompletes) {
  CardChase t;
  t.mini.keld->CollectibleEnhance(pickupType::deckDraw2);
  t.mini.frames(3);
  // A second and a third pickup while the first hand is being dealt: neither deals, and the
  // deal stays marked as running so the third cannot start a second deal in between.
  t.mini.keld->CollectibleEnhance(pickupType::deckDraw4);
  EXPECT_TRUE(t.deck->alreadyRunning);
  t.mini.frames(3);
  t.mini.keld->CollectibleEnhance(pickupType::deckDraw4);
  EXPECT_TRUE(t.deck->alreadyRunning);
  ASSERT_TRUE(t.dealt());
  EXPECT_EQ(t.deck->cards().size(), 2u);
  // Once the deal is over, a pickup deals a new hand that replaces the old one.
  t.mini.keld->CollectibleEnhance(pickupType::deckDraw4);
  ASSERT_TRUE(t.dealt());
  EXPECT_EQ(t.deck->cards().size(), 4u);
}

TEST(CardDeck, NearAChaserOnlyThrowablesAndTheSharpshooterAreDealt) {
  const struct {
    const char* what;
    float chaserDistance;  // 0: no chaser
    bool throwablesOnly;
  } cases[] = {
      {"chaser 40 units behind", 40.0f, true},
      {"chaser 78 units behind", 78.0f, true},
      {"chaser 120 units behind", 120.0f, false},
      {"no chaser", 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CardChase t;
    if (c.chaserDistance > 0.0f) t.parkedChaser({0, 0, -c.chaserDistance});
    bool anyOther = false;
    for (int deal = 0; deal < 8; ++deal) {
      t.mini.keld->CollectibleEnhance(pickupType::deckDraw4);
      ASSERT_TRUE(t.dealt());
      for (cardDetails* card : t.deck->cards()) {
        const int kind = static_cast<int>(card->card);
        EXPECT_TRUE(kind >= 0 && kind <= 12);
        if (kind < 9) anyOther = true;
      }
    }
    EXPECT_EQ(anyOther, !c.throwablesOnly);
  }
}

TEST(CardDeck, CardsApplyTheirEffectAndLeaveTheHand) {
  const struct {
    cardType card;
    float invincible, magnet;
    int loot;
  } cases[] = {
      {cardType::Invincible2, 10.0f, 0.0f, 0},
      {cardType::Magnet3, 0.0f, 15.0f, 0},
      {cardType::Loot, 0.0f, 0.0f, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cardTypeName(c.card));
    CardChase t;
    t.mini.keld->CollectibleEnhance(pickupType::deckDraw2);
    ASSERT_TRUE(t.dealt());
    cardDetails* top = t.deck->currentCard.get();
    ASSERT_NE(top, nullptr);
    top->card = c.card;
    const int lootBefore = t.mini.cc->wipeout.loot;
    ASSERT_TRUE(t.mini.keld->playHeldItem());
    EXPECT_NEAR(t.mini.keld->invinceCooldown, c.invincible, 0.05f);
    EXPECT_NEAR(t.mini.keld->magnetCooldown, c.magnet, 0.05f);
    EXPECT_EQ(t.mini.cc->wipeout.loot - lootBefore, c.loot);
    t.mini.frames(40);
    ASSERT_EQ(t.deck->cards().size(), 1u);
    EXPECT_NE(t.deck->currentCard.get(), nullptr);
    EXPECT_NE(t.deck->currentCard.get(), top);
  }
}

TEST(CardDeck, TheSharpshooterWithNoChaserInTheLevelStaysInTheHand) {
  CardChase t;
  t.mini.keld->CollectibleEnhance(pickupType::deckDraw2);
  ASSERT_TRUE(t.dealt());
  cardDetails* top = t.deck->currentCard.get();
  ASSERT_NE(top, nullptr);
  top->card = cardType::SharpShooter;
  top->anim->setBool("ready", true);
  EXPECT_FALSE(t.mini.keld->useCard(*top));
  t.mini.frames(40);
  EXPECT_EQ(t.deck->cards().size(), 2u);
  EXPECT_TRUE(top->animName("USABLE"));
}

TEST(CardDeck, GameOverDiscardsTheHand) {
  CardChase t;
  t.mini.keld->CollectibleEnhance(pickupType::deckDraw3);
  ASSERT_TRUE(t.dealt());
  t.mini.cc->Gameover();
  t.mini.frames(2);
  EXPECT_TRUE(t.deck->cards().empty());
  EXPECT_TRUE(t.mini.keld->mainButtonOnly());
}

int deckPickupsNamed(Engine& e, const std::string& name) {
  int n = 0;
  for (GameObject* o : e.findGameObjectsWithTag("pickup"))
    if (o->name == name) ++n;
  return n;
}

TEST(DeckPickup, ATakenDeckPickupIsBackAtItsSpotTenSecondsOfPlayLater) {
  // Paused right after the pickup, the ten seconds start when the pause ends.
  for (int pausedFrames : {0, 180}) {
    SCOPED_TRACE(pausedFrames);
    CardChase t;
    Engine& e = t.mini.engine;
    ObjectPlacerDisplay& placer = makePickupPlacer(e, t.mini.cc);
    const Vector3 spot = t.mini.keld->transform().position() + Vector3{60, 0, 0};
    placer._objects[2]._markedPos.push_back(spot);
    t.mini.frames(5);
    ASSERT_EQ(deckPickupsNamed(e, "deckDraw3"), 1);
    pickup* p = nullptr;
    for (GameObject* o : e.findGameObjectsWithTag("pickup"))
      if (o->name == "deckDraw3") p = o->getComponentInChildren<pickup>();
    ASSERT_NE(p, nullptr);
    // Dropped onto the ground from above its mark.
    EXPECT_NEAR(p->root->transform().position().y, 0.0f, 0.05f);
    p->onTriggerEnter(*t.mini.keld->getComponent<Collider>());
    EXPECT_TRUE(t.deck->alreadyRunning);
    if (pausedFrames > 0) {
      t.mini.cc->pauseTime = 0.0f;
      t.mini.frames(pausedFrames);
      EXPECT_EQ(deckPickupsNamed(e, "deckDraw3"), 0);
      t.mini.cc->pauseTime = 1.0f;
    }
    t.mini.frames(2);
    EXPECT_EQ(deckPickupsNamed(e, "deckDraw3"), 0);
    // Not back before ten and a half seconds (ten, then the half-second effect)...
    t.mini.frames(60 * 10 + 20);
    EXPECT_EQ(deckPickupsNamed(e, "deckDraw3"), 0);
    // ... and back at the same spot just after.
    t.mini.frames(20);
    ASSERT_EQ(deckPickupsNamed(e, "deckDraw3"), 1);
    for (GameObject* o : e.findGameObjectsWithTag("pickup"))
      if (o->name == "deckDraw3") {
        EXPECT_NEAR(o->transform().position().x, spot.x, 0.05f);
        EXPECT_NEAR(o->transform().position().z, spot.z, 0.05f);
      }
  }
}

}  // namespace
}  // namespace drovan

namespace drovan {
namespace {

TEST(CardDeckCourse, RidingThroughADeckPickupOnTheCourseDealsAHand) {
  test::ChaseRun run;
  run.frames(300);
  ASSERT_NE(run.keld(), nullptr);
  cardDeck* deck = run.keld()->cd.get();
  ASSERT_NE(deck, nullptr);
  GameObject* nearest = nullptr;
  float best = 1e9f;
  const Vector3 keld = run.keld()->transform().position();
  for (GameObject* o : run.engine.findGameObjectsWithTag("pickup"))
    if (o->name.rfind("deckDraw", 0) == 0) {
      const float d = Vector3::distance(o->transform().position(), keld);
      if (o->transform().position().z > keld.z + 20.0f && d < best) {
        best = d;
        nearest = o;
      }
    }
  ASSERT_NE(nearest, nullptr);
  // Put the deck pickup in Keld's way, a few strides ahead of him.
  nearest->transform().setPosition(keld + run.keld()->transform().forward() * 12.0f);
  ASSERT_TRUE(run.until([&] { return !deck->cards().empty(); }, 120));
  EXPECT_TRUE(run.until([&] { return !deck->alreadyRunning; }, 300));
  EXPECT_FALSE(run.keld()->mainButtonOnly());
}

}  // namespace
}  // namespace drovan

namespace drovan {
namespace {

TEST(CardDeckCourse, OnAPhoneATapOnTheHandPlaysTheCardAndTheMagnetGlows) {
  test::ChaseRun run;
  run.engine.input().setMobile(true);
  run.gs->settings.joystickMode = joystickStyle::DpadLarge;
  ASSERT_TRUE(run.until([&] { return run.cc->hudShown(); }, 600));
  GameControlAction* keld = run.keld();
  ASSERT_NE(keld, nullptr);
  ASSERT_NE(keld->cd, nullptr);
  keld->CollectibleEnhance(pickupType::deckDraw2);
  ASSERT_TRUE(run.until([&] { return !keld->cd->alreadyRunning; }, 300));
  run.frames(30);
  ASSERT_TRUE(keld->cd->playable());
  keld->cd->currentCard->card = cardType::Magnet;
  ASSERT_NE(keld->cd->cardTapZone, nullptr);
  run.drive.tap(keld->cd->cardTapZone->screenPosition());
  EXPECT_GT(keld->magnetCooldown, 4.5f);
  run.frames(2);
  ASSERT_NE(keld->enhance.ps_magnet, nullptr);
  EXPECT_TRUE(keld->enhance.ps_magnet->isPlaying());
  // Five seconds on, the magnet is spent and its glow stops.
  run.frames(5 * 60 + 10);
  EXPECT_LE(keld->magnetCooldown, 0.0f);
  EXPECT_FALSE(keld->enhance.ps_magnet->isPlaying());
}

}  // namespace
}  // namespace drovan
