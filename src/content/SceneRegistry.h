#pragma once
// Each built area of the game replaces the stand-ins of its scenes here, one function per
// area in a file of its own, so the build list stays one short table.

namespace drovan {

class SceneManager;

/// "Overworld" and "OverworldLOAD".
void registerOverworldScenes(SceneManager& sm);
/// The chase levels and "Gameover".
void registerChaseScenes(SceneManager& sm);
/// The story cutscenes "cut_cutscene1".."cut_cutscene5".
void registerCutsceneScenes(SceneManager& sm);
/// The hunting grounds "hunt_plains".."hunt_cave".
void registerHuntScenes(SceneManager& sm);
/// The sheriffs' buildings "law_stealth1".."law_stealth5".
void registerStealthScenes(SceneManager& sm);

}  // namespace drovan
