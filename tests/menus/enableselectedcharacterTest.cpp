// The equipped character among the holder's children; out-of-range indexes
// show nothing.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.h"
#include "menus/enableselectedcharacter.h"

namespace sniper {
namespace {

// Checks which child of a holder gets shown for the saved character index. The index is stored
// before the frame that applies it, and the component only switches a child on, never the others
// off.
class EnableSelectedCharacterTest : public test::MenuFixture {
 protected:
  // A holder of four children; child 0 starts shown, the rest hidden.
  GameObject& holder(int charactervalue) {
    store().setInt(keys::charactervalue, charactervalue);
    BuildBatch batch(world());
    GameObject& h = spawn("Holder");
    for (int k = 0; k < 4; ++k) spawn("C" + std::to_string(k), &h).setActive(k == 0);
    h.add<enableselectedcharacter>();
    return h;
  }
};

TEST_F(EnableSelectedCharacterTest, ShowsChildKAndLeavesTheOthersAsTheSceneSetThem) {
  GameObject& h = holder(3);
  frame();
  EXPECT_TRUE(h.child(3)->activeSelf());
  EXPECT_TRUE(h.child(0)->activeSelf());
  EXPECT_FALSE(h.child(1)->activeSelf());
  EXPECT_FALSE(h.child(2)->activeSelf());
}

TEST_F(EnableSelectedCharacterTest, IndexesOutsideTheChildrenShowNothing) {
  for (int k : {4, -1}) {
    GameObject& h = holder(k);
    frame();
    // Starts at 1 because child 0 is shown by the setup itself, whatever the index.
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(h.child(i)->activeSelf()) << k;
    world().destroyNow(h);
  }
}

TEST_F(EnableSelectedCharacterTest, MainMenuShowsTheEquippedCharacter) {
  store().setInt(keys::charactervalue, 1);
  open("mainmenu");
  // The index counts from 0 and the object names from 1, so index 1 is Character2.
  EXPECT_TRUE(find("CharacterHolder/Character2")->activeSelf());
  EXPECT_FALSE(find("CharacterHolder/Character1")->activeSelf());
}

}  // namespace
}  // namespace sniper
