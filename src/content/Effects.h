// The scene effects as this game's author puts them on content: a gold
// gradient on headline texts, spins for menu decorations and map fans, and
// screen distortion (the scope's lens, the bullet's heat trail) with the
// camera set-up it needs. Each helper is one line in a scene builder or
// template recipe.
#pragma once

namespace sniper {

class GameObject;
class PostProcessLayer;
class RotatingUI;
class TextGradient;
class World;
class fanrotation;

// Gold, bright at the top and deep at the bottom: game title, "MISSION COMPLETE".
TextGradient& addTitleGradient(GameObject& text);
// Slow spin of a menu decoration (a badge, the sunburst behind a title).
RotatingUI& addMenuRotator(GameObject& decoration, float degreesPerFrame = 0.1f);
// Half a degree a frame about the object's own up axis: fans, turntables.
fanrotation& addFanRotation(GameObject& fan);
// A three-bladed fan turning on top of a map pole (a "cylinder" pole, two
// units tall before scaling). Made beside the pole, not under it, so the
// pole's stretched scale does not stretch the blades. Returns the fan.
GameObject& addPoleFan(GameObject& pole);

// Lets `camera` show distortion emitters: a post-process layer on it, one
// global distortion volume per scene, and the emitter materials.
PostProcessLayer& addDistortionCamera(World& world, GameObject& camera);
// The scope's lens: an emitter just in front of `camera` whose rim bends
// the edge of the scope's round view, sized to the camera's field of view
// each frame, plus addDistortionCamera. With `scopeOverlay` the lens shows
// only while that object (the scope picture) is active; without, always.
GameObject& addScopeDistortion(World& world, GameObject& camera, GameObject* scopeOverlay = nullptr);
// A shimmering heat trail behind a bullet: an emitter child stretched
// backwards. Seen by cameras set up with addDistortionCamera.
GameObject& addHeatTrail(GameObject& bullet);

}  // namespace sniper
