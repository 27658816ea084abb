// Window, input mapping, frame drawing, pacing and screenshots.
#include "frontend/WindowFrontend.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#ifndef __EMSCRIPTEN__
#include <future>
#endif
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "frontend/AdsOverlay.h"
#include "frontend/Gl.h"
#include "frontend/WindowLibraries.h"
#include "platform/services/AssetManifest.h"
#include "platform/core/Engine.h"
#include "platform/render/LiveCamera.h"
#include "platform/render/Materials.h"
#include "platform/input/PointerInput.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Rendering.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/ControlArrangement.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/CinematicView.h"

namespace sniper {
namespace {

// Look input per reference pixel of finger drag, and per pixel of captured
// mouse motion: the first-person framework's own sensitivity applies on top.
constexpr float kLookPerTouchPixel = 0.1f;
constexpr float kLookPerMousePixel = 0.1f;
constexpr float kWheelNotchesPerPinchDoubling = 5.f;
// The player's view counts as zoomed in at or below this field of view.
constexpr float kZoomedFieldOfView = 50.f;

// Has to be called before glfwTerminate(), and returns a copy because GLFW owns the text and may
// drop it on the next error.
std::string glfwLastError() {
#ifdef __EMSCRIPTEN__
  return "the browser refused a WebGL 2 context";
#else
  const char* text = nullptr;
  glfwGetError(&text);
  return text ? text : "unknown GLFW error";
#endif
}

// Works only once init() has set the window's user pointer, which is why that happens before the
// callbacks are installed.
WindowFrontend* self(GLFWwindow* w) { return static_cast<WindowFrontend*>(glfwGetWindowUserPointer(w)); }

// SNIPER_FONT comes first so that it overrides the installed fonts. The last entry is relative to
// the working directory.
std::vector<std::string> fontCandidates() {
  std::vector<std::string> files;
  if (const char* f = std::getenv("SNIPER_FONT")) files.emplace_back(f);
  files.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  files.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  files.emplace_back("data/fonts/DejaVuSans-Bold.ttf");
  return files;
}

// The bindings' fire button `i`, or null when there are fewer.
const InputBindings::FireButton* fireButton(const InputBindings& b, std::size_t i) {
  return i < b.fireButtons.size() ? &b.fireButtons[i] : nullptr;
}

#ifdef __EMSCRIPTEN__
EM_BOOL touchEvent(int type, const EmscriptenTouchEvent* e, void* user);
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// Emscripten's GLFW also turns every touch into a left-button press, move
// and release at wherever the mouse last was. Fingers come in once, as
// fingers, through touchEvent(); else each tap would also click what lies
// under the old mouse position (and fire the range's rifle, which reads the
// mouse button).
EM_JS(void, stopTouchesActingAsMouse, (), {
  if (typeof GLFW === 'undefined' || !Module['canvas']) return;
  const canvas = Module['canvas'];
  canvas.removeEventListener('touchstart', GLFW.onMouseButtonDown, true);
  canvas.removeEventListener('touchmove', GLFW.onMousemove, true);
  canvas.removeEventListener('touchend', GLFW.onMouseButtonUp, true);
  canvas.removeEventListener('touchcancel', GLFW.onMouseButtonUp, true);
});
#endif

namespace {

// What opening the window made before the engine joined it.
struct GlfwOpenedWindow final : OpenedWindow {
  GLFWwindow* window = nullptr;
  std::string glVersion;
  std::unique_ptr<UiPainter> painter;
  std::unique_ptr<ClipBaker> clips;
#ifndef __EMSCRIPTEN__
  std::future<SoundOutput::Device> sound;  // being opened on a worker
#endif

  SoundOutput::Device takeSound() {
#ifdef __EMSCRIPTEN__
    return SoundOutput::openDevice();  // no threads: opened when needed
#else
    return sound.get();
#endif
  }

