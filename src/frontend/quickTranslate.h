#pragma once
// quickTranslate: a label's text in the second language. Every frame, while the language
// setting is Español, the label on its object shows `translatedToESP`; when the setting goes
// back to English it shows the text it had when it was created.

#include <string>

#include "platform/core/Component.h"

namespace drovan {

class quickTranslate : public Component {
 public:
  std::unique_ptr<Component> copy() const override { return copyOf(*this); }
  /// The label's text in Spanish.
  std::string translatedToESP;

  void start() override;
  void update() override;

 private:
  std::string english_;
  bool took_ = false;
};

}  // namespace drovan
