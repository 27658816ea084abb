// Enemy calm and restore: damage and scatter while the changer is shown,
// the one remembered damage handed to every enemy when it is hidden.
#include "level/changeactiveenimiesbehaviour.h"

#include <gtest/gtest.h>

#include "platform/components/fps/NpcAttack.h"
#include "support/SceneFixture.h"

namespace sniper {
namespace {

// Creates enemies with a known damage and scatter, then drives the changer by showing and hiding
// the object it sits on, and reads the enemies' fields after each switch. The changer is built
// hidden, so the test decides when the calm begins and which enemies exist by then. One remembered
// damage links a showing to the hiding that follows it.
class ChangeBehaviourTest : public test::SceneFixture {
 protected:
  NpcAttack& enemy(float damage, bool active = true) {
    GameObject& o = spawn("Enemy");
    o.setActive(active);
    auto& attack = o.add<NpcAttack>();
    attack.damage = damage;
    // Neither the calm's 5 nor the restored 0.2, so an enemy nobody touched can be told apart.
    attack.inaccuracy = 0.7f;
    return attack;
  }
  void buildChanger() {
    changer = &spawn("BehaviourChanger");
    // Hidden before the script is added; otherwise the calm could start during set-up.
    changer->setActive(false);
    script = &changer->add<changeactiveenimiesbehaviour>();
  }
  GameObject* changer = nullptr;
  changeactiveenimiesbehaviour* script = nullptr;
};

TEST_F(ChangeBehaviourTest, CalmWhileShownAndRestoreWhenHidden) {
  NpcAttack* e[] = {&enemy(10.f), &enemy(10.f), &enemy(10.f)};
  buildChanger();
  changer->setActive(true);
  for (auto* a : e) {
    EXPECT_EQ(a->damage, 0.f);
    EXPECT_EQ(a->inaccuracy, 5.f);
  }
  changer->setActive(false);
  for (auto* a : e) {
    EXPECT_EQ(a->damage, 10.f);
    EXPECT_EQ(a->inaccuracy, 0.2f);
  }
}

TEST_F(ChangeBehaviourTest, TheLastEnemysDamageIsGivenToAll) {
  NpcAttack& a = enemy(10.f);
  NpcAttack& b = enemy(20.f);
  buildChanger();
  changer->setActive(true);
  changer->setActive(false);
  EXPECT_EQ(a.damage, 20.f);
  EXPECT_EQ(b.damage, 20.f);
}

TEST_F(ChangeBehaviourTest, EnemiesAppearingDuringTheCalmGetTheRememberedDamageAtTheRestore) {
  buildChanger();
  changer->setActive(true);  // no enemy yet: the remembered damage stays 0
  NpcAttack& late = enemy(15.f);
  EXPECT_EQ(late.damage, 15.f);
  changer->setActive(false);
  EXPECT_EQ(late.damage, 0.f);
  EXPECT_EQ(late.inaccuracy, 0.2f);

  // The second showing remembers 12 from the only enemy present. The one made with 30 during the
  // calm then gets 12 too.
  late.damage = 12.f;
  changer->setActive(true);
  NpcAttack& second = enemy(30.f);
  changer->setActive(false);
  EXPECT_EQ(late.damage, 12.f);
  EXPECT_EQ(second.damage, 12.f);
  EXPECT_EQ(script->enemyvalue, 12.f);
}

TEST_F(ChangeBehaviourTest, InactiveEnemiesAreLeftAlone) {
  NpcAttack& hidden = enemy(10.f, false);
  buildChanger();
  changer->setActive(true);
  changer->setActive(false);
  EXPECT_EQ(hidden.damage, 10.f);
  EXPECT_EQ(hidden.inaccuracy, 0.7f);
}

}  // namespace
}  // namespace sniper
