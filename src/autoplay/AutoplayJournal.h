#pragma once
// AutoplayJournal: what the self-playing bot decided and what came of it, one line each
// ("autoplay: frame 1234 robbed a citizen in Pau, loot 37 -> 81"), and the closing summary of a
// run: frames, scenes visited, actions by kind, chases won and lost, loot, notoriety, errors.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace drovan {

class AutoplayJournal {
 public:
  /// Where each line goes as it is written (the engine log, a file); may be empty.
  std::function<void(const std::string& line)> sink;
  /// Lines kept in memory for tests and the summary (the oldest are dropped past this).
  size_t capacity = 20000;

  /// A decision: `kind` is the action's short name ("rob", "buy-horse", "chase-steer"), counted
  /// by kind; `text` says what and where.
  void action(int frame, std::string_view kind, std::string_view text);
  /// A result of earlier decisions ("won a chase", "scene TitleScreen").
  void outcome(int frame, std::string_view text);
  void sceneEntered(int frame, std::string_view scene);
  void chaseFinished(int frame, bool won);
  /// The story moved on to `chapter` (journalled with the frame; the first sighting only
  /// records where the run began).
  void chapterReached(int frame, int chapter);
  void errorLogged(std::string_view text);

  const std::vector<std::string>& lines() const { return lines_; }
  const std::map<std::string, int, std::less<>>& actionsByKind() const { return actions_; }
  int actionCount(std::string_view kind) const;
  const std::set<std::string, std::less<>>& scenesVisited() const { return scenes_; }
  /// Scenes entered by kind ("overworld", "hunt", "stealth", "chase", "cutscene", "other").
  const std::map<std::string, int, std::less<>>& entriesByKind() const { return kinds_; }
  /// The frame each chapter was reached at (the chapter the run began in at its first frame).
  const std::map<int, int>& chapterFrames() const { return chapters_; }
  /// The kind a scene's name tells.
  static std::string_view sceneKind(std::string_view scene);
  int chasesWon() const { return chasesWon_; }
  int chasesLost() const { return chasesLost_; }
  int errors() const { return errors_; }
  const std::vector<std::string>& errorLines() const { return errorLines_; }

  /// The closing summary, several lines, each starting "autoplay summary:".
  std::string summary(int frames, long long loot, int notoriety) const;

 private:
  void write(std::string line);

  std::vector<std::string> lines_;
  std::map<std::string, int, std::less<>> actions_;
  std::set<std::string, std::less<>> scenes_;
  std::map<std::string, int, std::less<>> kinds_;
  std::map<int, int> chapters_;
  std::vector<std::string> errorLines_;
  int chasesWon_ = 0;
  int chasesLost_ = 0;
  int errors_ = 0;
};

}  // namespace drovan