  ~GlfwOpenedWindow() override {
#ifndef __EMSCRIPTEN__
    if (sound.valid()) {
      SoundOutput::Device d = sound.get();
      SoundOutput::closeDevice(d);
    }
#endif
    if (window) {
      glfwDestroyWindow(window);
      glfwTerminate();
    }
  }
};

std::unique_ptr<GlfwOpenedWindow> openGlfwWindow(const FrontendOptions& options, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  auto opened = std::make_unique<GlfwOpenedWindow>();
  // Opening the window takes a while (the display, the GL driver): the
  // font, the sound clips and the sound device are made meanwhile on
  // worker threads (in the browser, which has no threads, when first
  // needed).
  opened->painter = std::make_unique<UiPainter>();
  opened->painter->preloadFont(fontCandidates());
  opened->clips = SoundOutput::bakeAhead();
#ifndef __EMSCRIPTEN__
  opened->sound = std::async(std::launch::async, &SoundOutput::openDevice);
#endif
  if (std::string why; !loadWindowLibraries(&why)) return fail("no window libraries: " + why);
  if (!glfwInit()) return fail("no display for a window: " + glfwLastError());
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  int width = options.width, height = options.height;
  GLFWmonitor* monitor = options.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
  if (const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr) {
    width = mode->width;
    height = mode->height;
  }
  opened->window = glfwCreateWindow(width, height, options.title.c_str(), monitor, nullptr);
  if (!opened->window) {
    // Some X servers only offer OpenGL ES through EGL.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    opened->window = glfwCreateWindow(width, height, options.title.c_str(), monitor, nullptr);
  }
  if (!opened->window) {
    std::string why = glfwLastError();
    glfwTerminate();
    return fail("could not open an OpenGL ES 3 window: " + why);
  }
  glfwMakeContextCurrent(opened->window);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  opened->glVersion = version ? version : "";
  if (opened->glVersion.find("OpenGL ES 3") == std::string::npos)
    return fail("the window's context is not OpenGL ES 3 (" + opened->glVersion + ")");
  return opened;
}

}  // namespace

std::unique_ptr<OpenedWindow> Frontend::openWindow(const FrontendOptions& options, std::string* error) {
  return openGlfwWindow(options, error);
}

std::unique_ptr<Frontend> Frontend::create(Engine& engine, const FrontendOptions& options,
                                           std::string* error, std::unique_ptr<OpenedWindow> opened) {
  return WindowFrontend::open(engine, options, error, std::move(opened));
}

std::unique_ptr<Frontend> WindowFrontend::open(Engine& engine, const FrontendOptions& options,
                                               std::string* error, std::unique_ptr<OpenedWindow> opened) {
  std::unique_ptr<WindowFrontend> f(new WindowFrontend(engine));
  if (!f->init(options, error, std::move(opened))) return nullptr;
  engine.world().addSystem(f.get());
  return f;
}

WindowFrontend::WindowFrontend(Engine& engine) : engine_(engine) {}

bool WindowFrontend::sceneReadsTouchControls() const {
  if (bindings_.controlsReader.empty()) return false;
  for (Script* s : engine_.world().scripts())
    if (s && s->isActiveAndEnabled() && s->className() == bindings_.controlsReader) return true;
  return false;
}

void WindowFrontend::chooseBindings() {
  std::set<std::string> classes;
  for (Script* s : engine_.world().scripts())
    if (s) classes.insert(std::string(s->className()));
  const InputBindings* chosen = &bindingSets_.front();
  for (const InputBindings& b : bindingSets_)
    if (!b.controlsReader.empty() && classes.count(b.controlsReader)) {
      chosen = &b;
      break;
    }
  if (chosen->controlsReader == bindings_.controlsReader) return;
  TouchInput& in = engine_.service<TouchInput>();
  for (const auto& [name, value] : fedAxes_)
    if (value != 0.f) in.setAxis(name, 0.f);
  for (const auto& [name, down] : fedButtons_)
    if (down) in.setButton(name, false, kKeyboardFinger);
  fedAxes_.clear();
  fedButtons_.clear();
  bindings_ = *chosen;
}

WindowFrontend::~WindowFrontend() {
  engine_.world().removeSystem(this);
#ifdef __EMSCRIPTEN__
  sound_.reset();
#else
  // Closing the sound device waits for its mixer thread to stop: it closes
  // on a worker while the window goes, which touches nothing of the engine.
  std::thread closingSound([sound = std::move(sound_)]() mutable { sound.reset(); });
#endif
  if (window_) {
    glfwMakeContextCurrent(window_);
    // GL objects go while their context still lives.
    scene_.reset();
    painter_.reset();
    glfwDestroyWindow(window_);
    glfwTerminate();
  }
#ifndef __EMSCRIPTEN__
  closingSound.join();
#endif
}

bool WindowFrontend::init(const FrontendOptions& options, std::string* error,
                          std::unique_ptr<OpenedWindow> opened) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  bindingSets_ = options.bindings;
  if (bindingSets_.empty()) bindingSets_.emplace_back();
  bindings_ = bindingSets_.front();
  // The only kind of opened window there is.
  std::unique_ptr<GlfwOpenedWindow> start(static_cast<GlfwOpenedWindow*>(opened.release()));
  if (!start) start = openGlfwWindow(options, error);
  if (!start) return false;
  window_ = std::exchange(start->window, nullptr);
  painter_ = std::move(start->painter);
  const std::string glVersion = start->glVersion;
  glfwMakeContextCurrent(window_);

  std::string why, fontWhy;
  scene_ = std::make_unique<SceneRenderer>();
  scene_->meshes().useManifest(engine_.service<AssetManifest>(), engine_.log());
  if (!scene_->init(&why) || !painter_->init(fontCandidates(), &why, &fontWhy))
    return fail("could not set up drawing: " + why);
  if (!fontWhy.empty()) engine_.log().error("window: " + fontWhy + "; text is not drawn");
  engine_.log().info("window: " + glVersion + ", " +
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  glfwSetWindowUserPointer(window_, this);
  glfwSetKeyCallback(window_, [](GLFWwindow* w, int k, int, int action, int) { self(w)->onKey(k, action); });
  glfwSetCharCallback(window_, [](GLFWwindow* w, unsigned c) { self(w)->onCharacter(c); });
  glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int b, int action, int) { self(w)->onMouseButton(b, action); });
  glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) { self(w)->onCursor(x, y); });
  glfwSetScrollCallback(window_, [](GLFWwindow* w, double, double dy) { self(w)->onScroll(dy); });
  glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
    if (!focused) self(w)->releaseEverything();
  });
#ifdef __EMSCRIPTEN__
  emscripten_set_touchstart_callback("#canvas", this, EM_TRUE, touchEvent);
  emscripten_set_touchmove_callback("#canvas", this, EM_TRUE, touchEvent);
  emscripten_set_touchend_callback("#canvas", this, EM_TRUE, touchEvent);
  emscripten_set_touchcancel_callback("#canvas", this, EM_TRUE, touchEvent);
  stopTouchesActingAsMouse();
#endif

  // Services that are Systems join the frame loop when first made; make them
  // now, never from inside a frame step.
  engine_.service<TouchInput>();
  engine_.service<PointerInput>();
  engine_.service<RenderSettings>();
  engine_.service<LiveCameraSelector>();
  engine_.service<AudioDevice>();
  engine_.service<PostProcessStack>();
  engine_.service<Materials>();
  engine_.service<UiMeshCache>();
  engine_.service<CinematicView>();
  sound_ = std::make_unique<SoundOutput>(engine_, std::move(start->clips), start->takeSound());
  glfwGetFramebufferSize(window_, &width_, &height_);
  sceneLoaded();  // the window may open after the first scene was built
  return true;
}

