// Clicks, typing and touch taps of the autoplay bot.
#include "app/autoplay/BotHands.h"

#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Ui.h"

namespace sniper {

// Looks up scene objects by path to click or type, and passes taps and holds to the touch layer by
// name. A tap is pressed at once and noted in tapped_; afterFrame moves it to release_, and the
// next beforeFrame lets it go. The two lists keep a tap down for one whole frame, even when it is
// made just before beforeFrame runs.
GameObject* BotHands::find(std::string_view path) const { return engine_.world().findPath(path); }

bool BotHands::shown(std::string_view path) const {
  GameObject* o = find(path);
  return o && o->activeInHierarchy();
}

bool BotHands::click(std::string_view path) {
  GameObject* o = find(path);
  Button* button = o ? o->get<Button>() : nullptr;
  if (!button || !o->activeInHierarchy() || !button->click()) return false;
  ++clicks_;
  return true;
}

bool BotHands::type(std::string_view path, const std::string& text) {
  GameObject* o = find(path);
  InputField* field = o ? o->get<InputField>() : nullptr;
  if (!field || !o->activeInHierarchy()) return false;
  field->type(text);
  field->submit();
  return true;
}

void BotHands::tap(std::string_view touchName) {
  engine_.service<TouchInput>().press(touchName);
  tapped_.emplace_back(touchName);
  ++taps_;
}

void BotHands::hold(std::string_view touchName, bool down) {
  auto& touch = engine_.service<TouchInput>();
  // Only a change of state reaches the touch layer, so MissionBot can repeat the same wish on
  // every act.
  if (down == touch.held(touchName)) return;
  if (down) touch.press(touchName);
  else touch.release(touchName);
}

void BotHands::beforeFrame() {
  auto& touch = engine_.service<TouchInput>();
  for (const std::string& name : release_) touch.release(name);
  release_.clear();
}

void BotHands::afterFrame() {
  release_.insert(release_.end(), tapped_.begin(), tapped_.end());
  tapped_.clear();
}

}  // namespace sniper
