// The autoplay bot's hands: what a player can touch on the screen. Clicks
// a UI button or types into a text field named by its path (only when the
// player could: the object is shown and the button usable), and taps or
// holds the touch-control layer's buttons ("Fire", "shoot", "Reload",
// "Hold Breath").
// A tap goes down before a frame and up before the next one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sniper {

class Engine;
class GameObject;

class BotHands {
 public:
  explicit BotHands(Engine& engine) : engine_(engine) {}

  // The object at `path` exists and is shown.
  bool shown(std::string_view path) const;
  GameObject* find(std::string_view path) const;

  // Clicks the button at `path`; false when it is missing, hidden or not usable.
  bool click(std::string_view path);
  // Types `text` into the field at `path` and ends the edit.
  bool type(std::string_view path, const std::string& text);

  // Down for the coming frame, up before the one after.
  void tap(std::string_view touchName);
  // Held down from the coming frame on until let go ("Hold Breath").
  void hold(std::string_view touchName, bool down);

  // Call before and after every frame the bot steps.
  void beforeFrame();
  void afterFrame();

  // Clicks and taps so far (for the report and tests).
  int clicks() const { return clicks_; }
  int taps() const { return taps_; }

 private:
  Engine& engine_;
  std::vector<std::string> tapped_;  // down this frame
  std::vector<std::string> release_;  // to let go before the next frame
  int clicks_ = 0;
  int taps_ = 0;
};

}  // namespace sniper