bool WindowFrontend::closeRequested() const { return glfwWindowShouldClose(window_) != 0; }

// Converts GLFW's window coordinates, y down from the top left, to framebuffer pixels with y up
// from the bottom left. With an 800 by 600 window on a 1600 by 1200 framebuffer, (100, 50) becomes
// (200, 1100).
Vec2 WindowFrontend::toScreen(double x, double y) const {
  int ww = 1, wh = 1;
  glfwGetWindowSize(window_, &ww, &wh);
  float sx = static_cast<float>(width_) / static_cast<float>(std::max(ww, 1));
  float sy = static_cast<float>(height_) / static_cast<float>(std::max(wh, 1));
  return {static_cast<float>(x) * sx, static_cast<float>(height_) - static_cast<float>(y) * sy};
}

// --- Input ---------------------------------------------------------------------

void WindowFrontend::sampleInput() {
  followWorld();
  mouseMotion_ = Vec2(0.f);
  scroll_ = 0.f;
  keysTapped_.clear();
  glfwPollEvents();
  updateCapture();
  takeBackBadDrops(layout_);
  forwardControlEvents();
  feedTouchInput();
  if (sound_) sound_->update();
}

void WindowFrontend::followWorld() {
  glfwGetFramebufferSize(window_, &width_, &height_);
  auto& settings = engine_.service<RenderSettings>();
  settings.screenWidth = width_;
  settings.screenHeight = height_;

  // Events land on this frame's layout.
  World& world = engine_.world();
  // The canvas lays out above (and below) the banners' strips, so no
  // banner covers a button.
  float bottomStrip = 0.f, topStrip = 0.f;
  if (bannersShown())
    for (const BannerOnScreen& b : engine_.service<AdsService>().banners()) {
      const ScreenRect r = adsoverlay::bannerRect(b, width_, height_);
      if (r.y <= 0.5f) bottomStrip = std::max(bottomStrip, r.h);
      else if (r.y + r.h >= static_cast<float>(height_) - 0.5f) topStrip = std::max(topStrip, r.h);
    }
  ControlArrangement& arrangement = engine_.service<ControlArrangement>();
  UiLayout layout(static_cast<float>(width_), static_cast<float>(height_),
                  SafeInsets{0.f, 0.f, bottomStrip, topStrip}, &arrangement);
  layout_ = layout;
  updatePortrait(layout.portrait());
  const bool editing = arrangement.editing && !portrait_;
  relayout(layout);
  // In the edit mode every control shows, so each can be put in its place.
  const CinematicView& film = engine_.service<CinematicView>();
  bool shown = !portrait_ && (editing || (sceneReadsTouchControls() && world.timeScale() > 0.0 && !film.playing()));
  if (!shown && controlsShown_) controls_.releaseAll();  // its releases go out after the poll
  controlsShown_ = shown;
  // No stand-in: the button always shows; a stand-in that is gone hides it.
  auto standInShows = [](const ObjRef& r) {
    GameObject* o = r.get();
    return r.world == nullptr || (o && o->activeInHierarchy());
  };
  // A control the scene's bindings do not name is not there at all.
  controls_.setShown(TouchControls::Part::Fire, touchName(TouchControls::Part::Fire) && (editing || standInShows(fireStandIn_)));
  controls_.setShown(TouchControls::Part::Shoot, touchName(TouchControls::Part::Shoot) && (editing || standInShows(shootStandIn_)));
  controls_.setShown(TouchControls::Part::Breath, !bindings_.holdButton.button.empty());
  // Whenever the places may have changed (a new scene, the saved places
  // applied as it starts, another size, hand or screen), outside the edit
  // mode, whose drops are taken back one by one. The scene's settings
  // script saves what the check puts back.
  const ArrangementCheck now{arrangement.revision(), arrangement.sizeStep(), arrangement.leftHanded, width_, height_};
  // A new scene's scripts apply the saved places as they start, in its
  // first frame: its places are checked from the frame after.
  if (checkArrangementIn_ > 0) --checkArrangementIn_;
  if (!editing && checkArrangementIn_ == 0 && now != checkedArrangement_) {
    keepControlsApart(layout);
    checkedArrangement_ = {arrangement.revision(), arrangement.sizeStep(), arrangement.leftHanded, width_, height_};
  }

}

void WindowFrontend::relayout(const UiLayout& layout) {
  const CinematicView& film = engine_.service<CinematicView>();
  GameObject* overlay = film.overlay();
  // A cinematic shows only its own overlay: no HUD, no controls.
  canvas_.refresh(engine_.world(), layout, overlay, film.playing() && !overlay);
  canvas_.arrange(&engine_.service<ControlArrangement>());
  controls_.layout(layout, &engine_.service<ControlArrangement>());
}

std::vector<std::pair<std::string, ScreenRect>> WindowFrontend::arrangedControls() const {
  std::vector<std::pair<std::string, ScreenRect>> out;
  for (const PlacedWidget& pw : canvas_.placed())
    if (pw.widget->rect.arranged) out.emplace_back(pw.widget->object().name(), pw.rect);
  if (controlsShown_)
    for (auto part : {TouchControls::Part::MoveStick, TouchControls::Part::Fire, TouchControls::Part::Shoot,
                      TouchControls::Part::Breath}) {
      // Only the controls this scene's bindings name.
      if (part == TouchControls::Part::Breath && bindings_.holdButton.button.empty()) continue;
      if ((part == TouchControls::Part::Fire || part == TouchControls::Part::Shoot) && !touchName(part)) continue;
      auto [c, r] = controls_.circle(part);
      out.emplace_back(TouchControls::controlName(part), ScreenRect{c.x - r, c.y - r, 2.f * r, 2.f * r});
    }
  return out;
}

namespace {
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 1.f && h > 1.f;
}
}  // namespace

