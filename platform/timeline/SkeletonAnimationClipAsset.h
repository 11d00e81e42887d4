#pragma once
// The assets of a skeletal-animation clip: the named reference to one animation of a
// skeleton, and the clip's asset that holds it. A scene may leave a clip's reference
// empty for a page to set before the play (for an animation chosen at run time).
//
//   auto clip = std::dynamic_pointer_cast<SkeletonAnimationClipAsset>(track->clips[0].asset);
//   if (clip) clip->animationReference = loadedReference;

#include <memory>
#include <string>

#include "platform/timeline/TimelineAsset.h"

namespace plat {

/// A named reference to one animation of a skeleton (the skeleton data's asset name and
/// the animation's name within it).
class AnimationReferenceAsset {
 public:
  virtual ~AnimationReferenceAsset() = default;
  std::string name;
  std::string skeletonDataAsset;
  std::string animationName;
};

/// The asset of a skeletal-animation clip: the animation it plays on the bound skeleton.
class SkeletonAnimationClipAsset : public PlayableAsset {
 public:
  /// The animation played; none plays nothing.
  std::shared_ptr<AnimationReferenceAsset> animationReference;
  /// Loop the animation while the clip lasts.
  bool loop = false;
};

}  // namespace plat
