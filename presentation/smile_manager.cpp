/*
 * Shows emote bubbles at the seats, for the user's picker and for the bots' reactions. Both paths
 * meet in BubbleAction, which checks its arguments and starts BubbleRoutine; that pops the bubble
 * in and calls ImageAction to animate the face and overlay inside it. The timing lives in
 * routines, and those that touch scene objects test their references again after a wait. A match
 * that ends midway leaves the guard and bubbles as they were, so ResetSmileSpamProtector has to
 * follow.
 */
#include "presentation/smile_manager.h"

#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/general_game_settings.h"
#include "presentation/sound_manager.h"

void SmileManager::Awake() {
  PublishInstance(this);
}

void SmileManager::OnDestroy() {
  ClearInstance(this);
}

ScopeId SmileManager::MatchOrSceneScope() const {
  const ScopeId match = engine().MatchScope();
  return match != 0 ? match : Engine::kSceneScope;
}

// ---- the user's emotes ----

void SmileManager::PlayerSmileAction() {
  // The guard is tested here and not in BiddingPopup, which lets SendEmote close the picker after
  // it has started the guard.
  if (smileSpamProtector)
    return;
  BiddingPopup();
}

void SmileManager::SmileAAction() {
  SendEmote(0);
}
void SmileManager::SmileBAction() {
  SendEmote(1);
}
void SmileManager::SmileCAction() {
  SendEmote(2);
}
void SmileManager::SmileDAction() {
  SendEmote(3);
}
void SmileManager::SmileEAction() {
  SendEmote(4);
}
void SmileManager::SmileFAction() {
  SendEmote(5);
}

void SmileManager::SendEmote(int button) {
  const emote_rules::Emote* emote = emote_rules::UserEmote(button);
  if (emote == nullptr) {
    Log::Write("SmileManager: no emote button " + std::to_string(button));
    return;
  }
  // The tapped button sits on the open picker, so the toggle in BiddingPopup closes it. The emote
  // then shows at seat 0, the user's own.
  SmileProtectorAction();
  BiddingPopup();
  BubbleAction(0, emote->mood, emote->imageNo);
}

void SmileManager::SmileProtectorAction() {
  StartRoutine(ProtectorRoutine(), MatchOrSceneScope());
}

// If the routine is stopped during the wait, the flag stays true until ResetSmileSpamProtector
// clears it.
Routine SmileManager::ProtectorRoutine() {
  smileSpamProtector = true;
  co_await Wait(kGuardSeconds);
  smileSpamProtector = false;
}

void SmileManager::BiddingPopup() {
  if (!playerSmileContainer) {
    Log::Write("SmileManager: the emote picker is not in the scene");
    return;
  }
  // The picker is the user's control, not match work: a new match does not cut it short.
  StartRoutine(PickerRoutine(), Engine::kSceneScope);
}

Routine SmileManager::PickerRoutine() {
  GameObject* picker = playerSmileContainer.get();
  if (picker->activeSelf()) {
    // Ends an opening that is still running, which would otherwise change the scale along with the
    // shrink.
    engine().Tweens().KillTarget(picker);
    Sequence shrink = Tween::NewSequence();
    shrink.Append(Tween::Scale(picker, kPickerOvershoot, kPickerCloseStepSeconds))
        .Append(Tween::Scale(picker, 0.0f, kPickerCloseStepSeconds))
        .SetTarget(picker);
    // The wait matches the two shrink steps of 0.1 s, so the picker is switched off as it reaches
    // scale 0.
    co_await Wait(kPickerCloseWaitSeconds);
    if (playerSmileContainer)
      playerSmileContainer->SetActive(false);
    co_return;
  }
  co_await Wait(kPickerOpenDelaySeconds);
  // The picker may be gone after the wait, so the pointer is taken from the Ref again.
  picker = playerSmileContainer.get();
  if (picker == nullptr)
    co_return;
  engine().Tweens().KillTarget(picker);
  picker->SetActive(true);
  picker->SetLocalScale(0.0f);
  Sequence grow = Tween::NewSequence();
  grow.Append(Tween::Scale(picker, kPickerOvershoot, kPickerOpenStepSeconds))
      .Append(Tween::Scale(picker, 1.0f, kPickerOpenStepSeconds))
      .SetTarget(picker);
}

