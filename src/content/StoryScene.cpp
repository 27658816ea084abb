// The story scene "storyscene" as the game's author set it up: the story
// panels of the campaign (the first one is the one shown) and the timer
// back to the main menu.
#include <string>

#include "content/SceneCatalog.h"
#include "content/MenuWidgets.h"
#include "menus/cameraresolution.h"
#include "menus/StoryCountdown.h"
#include "menus/storyenable.h"
#include "platform/render/Rendering.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"

namespace sniper {
namespace {

using namespace menus;

// Both pointers refer to string literals, which live as long as the program, so a page owns
// nothing and the table can be constexpr.
struct StoryPage {
  const char* title;
  const char* body;
};

// Table order is panel order: the first entry becomes StoryPanel1 and the first element of the
// story list. The builder loops over whatever is here, so adding or removing an entry needs no
// change there.
constexpr StoryPage kStory[] = {
    {"THE GHOST OF THE VALLEY",
     "The border towns went quiet the winter the Red Hand came down from the hills. "
     "Command sent one rifle, not a battalion: you.\n\n"
     "Nest after nest has fallen, commander after commander, and not one of them heard "
     "the shot. Now the Red Hand whispers of a ghost on the ridges and digs in deeper.\n\n"
     "Rest your eye. Check your rounds. The next climb is higher."},
    {"THE REFINERY",
     "Smoke over the cooling towers, patrols on every catwalk, and somewhere in the "
     "steel maze the man who gives the orders.\n\n"
     "Intelligence says he moves at dawn. Be on the ridge before it."},
    {"LAST LIGHT",
     "Thirty missions. The Red Hand is broken and the valley sleeps without fear.\n\n"
     "The radio crackles one last time: good shooting, ghost. Come home."},
};

void buildStoryScene(World& w) {
  GameObject& camObj = w.create("StoryCamera");
  Camera& cam = camObj.add<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 10.f;
  cam.isMain = true;
  camObj.add<cameraresolution>().cam = &cam;

  GameObject& root = canvas(w);
  backdrop(w, root, "Backdrop");
  GameObject& storyObj = w.create("Story", &root);
  storyenable& story = storyObj.add<storyenable>();
  // Raised before use, so names count from one: three pages give StoryPanel1 to StoryPanel3.
  int n = 0;
  for (const StoryPage& page : kStory) {
    // Every page gets the same rectangle, so panels shown together would cover one another. They
    // hang under the canvas root, beside the Story object, which is why each is handed over
    // through the stories list below.
    GameObject& p = panel(w, root, "StoryPanel" + std::to_string(++n),
                          centred(0.f, 20.f, 1500.f, 820.f), palette::dialog, false);
    label(w, p, "Chapter", "INTELLIGENCE BRIEFING", centred(0.f, 365.f, 1300.f, 50.f), 28.f, palette::caption);
    label(w, p, "Title", page.title, centred(0.f, 300.f, 1300.f, 100.f), 72.f, palette::gold);
    GameObject& rule = w.create("Rule", &p);
    Image& line = rule.add<Image>();
    line.sprite = "pill";
    line.rect = centred(0.f, 240.f, 520.f, 6.f);
    line.color = palette::gold;
    label(w, p, "Body", page.body, centred(0.f, 0.f, 1240.f, 440.f), 38.f);
    story.stories.push_back(p);
  }

  // The continue prompt: the seconds until the story hands back, and a bar.
  GameObject& promptObj = w.create("Continue", &root);
  StoryCountdown& countdown = promptObj.add<StoryCountdown>();
  // Read from storyenable's own constant instead of a second literal, so a changed show time
  // reaches the countdown too.
  countdown.seconds = storyenable::kShowSeconds;
  countdown.prompt = &label(w, promptObj, "Prompt", "", centred(0.f, -330.f, 900.f, 60.f), 34.f, palette::caption);
  GameObject& barObj = w.create("Bar", &promptObj);
  Image& bar = barObj.add<Image>();
  bar.sprite = "bar";
  bar.filled = true;
  // The bar starts out empty.
  bar.fillAmount = 0.f;
  bar.color = palette::gold;
  bar.rect = centred(0.f, -370.f, 600.f, 14.f);
  countdown.bar = &bar;
}

}  // namespace

// The builder has internal linkage, so this function is how code outside the file gets the scene
// into the registry.
void registerStoryScene() {
  addScene("storyscene", buildStoryScene);
}

}  // namespace sniper
