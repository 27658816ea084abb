// The splash scene "loading" as the game's author set it up: the game's
// title over a loading bar; `mysceneloader` hands over to the main menu
// after 20 seconds.
#include "content/SceneCatalog.h"
#include "content/Effects.h"
#include "content/MenuWidgets.h"
#include "menus/mysceneloader.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"

namespace sniper {
namespace {

using namespace menus;

void buildLoaderScene(World& w) {
  GameObject& root = canvas(w);
  backdrop(w, root, "Backdrop");
  addTitleGradient(label(w, root, "Title", "SNIPER MISSION", centred(0.f, 160.f, 1200.f, 160.f), 110.f, palette::gold).object());
  slider(w, root, "Progress", centred(0.f, -120.f, 1000.f, 40.f), 0.f, 1.f, 1.f);
  label(w, root, "Tip", "Wind, distance, breath. Then the shot.", centred(0.f, -220.f, 1400.f, 60.f), 34.f);
  root.add<mysceneloader>();
}

}  // namespace

void registerLoaderScene() {
  addScene("loading", buildLoaderScene);
}

}  // namespace sniper
