#pragma once

// Resource paths of pictures the table's design needs beyond the ones the game code names
// itself: the felt, the popups' parts, icons, effects and decorations. Scene builders use these
// constants so that a typo fails to compile instead of showing the missing-picture checker.
// Every one is painted by the desktop's art library (art::Has is true for each). The list sits
// here, below both the scenes and the desktop, so that each includes it without reaching into
// the other.
namespace art::paths {

// Table.
inline constexpr const char* kFelt = "Images/Table/Felt";  // neutral: tinted by the theme
inline constexpr const char* kTurnIndicator = "Images/Table/TurnIndicator";
inline constexpr const char* kTurnRipple = "Images/Table/TurnRipple";  // the "AnimPoint" ring
inline constexpr const char* kThrowSpot = "Images/Table/ThrowSpot";
inline constexpr const char* kBannerCover = "Images/Table/BannerCover";
inline constexpr const char* kTopBar = "Images/Table/TopBar";

// Small parts shared by many screens.
inline constexpr const char* kWhite = "Images/Common/White";  // a plain square to tint
inline constexpr const char* kDim = "Images/Common/Dim";      // the dimming layer
inline constexpr const char* kTick = "Images/Common/Tick";
inline constexpr const char* kCross = "Images/Common/Cross";
inline constexpr const char* kStar = "Images/Common/Star";
inline constexpr const char* kProgressBg = "Images/Common/ProgressBg";
inline constexpr const char* kProgressFill = "Images/Common/ProgressFill";
inline constexpr const char* kNotification = "Images/Common/Notification";
inline constexpr const char* kCoin = "Images/Common/Coin";

// Seat panels.
inline constexpr const char* kAvatarRing = "Images/PlayerBoard/AvatarRing";
inline constexpr const char* kTrickBox = "Images/PlayerBoard/TrickBox";

// Bidding.
inline constexpr const char* kBidPopup = "Images/Bidding/PopupBg";
inline constexpr const char* kBidTopIcon = "Images/Bidding/TopIcon";
inline constexpr const char* kBidConfirm = "Images/Bidding/ConfirmButton";
inline constexpr const char* kHintOn = "Images/Bidding/HintOn";
inline constexpr const char* kHintOff = "Images/Bidding/HintOff";
inline constexpr const char* kBidWarning = "Images/Bidding/WarningPlate";
inline constexpr const char* kPointIndicator = "Images/Bidding/PointIndicator";
inline constexpr const char* kSuccessMark = "Images/Bidding/SuccessMark";
inline constexpr const char* kTrickDot = "Images/Bidding/Dot";  // white: tinted per state
inline constexpr const char* kNilMarker = "Images/Bidding/NilMarker";
inline constexpr const char* kNilFail = "Images/Bidding/NilFail";

// Scoreboard.
inline constexpr const char* kScoreboard = "Images/Scoreboard/Board";
inline constexpr const char* kScoreTeamA = "Images/Scoreboard/TeamBlue";
inline constexpr const char* kScoreTeamB = "Images/Scoreboard/TeamRed";
inline constexpr const char* kScoreSoloBlue = "Images/Scoreboard/SoloBlue";
inline constexpr const char* kScoreSoloRed = "Images/Scoreboard/SoloRed";
inline constexpr const char* kScoreSoloPurple = "Images/Scoreboard/SoloPurple";
inline constexpr const char* kScoreSoloGold = "Images/Scoreboard/SoloGold";
inline constexpr const char* kScoreTick = "Images/Scoreboard/Tick";

// Settings rows beyond the ones the settings code names itself.
inline constexpr const char* kSettingName = "Images/BigSetting/Icons/Name";
inline constexpr const char* kSettingLength = "Images/BigSetting/Icons/Length";
inline constexpr const char* kSettingReset = "Images/BigSetting/Icons/Reset";
inline constexpr const char* kSettingDifficulty = "Images/BigSetting/Icons/Difficulty";

// Table controls in the top bar.
inline constexpr const char* kNewGameButton = "Images/TopBar/NewGame";
inline constexpr const char* kSettingsButton = "Images/TopBar/Settings";
inline constexpr const char* kStatisticsButton = "Images/TopBar/Statistics";
inline constexpr const char* kGoalsButton = "Images/TopBar/Goals";
inline constexpr const char* kInMatchSettingsButton = "Images/TopBar/InMatchSettings";

// Popups.
inline constexpr const char* kPopupPanel = "Images/Popup/Panel";
inline constexpr const char* kPopupRibbon = "Images/Popup/Ribbon";
inline constexpr const char* kPopupClose = "Images/Popup/CloseButton";
inline constexpr const char* kPopupRow = "Images/Popup/Row";
inline constexpr const char* kButtonGreen = "Images/Popup/ButtonGreen";
inline constexpr const char* kButtonBlue = "Images/Popup/ButtonBlue";
inline constexpr const char* kButtonOrange = "Images/Popup/ButtonOrange";
inline constexpr const char* kButtonRed = "Images/Popup/ButtonRed";
inline constexpr const char* kWarningIcon = "Images/Popup/Warning";
inline constexpr const char* kIconSettings = "Images/Popup/Icons/Settings";
inline constexpr const char* kIconNewGame = "Images/Popup/Icons/NewGame";
inline constexpr const char* kIconStatistics = "Images/Popup/Icons/Statistics";
inline constexpr const char* kIconGoals = "Images/Popup/Icons/Goals";
inline constexpr const char* kIconLayout = "Images/Popup/Icons/Layout";
inline constexpr const char* kIconAvatars = "Images/Popup/Icons/Avatars";
inline constexpr const char* kIconQuestion = "Images/Popup/Icons/Question";
inline constexpr const char* kIconLevel = "Images/Popup/Icons/Level";
inline constexpr const char* kAvatarSelected = "Images/Popup/AvatarSelected";

// New-game and layout popups.
inline constexpr const char* kRelaxIcon = "Images/NewGame/RelaxIcon";
inline constexpr const char* kCompetitiveIcon = "Images/NewGame/CompetitiveIcon";
inline constexpr const char* kExpertIcon = "Images/NewGame/ExpertIcon";
inline constexpr const char* kLayoutSingle = "Images/Layout/SingleLine";
inline constexpr const char* kLayoutTwo = "Images/Layout/TwoLines";
inline constexpr const char* kLayoutLow = "Images/Layout/LowFirst";
inline constexpr const char* kLayoutHigh = "Images/Layout/HighFirst";
inline constexpr const char* kStepMark = "Images/Layout/StepMark";
inline constexpr const char* kStepMarkOn = "Images/Layout/StepMarkOn";

// Round end and match end.
inline constexpr const char* kTitleRibbon = "Images/EndTurn/TitleRibbon";
inline constexpr const char* kTrophy = "Images/EndTurn/Trophy";
inline constexpr const char* kEndNil = "Images/EndTurn/NilMark";
inline constexpr const char* kEndNilFail = "Images/EndTurn/NilFailMark";
inline constexpr const char* kLightBurst = "Images/EndTurn/Burst";
inline constexpr const char* kGoldSpades = "Images/EndTurn/GoldSpades";
inline constexpr const char* kOliveCrown = "Images/EndTurn/OliveCrown";
inline constexpr const char* kTrumpetLeft = "Images/EndTurn/TrumpetLeft";
inline constexpr const char* kTrumpetRight = "Images/EndTurn/TrumpetRight";

// Particles and confetti (ParticleBurst sprites).
inline constexpr const char* kSpark = "Images/Effects/Spark";
inline constexpr const char* kGlow = "Images/Effects/Glow";
inline constexpr const char* kConfetti[] = {"Images/Effects/Confetti0", "Images/Effects/Confetti1",
                                            "Images/Effects/Confetti2", "Images/Effects/Confetti3",
                                            "Images/Effects/Confetti4", "Images/Effects/Confetti5"};

// The spades-broken announcement.
inline constexpr const char* kSpadesWhole = "Images/SpadesBroken/Spade";
inline constexpr const char* kSpadesBroken = "Images/SpadesBroken/BrokenSpade";
inline constexpr const char* kSpadesCaption = "Images/SpadesBroken/Caption";
inline constexpr const char* kSpadesShard = "Images/SpadesBroken/Shard";

// Emotes: face i and its overlay for each mood, image numbers 0 to 2, plus the bubble, the
// user's picker and its button.
inline constexpr const char* kGoodFaces[] = {"Images/Emotes/Good0", "Images/Emotes/Good1",
                                             "Images/Emotes/Good2"};
inline constexpr const char* kGoodOverlays[] = {
    "Images/Emotes/Good0Overlay", "Images/Emotes/Good1Overlay", "Images/Emotes/Good2Overlay"};
inline constexpr const char* kBadFaces[] = {"Images/Emotes/Bad0", "Images/Emotes/Bad1",
                                            "Images/Emotes/Bad2"};
inline constexpr const char* kBadOverlays[] = {
    "Images/Emotes/Bad0Overlay", "Images/Emotes/Bad1Overlay", "Images/Emotes/Bad2Overlay"};
inline constexpr const char* kEmoteBubble = "Images/Emotes/Bubble";
inline constexpr const char* kEmotePicker = "Images/Emotes/PickerBg";
inline constexpr const char* kEmoteButton = "Images/Emotes/Button";

// Levels and statistics.
inline constexpr const char* kLevelUpBg = "Images/LevelUp/Bg";
inline constexpr const char* kLevelRibbon = "Images/LevelUp/Ribbon";
inline constexpr const char* kLevelCrown = "Images/LevelUp/Crown";
inline constexpr const char* kLevelBurst = "Images/LevelUp/Burst";
inline constexpr const char* kLevelBadge = "Images/LevelUp/LevelBadge";
inline constexpr const char* kStatTile = "Images/StatisticPopup/Tile";
inline constexpr const char* kMatchEmpty = "Images/StatisticPopup/MatchEmpty";
// The rate dials: a round track with a dark centre for the number, and the ring that fills
// radially over it (transparent in the middle, so the fill never runs under the number).
inline constexpr const char* kDialTrack = "Images/StatisticPopup/DialTrack";
inline constexpr const char* kDialRing = "Images/StatisticPopup/DialRing";

// Daily goals and badges.
inline constexpr const char* kGoalTricks = "Images/Goals/Tricks";
inline constexpr const char* kGoalNil = "Images/Goals/Nil";
inline constexpr const char* kGoalWin = "Images/Goals/Win";
inline constexpr const char* kGoalCard = "Images/Goals/GoalCard";
inline constexpr const char* kGoalClaim = "Images/Goals/ClaimButton";
inline constexpr const char* kGoalTab = "Images/Goals/Tab";
inline constexpr const char* kGoalTabActive = "Images/Goals/TabActive";
inline constexpr const char* kBadgeLock = "Images/Badges/Lock";
inline constexpr const char* kBadgeHighlight = "Images/Badges/Highlight";
inline constexpr const char* kBadgeFrame = "Images/Badges/Frame";
// Badge medals are "Images/Badges/" + code: "B1" to "B4", "G1" to "G4", "W1" to "W4",
// "N1" to "N4".
inline constexpr const char* kBadgePrefix = "Images/Badges/";

// The splash screen.
inline constexpr const char* kSplashBg = "Images/Splash/Bg";
inline constexpr const char* kSplashLogo = "Images/Splash/Logo";
inline constexpr const char* kSplashCircle = "Images/Splash/LogoCircle";

}  // namespace art::paths