void WindowFrontend::keepControlsApart(const UiLayout& layout) {
  // A saved place that lies over another control (a save from an older
  // layout, or one edited by hand) is dropped, so every control can be
  // reached; one error line says which.
  ControlArrangement& arrangement = engine_.service<ControlArrangement>();
  const int key = layout.shapeKey();
  for (int round = 0; round < 8; ++round) {
    auto controls = arrangedControls();
    bool moved = false;
    for (std::size_t i = 0; i < controls.size() && !moved; ++i)
      for (std::size_t j = 0; j < controls.size() && !moved; ++j) {
        // The widgets of one control carry its name and lie on one another.
        if (i == j || controls[i].first == controls[j].first || !overlaps(controls[i].second, controls[j].second)) continue;
        if (!arrangement.offset(controls[i].first, key)) continue;
        engine_.log().error("controls: the saved place of " + controls[i].first + " lies over " +
                            controls[j].first + "; " + controls[i].first + " is back in its own place");
        arrangement.clearOffset(controls[i].first, key);
        relayout(layout);
        moved = true;
      }
    if (!moved) return;
  }
}

void WindowFrontend::takeBackBadDrops(const UiLayout& layout) {
  auto drops = canvas_.takeDrops();
  for (auto& d : controls_.takeDrops()) drops.push_back(std::move(d));
  if (drops.empty()) return;
  ControlArrangement& arrangement = engine_.service<ControlArrangement>();
  relayout(layout);
  for (const ControlDrop& d : drops) {
    auto controls = arrangedControls();
    auto self = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c.first == d.control; });
    if (self == controls.end()) continue;
    bool clash = std::any_of(controls.begin(), controls.end(), [&](const auto& c) {
      return c.first != d.control && overlaps(c.second, self->second);
    });
    if (!clash) continue;
    // Dropped onto another control: back to where it was before the drag.
    if (d.before) arrangement.setOffset(d.control, d.shape, *d.before);
    else arrangement.clearOffset(d.control, d.shape);
    relayout(layout);
  }
}

void WindowFrontend::feedAxis(TouchInput& in, const std::string& name, float value) {
  if (name.empty()) return;
  // Only changes are written, so scenario commands and the autoplay bot that
  // feed the same names are not overwritten by an idle mouse.
  auto [it, added] = fedAxes_.try_emplace(name, 0.f);
  if (!added && it->second == value) return;
  if (added && value == 0.f) return;
  it->second = value;
  in.setAxis(name, value);
}

void WindowFrontend::feedButton(TouchInput& in, const std::string& name, bool down) {
  if (name.empty()) return;
  auto [it, added] = fedButtons_.try_emplace(name, false);
  if (!added && it->second == down) return;
  if (added && !down) return;
  it->second = down;
  in.setButton(name, down, kKeyboardFinger);
}

const char* WindowFrontend::touchName(TouchControls::Part part) const {
  if (!TouchControls::isButton(part)) return nullptr;
  const InputBindings::FireButton* fire = fireButton(bindings_, part == TouchControls::Part::Shoot ? 1 : 0);
  return fire && !fire->button.empty() ? fire->button.c_str() : nullptr;
}

void WindowFrontend::forwardControlEvents() {
  TouchInput& in = engine_.service<TouchInput>();
  for (const auto& e : controls_.takeButtonEvents())
    if (const char* name = touchName(e.part)) in.setButton(name, e.down, e.pointer);
}

void WindowFrontend::feedTouchInput() {
  TouchInput& in = engine_.service<TouchInput>();
  bool typing = canvas_.typing();
  auto held = [&](int k) { return !typing && key(k); };
  const InputBindings& b = bindings_;
  for (const auto& kb : b.keyButtons) feedButton(in, kb.button, held(kb.key));
  const auto one = [&](int k) { return k != 0 && held(k) ? 1.f : 0.f; };
  Vec2 stick = controls_.stick();
  feedAxis(in, b.moveX, std::clamp(stick.x + one(b.moveRight) - one(b.moveLeft), -1.f, 1.f));
  feedAxis(in, b.moveY, std::clamp(stick.y + one(b.moveForward) - one(b.moveBack), -1.f, 1.f));
  // Arrow keys steer the look like a stick, for players without a mouse.
  feedAxis(in, b.arrowsX, one(PointerInput::kKeyRight) - one(PointerInput::kKeyLeft));
  feedAxis(in, b.arrowsY, one(PointerInput::kKeyUp) - one(PointerInput::kKeyDown));
  const bool mouse = b.mouseThroughTouchLayer;
  Vec2 look = controls_.takeLook() * kLookPerTouchPixel + (mouse ? mouseMotion_ * kLookPerMousePixel : Vec2(0.f));
  feedAxis(in, b.lookX, look.x);
  feedAxis(in, b.lookY, look.y);
  // A pinch zooms like the wheel: spreading the fingers to twice their
  // distance is a few notches in.
  feedAxis(in, b.scroll, (mouse ? scroll_ : 0.f) + controls_.takePinch() * kWheelNotchesPerPinchDoubling);
  // A fire button's key skips a cinematic rather than shooting into it.
  // Fingers and clicks reach the fire buttons as they happen (see
  // forwardControlEvents and onMouseButton).
  const bool filmPlays = engine_.service<CinematicView>().playing();
  for (std::size_t i = 0; i < 2; ++i) {
    const InputBindings::FireButton* fire = fireButton(b, i);
    if (!fire) break;
    feedButton(in, fire->button, fire->key != 0 && held(fire->key) && !filmPlays);
  }
  if (!b.holdButton.button.empty())
    feedButton(in, b.holdButton.button,
               controls_.breathHeld() || (b.holdButton.key != 0 && held(b.holdButton.key)));
}

