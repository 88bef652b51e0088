#include "scenes/scene_building.h"

#include <utility>

#include "presentation/art_paths.h"

namespace scene_building {

namespace {

// A one-line text's height for its font size, room for ascenders and descenders.
constexpr float kLineHeight = 1.4f;

}  // namespace

GameObject* Place(const std::string& name, GameObject* parent, Vec3 position, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetLocalPosition(position);
  object->SetSize(size);
  return object;
}

// An object that is found comes back as it stands: position and size apply only to a new one.
GameObject* FindOrPlace(const std::string& name, GameObject* parent, Vec3 position, Vec2 size) {
  if (GameObject* found = parent->Find(name))
    return found;
  return Place(name, parent, position, size);
}

// Adds a new ViewFill at each call, so it is meant to run once per object.
GameObject* FillView(GameObject* object, ViewFill::Reach reach) {
  object->AddComponent<ViewFill>()->reach = reach;
  return object;
}

Image* AddImage(GameObject* object, std::string sprite) {
  Image* image = object->AddComponent<Image>();
  image->sprite = std::move(sprite);
  return image;
}

Image* PlaceImage(const std::string& name, GameObject* parent, Vec3 position, Vec2 size,
                  std::string sprite) {
  return AddImage(Place(name, parent, position, size), std::move(sprite));
}

GameObject* PlaceImageObject(const std::string& name, GameObject* parent, Vec3 position, Vec2 size,
                             std::string sprite) {
  return PlaceImage(name, parent, position, size, std::move(sprite))->gameObject();
}

Text* AddText(GameObject* object, std::string text, float fontSize, Color colour) {
  Text* label = object->AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = colour;
  return label;
}

Text* PlaceText(const std::string& name, GameObject* parent, Vec3 position, std::string text,
                float fontSize, Color colour, float width) {
  // The box height follows the font size: 60 gives a box 84 high.
  GameObject* object = Place(name, parent, position, {width, fontSize * kLineHeight});
  return AddText(object, std::move(text), fontSize, colour);
}

Button* AddButton(GameObject* object, std::function<void()> handler) {
  auto* button = object->AddComponent<Button>();
  button->AddListener(std::move(handler));
  return button;
}

GameObject* MakeDimmingLayer(const std::string& name, GameObject* parent) {
  GameObject* layer = FillView(Place(name, parent, {0, 0, 0}, kScreenSize));
  AddImage(layer, art::paths::kDim)->tapTarget = true;
  // Starts inactive, so whatever opens the popup has to activate the layer as well.
  layer->SetActive(false);
  return layer;
}

// Unlike the dimming layer, the panel is left active; a popup that should start closed has to be
// hidden by its builder.
GameObject* MakePopupPanel(const std::string& name, GameObject* parent, Vec2 size) {
  GameObject* panel = Place(name, parent, {0, 0, 0}, size);
  AddImage(panel, art::paths::kPopupPanel)->tapTarget = true;
  return panel;
}

ParticleBurst* PlaceBurst(const std::string& name, GameObject* parent, Vec3 position, Vec2 size,
                          std::string sprite) {
  auto* burst = Place(name, parent, position, size)->AddComponent<ParticleBurst>();
  burst->sprite = std::move(sprite);
  return burst;
}

Image* PlaceFillBar(const std::string& name, GameObject* parent, Vec3 position, Vec2 size,
                    std::string backSprite, std::string fillSprite, Image::Fill method) {
  // The back is placed first so that the fill, a later sibling of the same size, lies over it.
  // Only the fill is returned; the back can be reached by its name, "scoreBg" for a bar called
  // "score".
  PlaceImage(name + "Bg", parent, position, size, std::move(backSprite));
  Image* fill = PlaceImage(name, parent, position, size, std::move(fillSprite));
  fill->fillMethod = method;
  fill->fillAmount = 0;
  return fill;
}

}  // namespace scene_building
