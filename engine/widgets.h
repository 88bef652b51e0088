#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/time.h"

// A picture drawn over its object's rectangle. The sprite is a resource path; the
// colour tints it (white keeps the picture's own colours) and carries the opacity. The
// fill amount reveals the picture from one side (bars) and a tap target image takes
// taps, so a dimming layer or a popup background swallows taps meant for what is behind.
class Image : public Copyable<Image> {
 public:
  enum class Fill { None, Horizontal, Vertical, Radial };

  std::string sprite;
  Color color = Color::White();
  float fillAmount = 1;
  Fill fillMethod = Fill::None;
  bool tapTarget = false;
  // Keep the sprite's own aspect ratio inside the rectangle.
  bool preserveAspect = false;
};

// A line or block of text in the game's font.
class Text : public Copyable<Text> {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  Color color = Color::White();
  float fontSize = 40;
  Align alignment = Align::Center;
  bool bold = true;
  // The least height, in output pixels, its capitals and figures are drawn at however small
  // the window (0: none): a figure the player reads at a glance stays legible, growing past
  // its box if it must.
  float minCapHeight = 0;
  // One line, drawn smaller wherever it would pass its box's width (a label on a pill).
  bool fitWidth = false;
};

// A control. A tap on an interactable button runs its handlers in the order they were
// added; a tap on one that is not interactable is swallowed. The renderer draws a button
// that is not interactable dimmed.
class Button : public Copyable<Button> {
 public:
  bool interactable = true;
  // Esc (a phone's back key) presses it as it does a close control: a question's "No".
  bool cancels = false;
  std::vector<std::function<void()>> onClick;
  // Runs instead on a tap while the button is not interactable, for a control that says
  // why it refuses; the tap is swallowed either way.
  std::function<void()> onRefusedTap;
  // A key that presses this button while it is on screen ("Left", "Right"); empty for none.
  std::string shortcut;

  void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
  // Runs the handlers as a tap does; the hit test decides whether a tap gets here.
  void Click();
};

// A text box the user types into; a tap focuses it, typed text lands in the focused one.
class InputField : public Copyable<InputField> {
 public:
  // The focused field's caret shows for this long, then hides for as long.
  static constexpr Micros kCaretBlinkMicros = 530000;

  std::string text;
  std::string placeholder;
  int characterLimit = 0;  // in bytes; 0 = no limit
  int codePointLimit = 0;  // in characters as a reader counts them; 0 = no limit
  bool interactable = true;
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;
  // Typed text was dropped at a limit: the field can say so while the player types.
  std::function<void()> onLimitReached;

  // Appends typed text, dropping what would pass the limits. Returns whether it changed.
  bool Type(const std::string& typed);
  bool Backspace();
  void EndEdit();
};

// Grows a background to what the screen shows around the design space (Engine::ViewSize),
// so the felt, the bars and the dimming layers reach the edges of any shape of window
// while everything else stays where the design puts it. The object keeps the rectangle the
// design gives it as the least it covers; its parents may move it but are expected not to
// scale or turn it (the scene's layers, a popup's shade). `kWhole` grows it to
// the whole view around its place; a `kTopBand` or `kBottomBand` keeps its edge towards the
// middle, reaches both sides of the view and grows out to the view's top or bottom edge.
class ViewFill : public Copyable<ViewFill> {
 public:
  enum class Reach { kWhole, kTopBand, kBottomBand };
  Reach reach = Reach::kWhole;

  // Sets the object's size and place for a view of `view` design units (centred on the
  // design space's centre); an empty view gives it back its designed rectangle.
  void Fit(Vec2 view);

 private:
  bool designed_ = false;
  Vec3 designPosition_;
  Vec2 designSize_;
};

// A part that lays its scene out for the shape of the window: told the view (Engine::ViewSize)
// once its scene is built, after the backgrounds are fitted, and whenever the view changes.
// Zero (no output) asks for the design as built.
class ViewFitted {
 public:
  virtual ~ViewFitted() = default;
  virtual void FitView(Vec2 view) = 0;
};

// Clips its object's children to its rectangle, when drawing and when hit testing.
class Mask : public Copyable<Mask> {};

// A viewport that shows a window of its content object and clips it (like a mask).
// Scrolling moves the content within the bounds given by the content's size, so the
// content's rectangle must hold everything in it. The desktop turns the wheel, drags (a
// press that moves past a threshold; a press that does not is still a tap), touches and
// the arrow, page and Home/End keys into these calls.
class ScrollView : public Copyable<ScrollView> {
 public:
  bool vertical = true;
  bool horizontal = false;
  // The child whose position scrolls; set by the screen design.
  Ref<GameObject> content;

  // Moves the content by delta design units, clamped so it never leaves the viewport
  // with a gap while there is more to show.
  void ScrollBy(Vec2 delta);
  // Moves the content by whole viewports (`pages` > 0 shows what is further down, or
  // further right for a horizontal view), less a little overlap so the reader keeps place.
  void ScrollPages(float pages);
  // Shows the content's top (left) edge, or its bottom (right) edge.
  void ScrollToStart();
  void ScrollToEnd();
  // How far the content can move from its centre each way along y (0: it all fits).
  float VerticalSlack() const;

  // The share of a viewport that a page keeps in sight from the page before.
  static constexpr float kPageOverlap = 0.15f;
};

// A burst of identical sprites flying out of the object's centre with speed, spread,
// gravity and fade. It emits when its object becomes active (and again each lifetime
// when looping); the engine advances it each frame.
class ParticleBurst : public Copyable<ParticleBurst> {
 public:
  struct Particle {
    Vec2 position;  // relative to the object's centre, in its local units
    float rotation = 0;
    float scale = 1;
    Color color;
  };

  std::string sprite;
  int count = 24;
  float speed = 600;  // design units per second
  float speedJitter = 0.4f;
  float spreadDegrees = 360;
  float directionDegrees = 90;  // the centre of the spread (90 = up)
  float gravity = -900;         // units per second squared along y
  float lifetime = 1.2f;
  float particleSize = 24;
  bool loop = false;
  std::vector<Color> colors{Color::White()};
  std::uint32_t seed = 1;

  void Restart() { elapsed_ = 0; }
  void Advance(Micros dt) { elapsed_ += dt; }
  Micros elapsed() const { return elapsed_; }
  // The particles that show at the current moment (none once a single burst is over).
  std::vector<Particle> Particles() const;

 private:
  Micros elapsed_ = 0;
};
