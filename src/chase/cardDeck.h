#pragma once
// cardDeck: the hand of cards on screen, one per level. A deck pickup deals a new hand, face
// down one by one, then turns it face up; the last card dealt plays first. Near a chaser a
// hand holds only things to throw and the sharpshooter. The sharpshooter card is lit only
// while some chaser is in sight.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace drovan {

class cardDetails;
class controlCenter;
class Engine;
class RectTransform;
class VeskChaser;

class cardDeck : public Component {
 public:
  /// Template of one card (an interface element carrying cardDetails).
  std::string cardTemplate = "card";
  /// The card that plays next, or none.
  Ref<cardDetails> currentCard;
  Ref<controlCenter> cc;
  /// The screen area a tap on plays the current card.
  Ref<RectTransform> cardTapZone;
  /// Above 0: a sharpshooter target was in sight recently (chasers in sight refresh it to 1).
  float sightKeeping = 0.0f;
  /// Seconds left of laying out the hand.
  float endPlacement = 0.0f;
  /// A deal is in progress.
  bool alreadyRunning = false;
  /// Number of card kinds.
  int totalCards = 13;
  /// Within this distance of a chaser only throwables and the sharpshooter are dealt.
  static constexpr float kThrowablesOnlyDistance = 79.0f;

  void start() override;
  void update() override;

  /// Deals a new hand of `count` cards; ignored while a deal is running.
  void DrawCards(int count);
  /// Destroys every card.
  void killAllCards();
  /// The live cards, in deal order.
  std::vector<cardDetails*> cards() const;
  /// Whether the current card can be played now.
  bool playable() const;
  /// Distance from `from` to the nearest chaser of any kind, 200 with none; `who` gets it.
  static float closestChaserDistance(Engine& engine, Vector3 from, VeskChaser** who = nullptr);

 private:
  Sequence deal(int count);
  Vector3 keldPosition() const;
};

}  // namespace drovan
