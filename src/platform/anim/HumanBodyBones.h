#pragma once
// HumanBodyBones: the humanoid bones game code asks an animator for, and the child names they
// map to by default (an animator can map each to another name).

#include <string_view>

namespace drovan {

enum class HumanBodyBones {
  Hips,
  Spine,
  Chest,
  UpperChest,
  Neck,
  Head,
  LeftEye,
  RightEye,
  Jaw,
  LeftShoulder,
  RightShoulder,
  LeftUpperArm,
  RightUpperArm,
  LeftLowerArm,
  RightLowerArm,
  LeftHand,
  RightHand,
  LeftUpperLeg,
  RightUpperLeg,
  LeftLowerLeg,
  RightLowerLeg,
  LeftFoot,
  RightFoot,
  LeftToes,
  RightToes,
  Count
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::Count);

/// The bone's default child name: the enumerator's own spelling ("Head", "LeftUpperArm").
constexpr std::string_view defaultBoneName(HumanBodyBones bone) {
  constexpr std::string_view names[kHumanBoneCount] = {
      "Hips",          "Spine",        "Chest",         "UpperChest",    "Neck",
      "Head",          "LeftEye",      "RightEye",      "Jaw",           "LeftShoulder",
      "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",  "RightLowerArm",
      "LeftHand",      "RightHand",    "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg",
      "RightLowerLeg", "LeftFoot",     "RightFoot",     "LeftToes",      "RightToes"};
  int i = static_cast<int>(bone);
  return i >= 0 && i < kHumanBoneCount ? names[i] : std::string_view{};
}

}  // namespace drovan
