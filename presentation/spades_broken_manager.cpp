#include "presentation/spades_broken_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "presentation/sound_manager.h"
#include "presentation/spades_broken_controller.h"

namespace {

Image* ImageOf(const Ref<GameObject>& object) {
  return object ? object->GetComponent<Image>() : nullptr;
}

}  // namespace

void SpadesBrokenManager::Awake() {
  PublishInstance(this);
}

void SpadesBrokenManager::OnDestroy() {
  ClearInstance(this);
}

void SpadesBrokenManager::SpadesBrokenAnim() {
  if (copy_) {
    // Spades break once a round; a second start means the first never finished.
    Log::Write("SpadesBrokenManager: an announcement was still playing; it is replaced");
    // The old routines must stop before the new one starts: the old last step would otherwise
    // destroy the new copy and drop its guard too early.
    ResetAnimProtection();
  }
  StartRoutine(SpadesBrokenAnimRoutine(), engine().CurrentMatchScope());
}

Routine SpadesBrokenManager::SpadesBrokenAnimRoutine() {
  animProtection = true;
  protectionScope_ = engine().MatchScope();
  GameObject* holder = spadesAnimHolder.get();
  if (!spadesBrokenTemplate || holder == nullptr) {
    Log::Write("SpadesBrokenManager: the announcement template or its holder is missing");
  } else {
    holder->SetAsLastSibling();  // over the cards lying in the trick
    GameObject* copy = Instantiate(spadesBrokenTemplate.get(), holder);
    // Placed at this component's position, then taken in by the holder with those
    // values as its own.
    copy->SetLocalPosition(gameObject()->position());
    copy->SetLocalRotation(0);
    copy->SetActive(true);
    copy_ = copy;
  }
  co_await Wait(kPopDelay);

  SpadesBrokenController* parts = copy_ ? copy_->GetComponent<SpadesBrokenController>() : nullptr;
  if (parts != nullptr && parts->BindParts()) {
    GameObject* spadesA = parts->spadesA.get();
    spadesA->SetLocalScale(0);
    spadesA->SetActive(true);
    if (SoundManager* sound = InstanceOf<SoundManager>())
      sound->SpadesBrokenSound();
    Tween::NewSequence()
        .Append(Tween::Scale(spadesA, 1.2f, kPopStepSeconds))
        .Append(Tween::Scale(spadesA, 1.0f, kPopStepSeconds));
    SpadesTxtAnim(parts->spadesTxt, parts->spadesParticle);
    SpadesBreakingAnim(parts->spadesA, parts->spadesB);
  } else if (copy_) {
    Log::Write("SpadesBrokenManager: the announcement has no parts to animate");
  }
  co_await Wait(kHoldSeconds);

  if (parts != nullptr && copy_) {
    Tween::Scale(parts->spadesB.get(), 0.0f, kOutSeconds);
    Tween::Scale(parts->spadesTxt.get(), kCaptionLeavingScale, kOutSeconds);
    Tween::Fade(ImageOf(parts->spadesTxt), 0, kOutSeconds);
  }
  co_await Wait(kOutSeconds);

  animProtection = false;
  protectionScope_ = 0;
  if (GameObject* copy = copy_.get())
    Destroy(copy);
  copy_ = Ref<GameObject>();
}

void SpadesBrokenManager::SpadesTxtAnim(Ref<GameObject> chosen, Ref<GameObject> chosenParticle) {
  StartRoutine(SpadesTxtAnimRoutine(std::move(chosen), std::move(chosenParticle)));
}

Routine SpadesBrokenManager::SpadesTxtAnimRoutine(Ref<GameObject> chosen,
                                                  Ref<GameObject> chosenParticle) {
  co_await Wait(kCaptionDelay);
  if (GameObject* caption = chosen.get()) {
    caption->SetActive(true);
    caption->SetLocalScale(kCaptionLandingScale);
    if (Image* image = ImageOf(chosen)) {
      image->color.a = 0;
      Tween::Fade(image, 1, kCaptionFadeSeconds);
    }
    Tween::NewSequence()
        .Append(Tween::Scale(caption, 0.9f, kCaptionShrinkSeconds))
        .Append(Tween::Scale(caption, 1.0f, kCaptionSettleSeconds));
  }
  co_await Wait(kParticleDelay);
  if (GameObject* particle = chosenParticle.get())
    particle->SetActive(true);
}

void SpadesBrokenManager::SpadesBreakingAnim(Ref<GameObject> chosenA, Ref<GameObject> chosenB) {
  StartRoutine(SpadesBreakingAnimRoutine(std::move(chosenA), std::move(chosenB)));
}

Routine SpadesBrokenManager::SpadesBreakingAnimRoutine(Ref<GameObject> chosenA,
                                                       Ref<GameObject> chosenB) {
  co_await Wait(kCrackDelay);
  GameObject* whole = chosenA.get();
  GameObject* broken = chosenB.get();
  if (whole == nullptr || broken == nullptr)
    co_return;
  whole->SetActive(true);
  broken->SetActive(true);
  // Made transparent first, so the broken spade fades in while the whole one fades out over the
  // same 0.15 s.
  if (Image* image = ImageOf(chosenB))
    image->color.a = 0;
  Tween::Fade(ImageOf(chosenA), 0, kCrackFadeSeconds);
  Tween::Fade(ImageOf(chosenB), 1, kCrackFadeSeconds);
  Tween::NewSequence()
      .Append(Tween::Scale(broken, 1.2f, kCrackGrowSeconds))
      .Append(Tween::Scale(broken, 1.0f, kCrackSettleSeconds));
}

bool SpadesBrokenManager::AnimProtectionHeld() {
  if (animProtection && protectionScope_ != engine().MatchScope()) {
    Log::Write("SpadesBrokenManager: the announcement's match is over; its guard is released");
    ResetAnimProtection();
  }
  return animProtection;
}

void SpadesBrokenManager::ResetAnimProtection() {
  // Comes first so that no waiting step can wake later and touch a copy or guard that belongs to
  // the next announcement.
  StopAllRoutines();
  animProtection = false;
  protectionScope_ = 0;
  if (GameObject* copy = copy_.get())
    Destroy(copy);
  copy_ = Ref<GameObject>();
}
