#pragma once
// Story cutscenes as data and the one builder that stages them: a set, a cast of figures with
// keyed paths and the animator states their animation tracks play, camera shots switched by
// activation tracks, and subtitle clips naming dialogue script lines.

#include <string>
#include <vector>

#include "frontend/cutsceneActorPath.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace drovan {

class Engine;

/// Who a cast member is: which figure, dressed how, on horseback or not.
enum class Figure { Keld, Marshal, LawRider, Lawman, Townsfolk, Franny, Fallen };

struct CutsceneDef {
  struct Play {
    double start = 0.0;
    double end = 0.0;
    /// The animator state the figure plays ("idle", "walk", "gallop").
    std::string state;
  };
  struct Actor {
    std::string name;
    Figure figure = Figure::Townsfolk;
    std::vector<cutsceneActorPath::Key> path;
    std::vector<Play> plays;
  };
  struct Shot {
    double start = 0.0;
    double end = 0.0;
    /// A fixed camera place (unused when following).
    Vector3 position;
    /// A fixed point looked at (when lookAtActor is empty).
    Vector3 lookAt;
    /// The cast member looked at; with followOffset also followed.
    std::string lookAtActor;
    Vector3 followOffset;
    bool follows() const { return followOffset != Vector3::zero(); }
  };
  struct Line {
    double start = 0.0;
    double end = 0.0;
    int scriptLine = 0;
  };

  std::string sceneName;
  int number = 0;
  std::string sceneJump = "Overworld";
  float posToSkipTo = 0.0f;
  double duration = 30.0;
  int seed = 1;
  Color sky;
  /// A main street of false-front buildings.
  bool town = false;
  /// Snow on the ground and falling.
  bool snow = false;
  std::vector<Actor> cast;
  std::vector<Shot> shots;
  std::vector<Line> lines;
};

/// The five story cutscenes, "cut_cutscene1" first.
const std::vector<CutsceneDef>& storyCutscenes();
/// Builds a story cutscene scene from its definition.
void buildCutsceneScene(Engine& engine, const CutsceneDef& def);

}  // namespace drovan