void WindowFrontend::updatePortrait(bool portrait) {
  if (portrait == portrait_) return;
  portrait_ = portrait;
  if (!portrait) {
    engine_.log().info("window: landscape again (" + std::to_string(width_) + "x" + std::to_string(height_) + ")");
    return;
  }
  // A phone game plays in landscape: held in portrait it lets go of every
  // control, pauses a running mission through its own pause button (so the
  // player comes back to the pause dialog) and shows only the request to
  // turn the phone.
  engine_.log().info("window: portrait (" + std::to_string(width_) + "x" + std::to_string(height_) +
                     "), showing the turn-your-phone screen");
  releaseEverything();
  canvas_.unfocus();
  captureWanted_ = false;
  if (!bindings_.pauseOperation.empty())
    if (Button* pause = CanvasView::buttonFor(engine_.world(), bindings_.pauseOperation)) pause->click();
}

void WindowFrontend::setCaptured(bool on) {
  if (on == captured_) return;
  captured_ = on;
  glfwSetInputMode(window_, GLFW_CURSOR, on ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
#ifndef __EMSCRIPTEN__
  if (on && glfwRawMouseMotionSupported()) glfwSetInputMode(window_, GLFW_RAW_MOUSE_MOTION, GLFW_TRUE);
#endif
  haveCursor_ = false;
  if (!on) engine_.service<TouchInput>().releaseFinger(kMouseFinger);
}

void WindowFrontend::updateCapture() {
  bool focused = glfwGetWindowAttrib(window_, GLFW_FOCUSED) != 0;
  bool rigLock = engine_.service<PointerInput>().pointerLocked();
  // Mouse look lasts while the mission runs; a paused or failed mission
  // (time stopped) and every menu get the pointer back.
  if (!controlsShown_) captureWanted_ = false;
  const bool editing = engine_.service<ControlArrangement>().editing;
  setCaptured(focused && !portrait_ && !editing && (rigLock || captureWanted_));
}

void WindowFrontend::releaseEverything() {
  keys_.clear();
  keysTapped_.clear();
  controls_.releaseAll();
  forwardControlEvents();
  engine_.service<TouchInput>().releaseFinger(kMouseFinger);
  mouseOwner_ = MouseOwner::None;
  engine_.service<PointerInput>().releaseAll();
}

void WindowFrontend::sceneLoaded() {
  chooseBindings();
  checkArrangementIn_ = 2;
  checkedArrangement_ = {};
  sceneHasScopeImage_ = false;
  fireStandIn_ = {};
  shootStandIn_ = {};
  std::vector<GameObject*> pending;
  for (GameObject* root : engine_.world().roots()) {
    for (Image* img : root->getAllInChildren<Image>(true))
      if (CanvasView::isScopeSprite(engine_.world(), img->sprite)) sceneHasScopeImage_ = true;
    if (!bindings_.canvasRoot.empty() && root->name() == bindings_.canvasRoot) pending.push_back(root);
  }
  while (!pending.empty()) {
    GameObject* o = pending.back();
    pending.pop_back();
    bool widgetLess = !o->get<Widget>();
    const auto standsIn = [&](std::size_t i) {
      const InputBindings::FireButton* fire = fireButton(bindings_, i);
      return widgetLess && fire && !fire->standIn.empty() && o->name() == fire->standIn;
    };
    if (standsIn(0) && !fireStandIn_.get()) fireStandIn_ = o->ref();
    if (standsIn(1) && !shootStandIn_.get()) shootStandIn_ = o->ref();
    for (GameObject* c : o->children()) pending.push_back(c);
  }
}

void WindowFrontend::sceneUnloading() {
  // Held input, text focus and the wish for mouse look all belong to the old scene. Carried over,
  // they would act on the next one.
  releaseEverything();
  canvas_.unfocus();
  captureWanted_ = false;
}

void WindowFrontend::pressControl(const std::vector<std::string>& operations) {
  World& world = engine_.world();
  for (const std::string& op : operations)
    if (Button* b = CanvasView::buttonFor(world, op)) {
      b->click();
      return;
    }
  for (const std::string& op : operations)
    if (world.press(op)) return;
}

bool WindowFrontend::bannersShown() const { return !engine_.service<CinematicView>().playing(); }

bool WindowFrontend::pressFilmOverlay() {
  GameObject* overlay = engine_.service<CinematicView>().overlay();
  if (!overlay || !overlay->activeInHierarchy()) return false;
  Button* b = CanvasView::firstButtonUnder(*overlay);
  return b && b->click();
}

void WindowFrontend::escape() {
  if (canvas_.typing()) {
    canvas_.unfocus();
    return;
  }
  captureWanted_ = false;
  World& world = engine_.world();
  // The resume button shows only while the game is paused.
  if (!bindings_.resumeOperation.empty() && CanvasView::buttonFor(world, bindings_.resumeOperation)) {
    world.press(bindings_.resumeOperation);
    return;
  }
  if (!bindings_.pauseOperation.empty()) world.press(bindings_.pauseOperation);
}

void WindowFrontend::onKey(int k, int action) {
  if (action == GLFW_REPEAT) {
    if (k == GLFW_KEY_BACKSPACE && canvas_.typing()) canvas_.backspace();
    return;
  }
  bool down = action == GLFW_PRESS;
  if (portrait_) return;
  if (canvas_.typing() && down) {
    if (k == GLFW_KEY_BACKSPACE) canvas_.backspace();
    else if (k == GLFW_KEY_ENTER || k == GLFW_KEY_KP_ENTER) canvas_.submit();
    else if (k == GLFW_KEY_ESCAPE) canvas_.unfocus();
    return;  // typed characters arrive through onCharacter
  }
  if (down) {
    keys_.insert(k);
    keysTapped_.insert(k);
  } else {
    keys_.erase(k);
  }
  engine_.service<PointerInput>().setKey(k, down);
  if (!down) return;
  if ((k == GLFW_KEY_SPACE || k == GLFW_KEY_ENTER || k == GLFW_KEY_KP_ENTER) && pressFilmOverlay()) return;
  if (k == GLFW_KEY_ESCAPE) escape();
  if (controlsShown_)
    for (const auto& press : bindings_.presses)
      if (press.key == k) pressControl(press.operations);
}

void WindowFrontend::onCharacter(unsigned codepoint) {
  if (canvas_.typing()) canvas_.typeCharacter(static_cast<char32_t>(codepoint));
}

void WindowFrontend::onMouseButton(int button, int action) {
  bool down = action == GLFW_PRESS;
  int mapped = button == GLFW_MOUSE_BUTTON_LEFT    ? PointerInput::kPrimaryButton
               : button == GLFW_MOUSE_BUTTON_RIGHT ? PointerInput::kSecondaryButton
               : button == GLFW_MOUSE_BUTTON_MIDDLE ? PointerInput::kMiddleButton
                                                   : button;
  if (portrait_) return;
  engine_.service<PointerInput>().setButton(mapped, down);

  if (button == GLFW_MOUSE_BUTTON_RIGHT) {
    if (down && controlsShown_)
      for (const auto& press : bindings_.presses)
        if (press.mouseButton == mapped) pressControl(press.operations);
    return;
  }
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;

  if (captured_) {
    if (down && pressFilmOverlay()) return;
    // The scene's scripts read this click from the pointer input themselves.
    if (!bindings_.mouseThroughTouchLayer) return;
    // The mouse button works whichever fire button the mission shows: with
    // the last soldier left the rifle's Fire is hidden and only the final
    // shot is on offer, for a desktop player as for a finger. Each press goes
    // to the touch layer as it happens, so a click quicker than a frame fires.
    // The click holds the first fire button shown (all count as shown while
    // the controls are not).
    TouchInput& in = engine_.service<TouchInput>();
    if (down) {
      for (auto part : {TouchControls::Part::Fire, TouchControls::Part::Shoot})
        if (!controlsShown_ || controls_.shown(part)) {
          if (const char* name = touchName(part)) in.press(name, kMouseFinger);
          break;
        }
    } else {
      in.releaseFinger(kMouseFinger);
    }
    return;
  }
  double cx = 0, cy = 0;
  glfwGetCursorPos(window_, &cx, &cy);
  Vec2 p = toScreen(cx, cy);
  if (down) {
    if (adsTakePress(engine_.service<AdsService>(), p, width_, height_, bannersShown())) return;
    if (canvas_.pointerDown(p)) {
      mouseOwner_ = MouseOwner::Canvas;
    } else if (controlsShown_ && controls_.pointerDown(0, p)) {
      mouseOwner_ = MouseOwner::Controls;
#ifndef __EMSCRIPTEN__
      // On a desktop a click on the look area starts mouse look; in the
      // browser the same press is a finger, which drags the view instead.
      if (controls_.holds(TouchControls::Part::Look)) {
        controls_.pointerUp(0);
        mouseOwner_ = MouseOwner::None;
        captureWanted_ = true;
      }
#endif
    }
  } else {
    if (mouseOwner_ == MouseOwner::Canvas) canvas_.pointerUp(p);
    if (mouseOwner_ == MouseOwner::Controls) controls_.pointerUp(0);
    mouseOwner_ = MouseOwner::None;
  }
}

void WindowFrontend::onCursor(double x, double y) {
  Vec2 p = toScreen(x, y);
  // The first position after a start or a change of capture has nothing to compare with and counts
  // as no movement.
  Vec2 delta = haveCursor_ ? p - cursor_ : Vec2(0.f);
  cursor_ = p;
  haveCursor_ = true;
  engine_.service<PointerInput>().addPointerMotion(delta.x, delta.y);
  if (captured_) {
    // Several cursor events can arrive in one poll, so the deltas add up until feedTouchInput()
    // uses them. The canvas gets no hover while the mouse is captured.
    mouseMotion_ += delta;
    return;
  }
  canvas_.pointerMove(p);
  if (mouseOwner_ == MouseOwner::Controls) controls_.pointerMove(0, p);
}

void WindowFrontend::onTouch(TouchPhase phase, int id, Vec2 p) {
  if (portrait_) return;
  switch (phase) {
    case TouchPhase::Down:
      if (adsTakePress(engine_.service<AdsService>(), p, width_, height_, bannersShown())) break;
      if (uiTouch_ < 0 && canvas_.pointerDown(p)) uiTouch_ = id;
      else if (controlsShown_) controls_.pointerDown(id, p);
      break;
    case TouchPhase::Move:
      if (id == uiTouch_) canvas_.pointerMove(p);
      else controls_.pointerMove(id, p);
      break;
    case TouchPhase::Up:
      if (id == uiTouch_) {
        canvas_.pointerUp(p);
        uiTouch_ = -1;
      } else {
        controls_.pointerUp(id);
      }
      break;
  }
}

#ifdef __EMSCRIPTEN__
namespace {
EM_BOOL touchEvent(int type, const EmscriptenTouchEvent* e, void* user) {
  auto* f = static_cast<WindowFrontend*>(user);
  double cssW = 1, cssH = 1;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  int fbW = 1, fbH = 1;
  emscripten_get_canvas_element_size("#canvas", &fbW, &fbH);
  auto phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WindowFrontend::TouchPhase::Down
               : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WindowFrontend::TouchPhase::Move
                                                    : WindowFrontend::TouchPhase::Up;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    Vec2 p{static_cast<float>(t.targetX * fbW / cssW),
           static_cast<float>(fbH - t.targetY * fbH / cssH)};
    // Finger ids start above the mouse's pointer 0.
    f->touch(phase, 1 + static_cast<int>(t.identifier), p);
  }
  return EM_TRUE;  // no emulated mouse events on top
}
}  // namespace
#endif

