/*
 * Looks up a language's label; integers matching no case reach the final return.
 */
#include "state/SaveRecords.h"

namespace drovan {

std::string_view langDisplayName(Lang language) {
  switch (language) {
    case Lang::English:
      return "English";
    case Lang::Espanol:
      return "Español";
  }
  return "";
}

}  // namespace drovan
