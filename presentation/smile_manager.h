#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "presentation/emote_rules.h"

class GameObject;
class Image;

// The emote bubbles next to the seats. The user sends one of six emotes from a small
// picker (and then cannot open it again for 3 s); the bots react on their own when a Nil
// fails (NilManager) or a partnership's trick makes its bid exactly (ScoreboardManager),
// both in team play only. The bubbles, the reactions and the picker's 3 s guard belong to
// the match in play: a new match stops them and the match driver puts them back with
// ResetSmileSpamProtector. The picker itself belongs to the scene.
class SmileManager : public Behaviour {
 public:
  // Set with the screen's design. Element i of the A list is emote i's face, element i of
  // the B list the overlay drawn with it.
  std::vector<std::string> goodSmilesA;
  std::vector<std::string> goodSmilesB;
  std::vector<std::string> badSmilesA;
  std::vector<std::string> badSmilesB;
  // Per seat 0 to 3: the bubble, and the face and overlay images inside it.
  std::vector<Ref<GameObject>> smileContainers;
  std::vector<Ref<Image>> smileA;
  std::vector<Ref<Image>> smileB;
  // The user's emote picker with its six buttons.
  Ref<GameObject> playerSmileContainer;

  // True for 3 s after the user sends an emote; the picker button does nothing meanwhile.
  bool smileSpamProtector = false;

  void Awake() override;
  void OnDestroy() override;

  // The user's emote button: opens or closes the picker unless the guard holds.
  void PlayerSmileAction();
  // The six picker buttons.
  void SmileAAction();
  void SmileBAction();
  void SmileCAction();
  void SmileDAction();
  void SmileEAction();
  void SmileFAction();

  // Timed bot reactions; the caller does not wait for them.
  void NilFailSmile(int chosenPlayer);
  void ScoreSucceed(int chosenPlayer);

  // One bubble at a seat: `state` is "good" or "bad", `imageNo` 0 to 2.
  void BubbleAction(int chosenPlayer, const std::string& state, int imageNo);
  void ImageAction(Image* chosenA, Image* chosenB);
  // Opens or closes the picker.
  void BiddingPopup();
  // Holds the guard for 3 s.
  void SmileProtectorAction();

  // Puts back what a stopped match's emote routines would have finished: the guard is
  // released and any bubble left showing is taken down.
  void ResetSmileSpamProtector();

  static constexpr double kGuardSeconds = 3.0;
  // The bubble.
  static constexpr double kBubbleDelaySeconds = 0.2;
  static constexpr float kBubbleGrowScale = 2.0f;
  static constexpr double kBubbleGrowSeconds = 0.2;
  static constexpr double kBubbleSettleSeconds = 0.3;
  static constexpr double kBubbleShowSeconds = 2.2;
  static constexpr float kBubbleOvershoot = 1.2f;
  static constexpr double kBubbleOvershootSeconds = 0.1;
  static constexpr double kBubbleShrinkSeconds = 0.15;
  // The face and overlay inside it.
  static constexpr double kImageDelaySeconds = 0.2;
  static constexpr float kFaceOvershoot = 1.6f;
  static constexpr float kFaceUndershoot = 0.9f;
  static constexpr double kFaceOvershootSeconds = 0.15;
  static constexpr double kFaceUndershootSeconds = 0.1;
  static constexpr double kFaceSettleSeconds = 0.05;
  static constexpr double kOverlayDelaySeconds = 0.3;
  static constexpr double kOverlayFadeSeconds = 0.5;
  // The picker.
  static constexpr float kPickerOvershoot = 1.2f;
  static constexpr double kPickerCloseStepSeconds = 0.1;
  static constexpr double kPickerCloseWaitSeconds = 0.2;
  static constexpr double kPickerOpenDelaySeconds = 0.1;
  static constexpr double kPickerOpenStepSeconds = 0.15;

 private:
  Routine ReactionRoutine(std::vector<emote_rules::Reaction> reactions);
  void StartReactions(const char* caller, int chosenPlayer,
                      std::vector<emote_rules::Reaction> reactions);
  Routine BubbleRoutine(int chosenPlayer, std::string state, int imageNo);
  Routine ImageRoutine(Ref<Image> chosenA, Ref<Image> chosenB);
  Routine PickerRoutine();
  Routine ProtectorRoutine();
  void SendEmote(int button);
  // The scope of the match in play, or the scene's before the first deal.
  ScopeId MatchOrSceneScope() const;
};
