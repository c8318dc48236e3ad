#pragma once
// A text the player reads, in each language the game speaks. Components hold one and show it in
// the language of the settings; content fills in both.

#include <string>

#include "state/SaveRecords.h"

namespace drovan {

struct LocalText {
  std::string english;
  std::string spanish;

  /// The text in `language`; English where the other language's text is missing.
  const std::string& in(Lang language) const {
    return language == Lang::Espanol && !spanish.empty() ? spanish : english;
  }
};

}  // namespace drovan
