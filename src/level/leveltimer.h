// leveltimer: the mission countdown on the timer label. Sets the level's
// time once, then counts down one second per second of game time through a
// chain of one-second routines, plays the closing tick once, and at time up
// freezes the game (time scale 0) and shows the time-up panel. Every tick
// sets the time scale back to 1. Once the level controller has handled the
// win the ticks no longer count: a won mission never runs out of time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class leveltimer : public ScriptOf<leveltimer> {
 public:
  static constexpr std::string_view kClass = "leveltimer";
  static void describe(Operations<leveltimer>& ops) {
    ops("CountDown", &leveltimer::CountDown);
    ops("Revivetime", &leveltimer::Revivetime);
    ops("StopTimer", &leveltimer::StopTimer);
    ops("MinusMinute", &leveltimer::MinusMinute);
    ops("MinusSeconds", &leveltimer::MinusSeconds);
  }

  bool tiktikflag = true;
  Ref<AudioSource> source;
  SoundClip tiktiksound;
  void listAssets(AssetNames& out) const override { out.clip(tiktiksound); }
  Ref<Text> time;
  std::int32_t levelselectiontimer = 0;
  ObjRef watchvideoui;
  std::int32_t i = 0;
  std::int32_t Minutes = 0;
  std::int32_t Seconds = 0;

  void CountDown();
  void Revivetime();
  void StopTimer() { Minutes = 0, Seconds = 0; }
  void MinusMinute() { --Minutes; }
  void MinusSeconds() { --Seconds; }
  // One second of game time, then one tick.
  Routine Wait();

  // The label text for a remaining time: "2:05", "1:30", "0:00".
  static std::string displayText(std::int32_t minutes, std::int32_t seconds);
  struct MissionTime {
    int minutes;
    int seconds;
  };
  // The table's time for levels 1..30; 0:00 for any other level.
  static MissionTime missionTime(int level);

  void onStart() override { startSteps(); }
  void onFrame() override;

 private:
  void startSteps();
};

}  // namespace sniper