// ---- the bots' reactions ----

void SmileManager::NilFailSmile(int chosenPlayer) {
  StartReactions("NilFailSmile", chosenPlayer, emote_rules::NilFailReactions(chosenPlayer));
}

void SmileManager::ScoreSucceed(int chosenPlayer) {
  StartReactions("ScoreSucceed", chosenPlayer, emote_rules::ScoreSucceedReactions(chosenPlayer));
}

void SmileManager::StartReactions(const char* caller, int chosenPlayer,
                                  std::vector<emote_rules::Reaction> reactions) {
  if (reactions.empty()) {
    Log::Write(std::string("SmileManager.") + caller + ": no seat " + std::to_string(chosenPlayer));
    return;
  }
  // The bots react for their partnerships; solo play has none.
  if (GeneralGameSettings::IsSolo()) {
    Log::Write(std::string("SmileManager.") + caller + ": called in solo play; no reaction");
    return;
  }
  StartRoutine(ReactionRoutine(std::move(reactions)), MatchOrSceneScope());
}

// The list is held by value because the caller returns while the routine is still waiting. One
// random delay precedes the first reaction; a later one can add its own gap, counted from the
// reaction before it.
Routine SmileManager::ReactionRoutine(std::vector<emote_rules::Reaction> reactions) {
  co_await Wait(
      engine().Rand().Range(emote_rules::kReactionDelayMin, emote_rules::kReactionDelayMax));
  for (const emote_rules::Reaction& reaction : reactions) {
    if (reaction.secondsAfterPrevious > 0)
      co_await Wait(reaction.secondsAfterPrevious);
    BubbleAction(reaction.seat, reaction.emote.mood, reaction.emote.imageNo);
  }
}

// ---- the bubbles ----

void SmileManager::BubbleAction(int chosenPlayer, const std::string& state, int imageNo) {
  // BubbleRoutine indexes these lists and uses the references at once without testing them, so a
  // bad seat, mood or image has to be turned away here. The sign is tested on the int, since a
  // negative number turns into a huge one in the cast.
  const auto seat = static_cast<std::size_t>(chosenPlayer);
  if (chosenPlayer < 0 || seat >= smileContainers.size() || seat >= smileA.size() ||
      seat >= smileB.size() || !smileContainers[seat] || !smileA[seat] || !smileB[seat]) {
    Log::Write("SmileManager.BubbleAction: no bubble at seat " + std::to_string(chosenPlayer));
    return;
  }
  const bool good = state == emote_rules::kGood;
  if (!good && state != emote_rules::kBad) {
    Log::Write("SmileManager.BubbleAction: unknown mood \"" + state + "\"");
    return;
  }
  const std::vector<std::string>& faces = good ? goodSmilesA : badSmilesA;
  const std::vector<std::string>& overlays = good ? goodSmilesB : badSmilesB;
  const auto image = static_cast<std::size_t>(imageNo);
  if (imageNo < 0 || image >= faces.size() || image >= overlays.size()) {
    Log::Write("SmileManager.BubbleAction: no " + state + " emote " + std::to_string(imageNo));
    return;
  }
  StartRoutine(BubbleRoutine(chosenPlayer, state, imageNo), MatchOrSceneScope());
}

