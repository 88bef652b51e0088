#pragma once

class Engine;
class GameObject;

namespace desktop {

// What Esc (and a phone's back key) does, with no knowledge of the game: the topmost close
// control a player could tap right now. A close control is an active object whose name
// contains "close" (any case: "CloseButton", "SettingsClose"), or whose Button says it
// cancels (a question's "No"), and that carries an interactable Button; "topmost" is the latest in
// drawing order, and "could tap" means the engine's own hit test at its centre finds that very
// object, so a control under a dimming layer or behind another popup is passed over. Null when
// there is none.
GameObject* FindCloseControl(const Engine& engine);

}  // namespace desktop
