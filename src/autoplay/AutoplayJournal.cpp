/*
 * Turns the bot's decisions and results into text lines and running tallies. Reports that make a
 * line pass it through one private writer, which feeds the sink and then a bounded list in memory.
 * The tallies are kept apart from that list, so the summary's counts survive when old lines are
 * dropped. Errors are counted and stored but write no line.
 */
#include "autoplay/AutoplayJournal.h"

#include <sstream>

namespace drovan {

void AutoplayJournal::write(std::string line) {
  if (sink) sink(line);
  // With capacity 0 the size test below would pass on an empty vector and erase past its end.
  if (capacity == 0) return;
  // Drops a block at once so the vector is seldom shifted: at capacity 20000, 5001 lines go and
  // 14999 stay. The extra one matters for capacities below 4, where the quarter is 0.
  if (lines_.size() >= capacity) lines_.erase(lines_.begin(), lines_.begin() + capacity / 4 + 1);
  lines_.push_back(std::move(line));
}

void AutoplayJournal::action(int frame, std::string_view kind, std::string_view text) {
  auto it = actions_.find(kind);
  if (it == actions_.end()) it = actions_.emplace(std::string(kind), 0).first;
  ++it->second;
  std::ostringstream s;
  s << "autoplay: frame " << frame << " " << text;
  write(s.str());
}

void AutoplayJournal::outcome(int frame, std::string_view text) {
  std::ostringstream s;
  s << "autoplay: frame " << frame << " " << text;
  write(s.str());
}

std::string_view AutoplayJournal::sceneKind(std::string_view scene) {
  if (scene.starts_with("Overworld")) return "overworld";
  if (scene.starts_with("hunt_")) return "hunt";
  if (scene.starts_with("law_stealth")) return "stealth";
  if (scene.starts_with("chase_")) return "chase";
  if (scene.starts_with("cut_")) return "cutscene";
  return "other";
}

void AutoplayJournal::chapterReached(int frame, int chapter) {
  const bool first = chapters_.empty();
  // A chapter already seen returns here, so the call can be made every frame and the first frame
  // stands.
  if (chapters_.count(chapter)) return;
  chapters_[chapter] = frame;
  if (!first) outcome(frame, "the story reaches chapter " + std::to_string(chapter));
}

void AutoplayJournal::sceneEntered(int frame, std::string_view scene) {
  // A revisit leaves this set unchanged but still raises the count of its kind below.
  scenes_.emplace(scene);
  kinds_[std::string(sceneKind(scene))]++;
  outcome(frame, "entered " + std::string(scene));
}

void AutoplayJournal::chaseFinished(int frame, bool won) {
  (won ? chasesWon_ : chasesLost_)++;
  outcome(frame, won ? "won a chase" : "lost a chase");
}

void AutoplayJournal::errorLogged(std::string_view text) {
  ++errors_;
  // The count has no limit but the texts do: 70 errors give a count of 70 and the first 50 texts.
  if (errorLines_.size() < 50) errorLines_.emplace_back(text);
}

int AutoplayJournal::actionCount(std::string_view kind) const {
  auto it = actions_.find(kind);
  return it == actions_.end() ? 0 : it->second;
}

std::string AutoplayJournal::summary(int frames, long long loot, int notoriety) const {
  std::ostringstream s;
  s << "autoplay summary: frames " << frames << "\n";
  s << "autoplay summary: scenes visited " << scenes_.size() << ":";
  for (const std::string& name : scenes_)
    s << " " << name;
  s << "\n";
  s << "autoplay summary: actions";
  for (const auto& [kind, count] : actions_)
    s << " " << kind << "=" << count;
  s << "\n";
  s << "autoplay summary: scenes entered by kind";
  for (const auto& [kind, n] : kinds_)
    s << " " << kind << "=" << n;
  s << "\n";
  if (!chapters_.empty()) {
    s << "autoplay summary: chapters";
    for (const auto& [chapter, at] : chapters_)
      s << " " << chapter << "@" << at;
    s << "\n";
  }
  s << "autoplay summary: chases won " << chasesWon_ << ", lost " << chasesLost_ << "\n";
  s << "autoplay summary: loot " << loot << ", notoriety " << notoriety << "\n";
  s << "autoplay summary: errors logged " << errors_ << "\n";
  for (const std::string& e : errorLines_)
    s << "autoplay summary: error: " << e << "\n";
  return s.str();
}

}  // namespace drovan
