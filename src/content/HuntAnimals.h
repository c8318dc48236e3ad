#pragma once
// The hunting grounds' nine ground animals as templates, "animal_bear", "animal_bison",
// "animal_deer", "animal_frog", "animal_lamb", "animal_moose", "animal_rabbit", "animal_turkey"
// and "animal_wolf": each its own figure (HuntAnimalFigures.h) and clips, its animator, its
// statistics (health, points, diet, predators, rewards, awareness and flight), its body collider
// tagged "huntable" and its head collider tagged "huntableHead", the spot its health bar hangs
// at, its sounds, a navigation agent and a kinematic body. And the two birds, "animal_pigeon"
// and "animal_quail": each its figure (HuntBirdFigures.h) and flight clips, its animator, its
// statistics, a body collider tagged "huntable" with its wings spread, a marker tagged
// "birdFinder", its feather burst and its flight (birdAI) on a body that falls when it is hit.

#include <memory>
#include <string_view>

namespace drovan {

class AnimatorController;
class Engine;

/// Registers the eleven templates (and the figures, clips and sounds they use).
void registerAnimalTemplates(Engine& engine);

/// The animator of one kind ("deer", ..., "pigeon"): the states, tags, parameters and events
/// the animals' behaviour reads, its gaits blended by "threatened" (a bird's flight by "speed").
/// Null for an unknown kind.
std::shared_ptr<const AnimatorController> animalController(std::string_view kind);

}  // namespace drovan