void WindowFrontend::onScroll(double dy) {
  // Adds up, as one poll may deliver several wheel steps.
  scroll_ += static_cast<float>(dy);
  engine_.service<PointerInput>().addScroll(static_cast<float>(dy));
}

// --- Drawing ---------------------------------------------------------------------

void WindowFrontend::render() {
  drawFrame();
  glfwSwapBuffers(window_);

  // Pace to the target frame rate when the game runs on the wall clock; a
  // run with a fixed frame time (scenarios, screenshots) goes as fast as it
  // can, since its game time does not depend on the wall clock.
  int target = engine_.service<RenderSettings>().targetFrameRate;
  bool fixed = engine_.options().fixedFrameTime.has_value();
  // There are three cases: a target of 60 on the wall clock sleeps between frames, no target waits
  // for the display, and a fixed frame time does neither.
  bool pace = target > 0 && !fixed;
  // The display's refresh paces a wall-clock game with no target of its own.
  int interval = pace || fixed ? 0 : 1;
  // The swap interval is set only when it changes, not once per frame.
  if (interval != swapInterval_) {
    glfwSwapInterval(interval);
    swapInterval_ = interval;
  }
  if (pace != pacing_) {
    pacing_ = pace;
    // The deadline may be unset or long past when pacing begins, so it restarts from now.
    nextFrame_ = std::chrono::steady_clock::now();
  }
#ifndef __EMSCRIPTEN__
  if (pace) {
    auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / target));
    // The deadline moves by whole periods rather than from the time of waking, so small oversleeps
    // do not add up. With a 16 ms period, a frame that takes 40 ms is more than one period late
    // and the deadline restarts; a delay of 5 ms is made up in the next frame.
    nextFrame_ += period;
    auto now = std::chrono::steady_clock::now();
    if (nextFrame_ < now - period) nextFrame_ = now;  // fell behind: do not race to catch up
    std::this_thread::sleep_until(nextFrame_);
  }
