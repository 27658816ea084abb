// What the window's desktop keys, mouse and on-screen controls mean in the
// game, as data the content provides (the window holds no game names):
// which touch-layer axes and buttons they feed, which named operations a
// key or mouse button presses, which script's presence shows the on-screen
// controls, and which fire button a left click holds in which state.
// Key codes are PointerInput's (letters as upper-case ASCII).
#pragma once

#include <string>
#include <vector>

namespace sniper {

struct InputBindings {
  // The on-screen controls show while an active script of this class is in
  // the scene (and the game runs).
  std::string controlsReader;

  // The captured mouse's motion, its wheel and its click reach the touch
  // layer's look, scroll and fire names (a scene that reads only the touch
  // layer). False for a scene whose scripts read the pointer themselves:
  // then only fingers feed those names and the mouse counts once.
  bool mouseThroughTouchLayer = true;

  // Axes: the move stick plus the keys of `moveKeys` (left, right, forward,
  // back), the arrow keys, the look drag plus mouse motion, the wheel.
  std::string moveX, moveY;
  std::string arrowsX, arrowsY;
  std::string lookX, lookY;
  std::string scroll;

  // A key held holds a touch-layer button.
  struct KeyButton {
    int key;
    std::string button;
  };
  std::vector<KeyButton> keyButtons;
  // The four keys of `keyButtons` that also steer the move axes.
  int moveLeft = 0, moveRight = 0, moveForward = 0, moveBack = 0;

  // The on-screen fire buttons, in the order a left click tries them: a
  // click holds the first one shown (all shown while the controls are not).
  // Each is a touch-layer button; a widget-less canvas object named
  // `standIn` stands for it: the button shows only while that object is
  // active (no such object: it always shows). `key`, when set, also holds
  // it unless a cinematic plays.
  struct FireButton {
    std::string button;
    std::string standIn;
    std::string label;
    int key = 0;
  };
  std::vector<FireButton> fireButtons;

  // An on-screen button held beside the fire buttons (and by `key`, when
  // set): the touch-layer button it holds and its caption; none when empty.
  struct HoldButton {
    std::string button;
    std::string label;
    int key = 0;
  };
  HoldButton holdButton;

  // Named operations a key or mouse button presses while the on-screen
  // controls show: the first one bound to an interactable button is
  // clicked, else the first a script answers.
  struct Press {
    int key = 0;               // or
    int mouseButton = -1;      // PointerInput's button numbers
    std::vector<std::string> operations;
  };
  std::vector<Press> presses;

  // Escape: resume while the resume button shows, else pause.
  std::string resumeOperation, pauseOperation;
  // The root objects whose subtrees hold the stand-ins.
  std::string canvasRoot;
};

}  // namespace sniper
