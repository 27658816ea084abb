// The controls panel of the main menu's settings (hand, control size,
// scoped sensitivity, inverted look, vibration, text size, high-contrast
// reticle, moving the controls) and the bar of its edit mode.
#pragma once

namespace sniper {

class GameObject;
class World;

// Builds the panel under `canvasRoot`, hidden, with a CONTROLS button on
// `settingsPanel` that opens it (and hides the settings until it closes).
void buildControlsPanel(World& w, GameObject& canvasRoot, GameObject& settingsPanel);

}  // namespace sniper