#endif
}

bool WindowFrontend::ownScope() const {
  auto view = engine_.service<LiveCameraSelector>().liveView();
  return view && !view->orthographic && view->fieldOfView <= kZoomedFieldOfView && !sceneHasScopeImage_ &&
         (controlsShown_ || engine_.service<PointerInput>().pointerLocked());
}

void WindowFrontend::drawFrame() {
  glfwGetFramebufferSize(window_, &width_, &height_);
  if (portrait_) {
    drawTurnYourPhone();
    return;
  }
  auto view = engine_.service<LiveCameraSelector>().liveView();
  const ScreenRect screen{0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)};
  // A scene with a scope image of its own shows it itself; the window adds
  // one only for a first-person view without one.
  const bool ownScope = this->ownScope();
  // Behind a scope the 3D view shows only through its opening.
  std::optional<ScreenRect> shown;
  if (ownScope) shown = CanvasView::scopeOpening(screen);
  else if (view) shown = canvas_.coveringScopeOpening(screen);
  // Settled first, then drawn: drawing builds nothing and runs no script.
  scene_->prepare(engine_, view ? &*view : nullptr, width_, height_, shown ? &*shown : nullptr);
  canvas_.prepareMeshes(engine_.service<UiMeshCache>());
  scene_->draw(engine_);

  painter_->begin(width_, height_);
  if (ownScope) CanvasView::drawScope(*painter_, screen, engine_.service<ControlArrangement>().highContrastReticle);
  canvas_.draw(*painter_, engine_.clock().realTime, &engine_.service<UiMeshCache>());
  if (controlsShown_) drawControls();
  AdsService& ads = engine_.service<AdsService>();
  adsoverlay::draw(*painter_, ads.showing(), bannersShown() ? ads.banners() : std::vector<BannerOnScreen>{},
                   width_, height_);
  painter_->end();
}

