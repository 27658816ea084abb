// Shared helpers for the menu tests: a fixture over the real menu scenes
// with short names for objects, texts, active flags and sounds.
#pragma once

#include <string>
#include <string_view>

#include "platform/audio/Audio.h"
#include "platform/ui/Ui.h"
#include "state/Keys.h"
#include "support/SceneFixture.h"

namespace sniper::test {

class MenuFixture : public SceneFixture {
 protected:
  // Builds a scene and runs its start-up (the first frame).
  void open(std::string_view scene) {
    ASSERT_TRUE(load(scene)) << scene;
    frame();
  }
  bool shown(std::string_view path) {
    GameObject* o = find(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  std::string text(std::string_view path) {
    GameObject* o = find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    if (auto* t = o->get<Text>()) return t->text;
    if (auto* f = o->get<InputField>()) return f->text;
    ADD_FAILURE() << "no text on " << path;
    return {};
  }
  AudioDevice& audio() { return engine.service<AudioDevice>(); }
  // Audible plays of `clip` since `mark`.
  int played(std::uint64_t mark, std::string_view clip) { return audio().countSince(mark, clip); }
  std::int32_t key(std::string_view k, std::int32_t def = -999) { return store().getInt(k, def); }
};

}  // namespace sniper::test