// The mood is copied into the routine, as a reference to the caller's string could dangle after
// the first wait.
Routine SmileManager::BubbleRoutine(int chosenPlayer, std::string state, int imageNo) {
  const auto seat = static_cast<std::size_t>(chosenPlayer);
  const auto image = static_cast<std::size_t>(imageNo);
  const bool good = state == emote_rules::kGood;
  Ref<GameObject> bubble = smileContainers[seat];
  Ref<Image> face = smileA[seat];
  Ref<Image> overlay = smileB[seat];

  if (!bubble->activeSelf())
    bubble->SetActive(true);
  face->sprite = (good ? goodSmilesA : badSmilesA)[image];
  overlay->sprite = (good ? goodSmilesB : badSmilesB)[image];
  // The bubble is switched on but has no size, so it stays unseen until the pop begins.
  bubble->SetLocalScale(0.0f);
  co_await Wait(kBubbleDelaySeconds);
  if (!bubble || !face || !overlay)
    co_return;

  Sequence pop = Tween::NewSequence();
  pop.Append(Tween::Scale(bubble.get(), kBubbleGrowScale, kBubbleGrowSeconds))
      .Append(Tween::Scale(bubble.get(), 1.0f, kBubbleSettleSeconds))
      .SetEase(Ease::OutBounce)
      .SetTarget(bubble.get());
  if (SoundManager* sound = InstanceOf<SoundManager>())
    sound->PopSound();
  // This starts a routine of its own, so the face and overlay animate while the bubble pops.
  ImageAction(face.get(), overlay.get());
  // Counted from the start of the pop: 0.2 s of growing and 0.3 s of settling leave about 1.7 s at
  // full size.
  co_await Wait(kBubbleShowSeconds);
  if (!bubble)
    co_return;

  // The bubble is switched off when the shrink completes, 0.25 s later. The callback keeps a Ref
  // and tests it, as the object may be gone by then.
  Sequence hide = Tween::NewSequence();
  hide.Append(Tween::Scale(bubble.get(), kBubbleOvershoot, kBubbleOvershootSeconds))
      .Append(Tween::Scale(bubble.get(), 0.0f, kBubbleShrinkSeconds))
      .SetTarget(bubble.get())
      .OnComplete([bubble] {
        if (bubble)
          bubble->SetActive(false);
      });
}

void SmileManager::ImageAction(Image* chosenA, Image* chosenB) {
  if (chosenA == nullptr || chosenB == nullptr) {
    Log::Write("SmileManager.ImageAction: a bubble without its face or overlay");
    return;
  }
  StartRoutine(ImageRoutine(chosenA, chosenB), MatchOrSceneScope());
}

// The raw pointers from ImageAction become Refs here, so the routine can tell after each wait
// whether the images still exist.
Routine SmileManager::ImageRoutine(Ref<Image> chosenA, Ref<Image> chosenB) {
  chosenA->gameObject()->SetLocalScale(0.0f);
  chosenB->color.a = 0;
  co_await Wait(kImageDelaySeconds);
  if (!chosenA || !chosenB)
    co_return;
  GameObject* face = chosenA->gameObject();
  Sequence bounce = Tween::NewSequence();
  bounce.Append(Tween::Scale(face, kFaceOvershoot, kFaceOvershootSeconds))
      .Append(Tween::Scale(face, kFaceUndershoot, kFaceUndershootSeconds))
      .Append(Tween::Scale(face, 1.0f, kFaceSettleSeconds))
      .SetTarget(face);
  // The bounce takes 0.15 + 0.1 + 0.05 s, so the overlay starts to fade in just as the face
  // settles.
  co_await Wait(kOverlayDelaySeconds);
  if (chosenB)
    Tween::Fade(chosenB.get(), 1.0f, kOverlayFadeSeconds);
}

void SmileManager::ResetSmileSpamProtector() {
  smileSpamProtector = false;
  for (const Ref<GameObject>& bubble : smileContainers) {
    if (!bubble || !bubble->activeSelf())
      continue;
    // The tweens end first, because a running one would write the scale again after it is set to
    // 0.
    engine().Tweens().KillTarget(bubble.get());
    bubble->SetLocalScale(0.0f);
    bubble->SetActive(false);
  }
}