void WindowFrontend::drawTurnYourPhone() {
  glViewport(0, 0, width_, height_);
  glClearColor(0.06f, 0.08f, 0.10f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  painter_->begin(width_, height_);
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float unit = std::min(w, h) / 10.f;
  const Color white{0.95f, 0.95f, 0.92f, 1.f}, gold{1.f, 0.82f, 0.25f, 1.f};
  // A phone upright, an arrow, and the phone on its side.
  const Vec2 c{w * 0.5f, h * 0.62f};
  painter_->outline({c.x - unit * 2.6f, c.y - unit * 0.8f, unit * 1.0f, unit * 1.6f}, unit * 0.1f, white);
  painter_->rect({c.x - unit * 1.2f, c.y - unit * 0.06f, unit * 1.2f, unit * 0.12f}, gold);
  painter_->disc({c.x + unit * 0.05f, c.y}, unit * 0.2f, gold);
  painter_->outline({c.x + unit * 0.7f, c.y - unit * 0.5f, unit * 1.6f, unit * 1.0f}, unit * 0.1f, white);
  painter_->text("TURN YOUR PHONE", {0.f, h * 0.40f, w, unit * 1.2f}, unit * 0.75f, gold);
  painter_->text("Sniper Mission plays in landscape", {0.f, h * 0.32f, w, unit}, unit * 0.42f, white);
  painter_->end();
}

void WindowFrontend::drawControls() {
  const auto& g = controls_.geometry();
  const Color white{1.f, 1.f, 1.f, 0.45f};
  float s = g.scale;
  painter_->ring(controls_.stickBase(), g.moveRadius, 5.f * s, white);
  painter_->disc(controls_.stickBase(), g.moveRadius, Color{0.f, 0.f, 0.f, 0.18f});
  Vec2 knob = controls_.stickBase() + controls_.stick() * g.moveRadius * 0.6f;
  painter_->disc(knob, g.moveRadius * 0.42f, Color{1.f, 1.f, 1.f, controls_.stickHeld() ? 0.7f : 0.45f});

  auto button = [&](Vec2 c, float r, Color fill, bool held, const char* label) {
    painter_->disc(c, r, Color{fill.r, fill.g, fill.b, held ? 0.8f : 0.5f});
    painter_->ring(c, r, 4.f * s, Color{1.f, 1.f, 1.f, held ? 0.9f : 0.55f});
    painter_->text(label, ScreenRect{c.x - r, c.y - r, 2 * r, 2 * r}, r * 0.42f,
                  Color{1.f, 1.f, 1.f, 0.95f});
  };
  const InputBindings::FireButton* fire = fireButton(bindings_, 0);
  const InputBindings::FireButton* shot = fireButton(bindings_, 1);
  if (fire && controls_.shown(TouchControls::Part::Fire))
    button(g.fireCentre, g.fireRadius, Color{0.75f, 0.1f, 0.08f, 1.f}, controls_.fireHeld(), fire->label.c_str());
  if (shot && controls_.shown(TouchControls::Part::Shoot))
    button(g.shootCentre, g.shootRadius, Color{0.9f, 0.55f, 0.05f, 1.f}, controls_.shootHeld(), shot->label.c_str());
  if (!bindings_.holdButton.button.empty())
    button(g.breathCentre, g.breathRadius, Color{0.15f, 0.35f, 0.6f, 1.f}, controls_.breathHeld(),
           bindings_.holdButton.label.c_str());
  if (!controls_.editing()) return;
  // The edit mode frames every control a finger can carry.
  const Color gold{1.f, 0.82f, 0.25f, 0.95f};
  for (const auto& [name, r] : arrangedControls()) painter_->outline(r, 4.f * s, gold);
}

bool WindowFrontend::writeScreenshot(const std::filesystem::path& file) {
  // Drawing only reads the world, so drawing the frame again gives the
  // frame last shown, and the back buffer can be read before any swap. The
  // widgets and controls are taken again first: the end of the last frame
  // may have destroyed widgets or replaced the whole scene.
  followWorld();
  drawFrame();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * height_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  std::vector<unsigned char> flipped(pixels.size());
  std::size_t row = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * (height_ - 1 - y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * y));
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), width_, height_, 4, flipped.data(), static_cast<int>(row))) {
    engine_.log().error("screenshot: could not write " + file.string());
    return false;
  }
  engine_.log().info("screenshot: wrote " + file.string());
  writeLayoutReport(file.string() + ".ui");
  return true;
}

void WindowFrontend::writeLayoutReport(const std::filesystem::path& file) const {
  // One line per thing a check of the picture needs, in screen pixels with
  // the origin at the bottom left:
  //   screen W H
  //   button NAME X Y W H   a control a press at its centre reaches
  //   scope X Y W H CX CY R a scope frame: black outside the circle
  //   cover X Y W H         drawn over the scope frames (HUD, controls, ads)
  std::ofstream out(file);
  auto rect = [&](const ScreenRect& r) { out << ' ' << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h; };
  out << "screen " << width_ << ' ' << height_ << '\n';
  if (portrait_) return;  // only the turn-your-phone screen is drawn
  const ScreenRect screen{0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)};
  auto scope = [&](const ScreenRect& r) {
    Vec2 c = r.centre();
    out << "scope";
    rect(r);
    out << ' ' << c.x << ' ' << c.y << ' ' << CanvasView::scopeRadius(r) << '\n';
  };
  const auto& placed = canvas_.placed();
  bool afterScope = false;
  if (ownScope()) {
    scope(screen);
    afterScope = true;
  }
  for (const PlacedWidget& pw : placed) {
    auto* img = dynamic_cast<Image*>(pw.widget);
    if (img && CanvasView::isScopeSprite(engine_.world(), img->sprite) && img->color.a > 0.f) {
      scope(screen);  // a scope image is drawn over the whole screen
      afterScope = true;
      continue;
    }
    if (afterScope) {
      out << "cover";
      rect(pw.rect);
      out << '\n';
    }
    bool control = dynamic_cast<Button*>(pw.widget) || dynamic_cast<Slider*>(pw.widget) ||
                   dynamic_cast<Scrollbar*>(pw.widget) || dynamic_cast<InputField*>(pw.widget);
    if (control && UiLayout::hitTest(placed, pw.rect.centre()) == pw.widget)
      out << "button " << pw.widget->object().name(), rect(pw.rect), out << '\n';
  }
  if (controlsShown_) {
    const auto& g = controls_.geometry();
    auto round = [&](const char* name, Vec2 c, float r) {
      ScreenRect box{c.x - r, c.y - r, 2.f * r, 2.f * r};
      out << "button " << name, rect(box), out << '\n';
      out << "cover", rect(box), out << '\n';
    };
    round("Stick", controls_.stickBase(), g.moveRadius);
    if (controls_.shown(TouchControls::Part::Fire)) round("FIRE", g.fireCentre, g.fireRadius);
    if (controls_.shown(TouchControls::Part::Shoot)) round("SHOT", g.shootCentre, g.shootRadius);
    if (!bindings_.holdButton.button.empty()) round("BREATH", g.breathCentre, g.breathRadius);
  }
  if (bannersShown())
    for (const BannerOnScreen& b : engine_.service<AdsService>().banners())
      out << "cover", rect(adsoverlay::bannerRect(b, width_, height_)), out << '\n';
}

std::optional<std::pair<float, float>> WindowFrontend::buttonCentre(std::string_view operation) const {
  const Button* button = CanvasView::buttonFor(engine_.world(), operation);
  for (const auto& pw : canvas_.placed()) {
    if (!button || pw.widget != button) continue;
    const Vec2 c = pw.rect.centre();
    return std::pair{c.x, static_cast<float>(height_) - c.y};
  }
  return std::nullopt;
}

}  // namespace sniper
