// Late step of the camera rig and its component roster.
#include "platform/components/camera/CameraRig.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/LiveCamera.h"
#include "platform/components/camera/CameraBrain.h"
#include "platform/components/camera/DollyCart.h"
#include "platform/components/camera/FollowCamera.h"
#include "platform/components/camera/VirtualCamera.h"

namespace sniper {

namespace {
// Enlisting the same component twice leaves one entry, so a cart is not advanced twice in a frame.
// New entries go to the end, which keeps the roster in the order they came on.
template <class T>
void addTo(std::vector<Ref<T>>& roster, T& c) {
  Ref<T> r(&c);
  if (std::find(roster.begin(), roster.end(), r) == roster.end()) roster.push_back(r);
}
template <class T>
void removeFrom(std::vector<Ref<T>>& roster, T& c) {
  Ref<T> r(&c);
  // Handles of destroyed components read empty; drop those too.
  std::erase_if(roster, [&](const Ref<T>& x) { return x == r || !x; });
}
// Builds a separate list, so a component that enlists or delists itself while a step is running
// does not invalidate the loop over it; a newcomer waits until the list is next built.
template <class T>
std::vector<T*> live(const std::vector<Ref<T>>& roster) {
  std::vector<T*> out;
  out.reserve(roster.size());
  for (const auto& r : roster)
    if (T* c = r.get()) out.push_back(c);
  return out;
}
}  // namespace

CameraRig::CameraRig(Engine& engine) : engine_(engine) {
  // The chooser gets its world as an argument and captures nothing, so it holds no pointer back to
  // this rig.
  engine.service<LiveCameraSelector>().setChooser([](World& w) { return CameraBrain::liveView(w); });
}

std::vector<DollyCart*> CameraRig::carts() const { return live(carts_); }
std::vector<FollowCamera*> CameraRig::followCameras() const { return live(follows_); }
std::vector<VirtualCamera*> CameraRig::virtualCameras() const { return live(cameras_); }
std::vector<CameraBrain*> CameraRig::brains() const { return live(brains_); }

void CameraRig::enlist(DollyCart& c) { addTo(carts_, c); }
void CameraRig::enlist(FollowCamera& c) { addTo(follows_, c); }
void CameraRig::enlist(VirtualCamera& c) { addTo(cameras_, c); }
void CameraRig::enlist(CameraBrain& c) { addTo(brains_, c); }
void CameraRig::delist(DollyCart& c) { removeFrom(carts_, c); }
void CameraRig::delist(FollowCamera& c) { removeFrom(follows_, c); }
void CameraRig::delist(VirtualCamera& c) { removeFrom(cameras_, c); }
void CameraRig::delist(CameraBrain& c) { removeFrom(brains_, c); }

// Each stage reads what the earlier ones placed: a virtual camera may ride on a cart, and its aim
// depends on where it and its target now stand, so running aims or brains earlier would show last
// frame's placement.
void CameraRig::lateFrame() {
  const double dt = engine_.clock().delta;
  for (DollyCart* c : carts()) c->advance(dt);
  for (FollowCamera* f : followCameras()) f->follow(dt);
  for (VirtualCamera* v : virtualCameras()) v->applyAim();
  for (CameraBrain* b : brains()) b->apply();
}

}  // namespace sniper
