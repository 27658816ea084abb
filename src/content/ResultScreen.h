// The common frame of the two screens that close a mission, "winscene" and
// "failscene": backdrop, the mission-complete script with its sounds, a card
// with title, subtitle, the mission's breakdown (kills, final shot, time
// left and coins earned; or why it failed) and the credited balance, the
// rate-us dialog, an
// interstitial as the card shows, and the loading-screen loader. Each scene
// adds its own buttons to the card.
#pragma once

#include "platform/audio/Audio.h"

namespace sniper {

class GameObject;
class World;
class missioncomplete;

struct ResultScreenText {
  const char* objectName;  // the object that carries missioncomplete
  const char* title;
  const char* subtitle;
  SoundClip openSound;     // played once as the screen opens
  bool failed = false;     // the breakdown says why, instead of the final shot and time
};

struct ResultScreen {
  GameObject& root;
  GameObject& card;
  missioncomplete& screen;
};

ResultScreen buildResultScreen(World& world, const ResultScreenText& text);

}  // namespace sniper
