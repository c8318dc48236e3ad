#pragma once
// buttonAnim: the press feedback of an on-screen button: a short scale-and-flash animation
// that a screen controller starts after its own tap test. Each operation starts a timed
// sequence; several may overlap, and the last write of a frame wins. Between presses the
// button's scale eases toward sD.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Image;
class Text;
class RectTransform;

class buttonAnim : public Component {
 public:
  /// Seconds of real time each step of a flash lasts.
  static constexpr float kStepSeconds = 0.05f;

  /// The scale the button eases toward.
  Vector3 sD{1.0f, 1.0f, 1.0f};
  /// now() plays the inverted flash instead of the black one.
  bool invertedVersion = false;
  /// For the inverted flash: the child to recolour is the first child's image (else the first
  /// label among the children).
  bool childIsIMG = false;
  /// The button's rectangle (taken at creation).
  Ref<RectTransform> rt;
  /// The action a menu assigns to this button (the overworld's action menu reads it).
  int actionID = 0;
  /// A gauge shown in the button, for screens that have one (the hunting scan button).
  Ref<Image> fillbar;
  /// Colours of the colour flash, for the button's image and its first child.
  Color flashColor = Color::white();
  Color childFlashColor = Color::black();
  /// Resting colours of the button's image and of its first child (recorded at creation).
  Color defColor = Color::white();
  Color defColorChild = Color::white();

  /// Records rt and the resting colours.
  void awake() override;
  /// Eases the scale toward sD by clamp01(10 x real frame time).
  void update() override;

  /// The inverted flash when invertedVersion is set, else the black flash.
  void now();
  /// The inverter flicker: five toggles of every invertUIColor below the button.
  void newPress();
  /// The colour flash, for the caller to start (on any component); it stops touching the
  /// button once the button is destroyed.
  Sequence pressBtn();

 private:
  Sequence blackFlash();
  Sequence invertedFlash();
  Sequence inverterFlicker();
  static Sequence colourFlash(Ref<buttonAnim> self);

  Image* image() const;
  /// The first child's image, or nullptr.
  Image* childImage() const;
  /// The first label among the children (not the button's own), or nullptr.
  Text* childLabel() const;
  /// Colours the first child: its image when it has one, else its label.
  void colourFirstChild(Color c) const;
  void pressTo(float scale);
};

}  // namespace drovan
