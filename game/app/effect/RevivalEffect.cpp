/*
 * Runs the balloon as one tween sequence, which also serves as the effect's sign of life: IsAlive
 * asks only the sequence, not the particles or the sound. Play resolves the parts, sets the text,
 * starts the sound and then the balloon. Parts that cannot be found stay null and are skipped, so
 * the sequence still runs its full time.
 */
#include "game/app/effect/RevivalEffect.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "game/app/sound/CommonSoundEvent.h"
#include "platform/engine/GameObject.h"

namespace nerolu {
namespace {

// The transform at `path` below `root` (child names joined by '/'); empty: `root` itself.
plat::Transform* FindPath(plat::Transform& root, const std::string& path) {
  plat::Transform* at = &root;
  std::size_t begin = 0;
  // For "a/b" the first pass finds "a" and moves begin to 2, the second finds "b" and breaks. A
  // child that is not found makes `at` null and ends the search.
  while (at != nullptr && begin < path.size()) {
    const std::size_t end = path.find('/', begin);
    const std::string name = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    at = at->Find(name);
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return at;
}

}  // namespace

// The part pointers are left null so that the clone finds the parts below its own object; copied
// ones would animate the original's balloon.
RevivalEffect::RevivalEffect(const RevivalEffect& other)
    : Cloneable(other),
      visualRootPath(other.visualRootPath),
      bgRendererPath(other.bgRendererPath),
      labelPath(other.labelPath) {}

void RevivalEffect::ResolveParts() {
  plat::Transform& root = gameObject().transform();
  // Looks up just the parts still unset, so one set directly wins. With an empty path the part is
  // sought on the effect's own object.
  if (!visualRoot) {
    if (plat::Transform* t = FindPath(root, visualRootPath)) {
      visualRoot = std::static_pointer_cast<plat::Transform>(t->SharedSelf());
    }
  }
  if (!bgRenderer) {
    if (plat::Transform* t = FindPath(root, bgRendererPath)) bgRenderer = t->gameObject().GetComponent<plat::SpriteRenderer>();
  }
  if (!label) {
    if (plat::Transform* t = FindPath(root, labelPath)) label = t->gameObject().GetComponent<plat::Text>();
  }
}

void RevivalEffect::Play() {
  Effect::Play();
  if (!IsLive()) return;
  ResolveParts();
  if (label) label->set_text(kiv::KivLocalize::Str("InGameString", "Revival"));
  try {
    // forget: the sound facade owns the play; it ends with this object's destroy token
    CommonSoundEvent::PlayAsync(CommonSoundEventEnum::RevivalSE, GetCancellationTokenOnDestroy()).Forget();
  } catch (const std::exception& e) {
    // A throw from starting the sound must not skip the balloon, since without a sequence the
    // effect would not count as alive.
    plat::Debug::LogWarning(std::string("The revival sound did not start: ") + e.what());
  }
  PlayBalloon();
}

void RevivalEffect::PlayBalloon() {
  // Two running sequences would both write the same scale and alpha.
  if (_sequence) _sequence->Kill(false);
  _sequence.reset();
  ResolveParts();
  if (visualRoot) visualRoot->set_localScale(glm::vec3(0.0f));
  // An earlier run may have faded to 0, and the new sequence does not touch alpha until its
  // fade-out.
  SetAlpha(1.0f);

  std::weak_ptr<plat::Transform> root = visualRoot;
  auto scaleIn = plat::TweenRunner::To<glm::vec3>(
      [root](const glm::vec3& scale) {
        if (auto r = root.lock()) r->set_localScale(scale);
      },
      glm::vec3(0.0f), glm::vec3(1.0f), ScaleInDuration);
  scaleIn->SetEase(&plat::TweenEase::OutBack);
  std::weak_ptr<plat::Object> self = SharedSelf();
  auto fadeOut = plat::TweenRunner::To<float>(
      [this, self](const float& alpha) {
        // The weak pointer guards the raw `this`: once the effect is gone, a late tween step does
        // nothing.
        if (self.lock()) SetAlpha(alpha);
      },
      1.0f, 0.0f, FadeOutDuration);
  auto sequence = plat::TweenRunner::MakeSequence();
  // The steps run one after another: 0.5 s in, 1.2 s hold, 0.3 s out. The fade starts at 1.7 s and
  // the whole takes 2.0 s.
  sequence->Append(scaleIn).AppendInterval(HoldDuration).Append(fadeOut);
  sequence->SetLink(gameObject().SharedSelf());
  _sequence = std::move(sequence);
}

void RevivalEffect::Stop() {
  Effect::Stop();
  if (_sequence) _sequence->Kill(false);
  _sequence.reset();
}

bool RevivalEffect::IsAlive() { return _sequence != nullptr && _sequence->IsActive(); }

void RevivalEffect::SetAlpha(float alpha) {
  if (bgRenderer) bgRenderer->color.a = alpha;
  if (label) {
    plat::Color color = label->color();
    color.a = alpha;
    label->set_color(color);
  }
}

void from_json(const nlohmann::json& j, RevivalEffect& effect) {
  from_json(j, static_cast<kiv::Effect&>(effect));
  effect.visualRootPath = j.value("visualRoot", effect.visualRootPath);
  effect.bgRendererPath = j.value("bgRenderer", effect.bgRendererPath);
  effect.labelPath = j.value("label", effect.labelPath);
}

}  // namespace nerolu
