// Lifecycle order, clocks and time scale, delayed calls and routines,
// destruction, handles, templates, queries and scene loading.
#include <gtest/gtest.h>

#include "support/TestScene.h"
#include "platform/core/SceneRegistry.h"
#include "support/SceneFixture.h"
#include "support/CaseName.h"

namespace sniper {
namespace {

// Builds small scenes, steps the engine frame by frame and checks which script hooks ran, in what
// order and how often. Recorder scripts append "id:event" lines through this shared pointer, which
// the fixture aims at its own vector for the length of a test. Tests clear that vector between
// phases, so a comparison covers only the latest frame or change. The other scripts each provoke
// one situation, such as spawning, self-destruction or waiting, from inside a hook. Changes like
// destruction and scene loads are checked both before and after the frame that completes them.
std::vector<std::string>* gTrace = nullptr;

class Recorder : public ScriptOf<Recorder> {
 public:
  static constexpr std::string_view kClass = "Recorder";
  static void describe(Operations<Recorder>& ops) {
    ops("ping", &Recorder::ping);
    ops("add", &Recorder::add);
  }
  std::string id = "r";
  int pings = 0;
  int sum = 0;
  int frameCount = 0;
  int physicsCount = 0;
  void ping() { ++pings; }
  void add(int v) { sum += v; }
  // Does nothing while gTrace is null, so a hook that runs outside a test body can't write to a
  // vector that is gone.
  void note(const std::string& what) {
    if (gTrace) gTrace->push_back(id + ":" + what);
  }
  void onCreate() override { note("created"); }
  void onEnable() override { note("enabled"); }
  void onStart() override { note("started"); }
  void onFrame() override {
    // The post-increment notes only the first call while the counter goes on, so later frames
    // leave the trace unchanged but can still be counted.
    if (frameCount++ == 0) note("frame");
  }
  void onPhysicsStep() override {
    if (physicsCount++ == 0) note("physics");
  }
  void onDisable() override { note("disabled"); }
  void onDestroy() override { note("destroyed"); }
};

class Other : public ScriptOf<Other> {
 public:
  static constexpr std::string_view kClass = "Other";
  static void describe(Operations<Other>& ops) { ops("ping", &Other::ping); }
  int pings = 0;
  void ping() { ++pings; }
};

struct Spawner : ScriptOf<Spawner> {
  static constexpr std::string_view kClass = "Spawner";
  Recorder* made = nullptr;
  void onFrame() override {
    // Limits the spawner to one child; without this check it would add another every frame.
    if (!made) {
      made = &world().create("child").add<Recorder>();
      made->id = "child";
    }
  }
};

struct SelfDestruct : ScriptOf<SelfDestruct> {
  static constexpr std::string_view kClass = "SelfDestruct";
  // The object is destroyed while one of its own methods is still on the call stack.
  void onFrame() override { world().destroyNow(object()); }
};

struct Waiter : ScriptOf<Waiter> {
  static constexpr std::string_view kClass = "Waiter";
  static void describe(Operations<Waiter>& ops) { ops("done", &Waiter::done); }
  bool called = false, routineDone = false, realDone = false;
  void done() { called = true; }
  Routine gameWait() {
    co_await waitSeconds(1.0);
    routineDone = true;
  }
  Routine realWait() {
    co_await waitRealSeconds(1.0);
    realDone = true;
  }
  // Starts three one-second waits in the same step: a delayed call by operation name, a game-time
  // routine and a real-time routine. Their flags can then be compared directly.
  void onStart() override {
    invoke("done", 1.0);
    startRoutine(gameWait());
    startRoutine(realWait());
  }
};

struct Looper : ScriptOf<Looper> {
  static constexpr std::string_view kClass = "Looper";
  static void describe(Operations<Looper>& ops) { ops("tick", &Looper::tick); }
  // Points to a counter outside the script, so a test can still read it after the script is
  // destroyed. It must be set before the first tick.
  int* ticks = nullptr;
  void tick() { ++*ticks; }
  Routine loop() {
    for (;;) {
      co_await nextFrame();
      // Comes after the wait, so the frame that starts the routine adds nothing and each later
      // resumption adds one.
      ++*ticks;
    }
  }
  void onStart() override {
    invoke("tick", 0.5);
    startRoutine(loop());
  }
};

struct CountingSystem : System {
  explicit CountingSystem(Engine&) {}
  int late = 0;
  void lateFrame() override { ++late; }
};

// Makes a frame-loop service from inside a frame step, as content may.
class ServiceMaker : public ScriptOf<ServiceMaker> {
 public:
  static constexpr std::string_view kClass = "ServiceMaker";
  // Asks for the service on every frame. The test expects the same instance to count on to 2, so a
  // repeated request must not replace it.
  void onFrame() override { engine().service<CountingSystem>(); }
};

class WorldTest : public test::SceneFixture {
 protected:
  void SetUp() override { gTrace = &trace; }
  // The trace vector is destroyed before the base fixture that holds the engine. Clearing the
  // pointer here keeps late hooks from reaching a dead vector.
  void TearDown() override { gTrace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(WorldTest, LifecycleRunsInFrameOrder) {
  {
    // Holds back activation until the scope closes. The ids are therefore set before the hooks
    // run, and the trace reads "a:created" instead of the default "r:created".
    BuildBatch batch(world());
    auto& a = spawn("a").add<Recorder>();
    a.id = "a";
    auto& b = spawn("b").add<Recorder>();
    b.id = "b";
  }
  // Created and enabled of the whole batch come before any start.
  EXPECT_EQ(trace, (std::vector<std::string>{"a:created", "a:enabled", "b:created", "b:enabled"}));
  trace.clear();
  engine.setFixedFrameTime(0.02);  // exactly one physics step per frame
  frame();
  // No physics entry appears yet: the steps come at the head of the frame, before these scripts
  // have started.
  EXPECT_EQ(trace, (std::vector<std::string>{"a:started", "b:started", "a:frame", "b:frame"}));
  trace.clear();
  frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"a:physics", "b:physics"}))
      << "physics steps come first in a frame, for started scripts only";
  trace.clear();
  world().destroy(world().findPath("a"));
  EXPECT_TRUE(trace.empty()) << "destruction waits for the end of the frame";
  frame();
  // The object still gets its hooks in this last frame, but the first-call rule in Recorder keeps
  // them out of the trace.
  EXPECT_EQ(trace, (std::vector<std::string>{"a:disabled", "a:destroyed"}));
}

// Separates the two switches. Activating the object brings "created" even though the script is
// disabled, while "enabled" and "started" wait until the script itself is enabled too.
TEST_F(WorldTest, CreatedRunsOnFirstActivationEvenWhenDisabled) {
  GameObject* o;
  Recorder* r;
  {
    BuildBatch batch(world());
    o = &spawn("o");
    o->setActive(false);
    r = &o->add<Recorder>();
    r->setEnabled(false);
  }
  EXPECT_TRUE(trace.empty());
  o->setActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"r:created"}));
  frame();
  EXPECT_FALSE(r->started());
  r->setEnabled(true);
  frame();
  EXPECT_TRUE(r->started());
  EXPECT_EQ(trace, (std::vector<std::string>{"r:created", "r:enabled", "r:started", "r:frame"}));
}

TEST_F(WorldTest, ObjectsMadeDuringAFrameStartOnTheNext) {
  auto& s = spawn("s").add<Spawner>();
  frame();  // s starts and spawns
  ASSERT_NE(s.made, nullptr);
  EXPECT_FALSE(s.made->started());
  frame();
  EXPECT_TRUE(s.made->started());
  // Start and the first frame hook fall in the same frame, so the count is already 1.
  EXPECT_EQ(s.made->frameCount, 1);
}

TEST_F(WorldTest, HandlesGoEmptyWhenTheTargetIsDestroyed) {
  auto& o = spawn("o");
  auto& r = o.add<Recorder>();
  ObjRef ref = o;
  Ref<Recorder> cref = r;
  EXPECT_TRUE(ref);
  EXPECT_EQ(cref.get(), &r);
  world().destroy(ref);
  frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  // The slot is reused by a new object; the old handle stays empty.
  auto& fresh = spawn("fresh");
  EXPECT_FALSE(ref);
  // The new object's handle must differ from the old one even in a reused slot, so a handle can't
  // be compared by slot alone.
  EXPECT_NE(ObjRef(fresh), ref);
  EXPECT_FALSE(ObjRef());
}

TEST_F(WorldTest, DestroyNowEmptiesHandlesAtOnceAndSafelyFromOwnHook) {
  auto& o = spawn("o");
  o.add<SelfDestruct>();
  auto& child = spawn("child", &o);
  ObjRef childRef = child;
  frame();
  // The child goes with its parent, although only the parent asked to be destroyed.
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world().findPath("o"), nullptr);
}

TEST_F(WorldTest, DelayedDestructionWaitsGameTime) {
  ObjRef o = spawn("o");
  world().destroy(o, 1.0);
  seconds(0.9);
  EXPECT_TRUE(o);
  // Brings the total to 1.1 seconds, past the one-second delay by more than a frame, so rounding
  // to whole frames can't decide the result.
  seconds(0.2);
  EXPECT_FALSE(o);
}

// One game second lasts 1 / scale real seconds: scale 0.02 gives 50. At scale 0 game time stands
// still, which the table marks with -1.
struct TimeScaleCase {
  double scale;
  double realSecondsForOneGameSecond;  // < 0: never
};

class TimeScaleTest : public WorldTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(TimeScaleTest, DelayedCallsAndRoutinesFollowGameTime) {
  const auto& c = GetParam();
  auto& w = spawn("w").add<Waiter>();
  world().setTimeScale(c.scale);
  frame();  // starts
  const double budget = c.realSecondsForOneGameSecond < 0 ? 5.0 : c.realSecondsForOneGameSecond;
  // Stops just short of the deadline. At scale 0.02 this is 49 real seconds, or 0.98 game seconds.
  // For the scale that never gets there, 4.9 real seconds stand in for "never".
  seconds(budget * 0.98);
  EXPECT_FALSE(w.called);
  EXPECT_FALSE(w.routineDone);
  // At scale 1 only 0.98 real seconds have passed, so the real-time wait isn't due yet and can't
  // be checked here.
  if (c.scale < 1.0) {
    EXPECT_TRUE(w.realDone) << "real-time waits ignore the time scale";
  }
  if (c.realSecondsForOneGameSecond >= 0) {
    // Crosses the deadline with a small margin: at scale 0.02 another 2.05 real seconds make
    // 51.05, or about 1.02 game seconds.
    seconds(budget * 0.04 + 0.05);
    EXPECT_TRUE(w.called);
    EXPECT_TRUE(w.routineDone);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(TimeScaleCase{1.0, 1.0}, TimeScaleCase{0.02, 50.0},
                                           TimeScaleCase{0.0, -1.0}),
                         [](const auto& i) { return "Scale" + test::namePart(i.param.scale); });

TEST_F(WorldTest, ASystemMadeDuringAFrameJoinsTheLoopSafely) {
  spawn("maker").add<ServiceMaker>();
  frame();
  auto* system = engine.findService<CountingSystem>();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->late, 1) << "joins before the late step of the frame that made it";
  frame();
  EXPECT_EQ(system->late, 2);
}

TEST_F(WorldTest, PhysicsStepsAreFixedAndCapped) {
  auto& r = spawn("r").add<Recorder>();
  // Starts the script first, since physics hooks reach only started scripts. Less than one step
  // may be left over from this frame, which doesn't change the counts below.
  frame();
  r.physicsCount = 0;
  engine.setFixedFrameTime(0.1);
  frame();
  // 0.1 seconds hold five steps of 0.02.
  EXPECT_EQ(r.physicsCount, 5);
  r.physicsCount = 0;
  engine.setFixedFrameTime(10.0);  // a long stall
  frame();
  // Ten seconds would need 500 steps; the cap of 16 keeps one long frame from running them all.
  EXPECT_EQ(r.physicsCount, 16);
  world().setTimeScale(0.0);
  r.physicsCount = 0;
  frame();
  EXPECT_EQ(r.physicsCount, 0);
}

// The delayed tick is due at 0.5 seconds, long after the destruction. Had it or the endless
// routine outlived the object, the extra second would raise the count beyond the one tick of the
// last frame.
TEST_F(WorldTest, RoutinesAndDelayedCallsDieWithTheirObject) {
  int ticks = 0;
  auto& o = spawn("o");
  o.add<Looper>().ticks = &ticks;
  frames(3);
  int before = ticks;
  EXPECT_GT(before, 0);
  world().destroy(o);
  frame();
  seconds(1.0);
  EXPECT_EQ(ticks, before + 1) << "only the frame of the destruction still ticks";
  EXPECT_EQ(world().routineCount(), 0u);
}

TEST_F(WorldTest, OperationsByNameWithClassPrefixAndArguments) {
  auto& a = spawn("a").add<Recorder>();
  auto& b = spawn("b").add<Other>();
  // A bare name runs on a single script, the first that offers it: b also has "ping", yet its
  // count is still 0 until the prefixed call.
  EXPECT_TRUE(press("ping"));
  EXPECT_EQ(a.pings, 1);
  EXPECT_TRUE(press("Other.ping"));
  EXPECT_EQ(b.pings, 1);
  EXPECT_TRUE(press("add", "7"));
  EXPECT_EQ(a.sum, 7);
  EXPECT_FALSE(press("missing"));
  a.object().setActive(false);
  // With a inactive, the same bare name now falls through to b.
  EXPECT_TRUE(press("ping"));
  EXPECT_EQ(b.pings, 2) << "scripts on inactive objects are skipped";
}

TEST_F(WorldTest, QueriesFollowCreationOrderAndActivity) {
  auto& parent = spawn("p");
  auto& c1 = spawn("c1", &parent).add<Recorder>();
  auto& c2 = spawn("c2", &parent).add<Recorder>();
  EXPECT_EQ(world().findFirst<Recorder>(), &c1);
  c1.object().setActive(false);
  EXPECT_EQ(world().findFirst<Recorder>(), &c2);
  EXPECT_EQ(parent.getInChildren<Recorder>(), &c2);
  EXPECT_EQ(parent.getInChildren<Recorder>(true), &c1);
  // The search upwards begins at the object itself, so c2 finds its own script.
  EXPECT_EQ(c2.object().getInParent<Recorder>(), &c2);
  EXPECT_EQ(world().findAll<Recorder>().size(), 1u);
  parent.setActive(false);
  EXPECT_EQ(world().findFirst<Recorder>(), nullptr);
  // Lookup by path still finds objects under an inactive parent, unlike the component queries
  // above. An index past the last child gives null.
  EXPECT_EQ(world().findPath("p/c2"), &c2.object());
  EXPECT_EQ(parent.child(5), nullptr);
}

TEST_F(WorldTest, WorldTransformFollowsParents) {
  auto& p = spawn("p");
  p.setPosition({10, 0, 0});
  p.setEulerAngles({0, 90, 0});
  auto& c = spawn("c", &p);
  c.setLocalPosition({0, 0, 1});
  Vec3 wp = c.position();
  // The child's local +Z offset of 1 is turned to +X by the parent's yaw, so x is 10 + 1.
  EXPECT_NEAR(wp.x, 11.f, 1e-5);
  EXPECT_NEAR(wp.z, 0.f, 1e-5);
  EXPECT_NEAR(c.forward().x, 1.f, 1e-5) << "+90 yaw turns forward to +X";
  // Sets a world position, so the local one has to be worked back through the moved and turned
  // parent.
  c.setPosition({0, 0, 0});
  EXPECT_NEAR(glm::length(c.position()), 0.f, 1e-4);
  Vec3 e = quatToEuler(eulerToQuat({30, 45, 10}));
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
}

// The world values of a grandchild are cached; every kind of change to an
// ancestor must reach them, and bump the pose version the physics reads.
TEST_F(WorldTest, CachedWorldTransformSeesEveryAncestorChange) {
  struct Case {
    const char* name;
    void (*change)(GameObject& top, GameObject& middle, GameObject& other);
  };
  const Case cases[] = {
      {"top moved", [](GameObject& t, GameObject&, GameObject&) { t.setPosition({3, 1, 2}); }},
      {"top turned", [](GameObject& t, GameObject&, GameObject&) { t.setEulerAngles({0, 40, 0}); }},
      {"top scaled", [](GameObject& t, GameObject&, GameObject&) { t.setLocalScale({2, 3, 1}); }},
      {"middle turned locally", [](GameObject&, GameObject& m, GameObject&) { m.rotateLocal({10, 0, 5}); }},
      {"middle translated", [](GameObject&, GameObject& m, GameObject&) { m.translate({0, 0, -4}); }},
      {"middle moved to another parent",
       [](GameObject&, GameObject& m, GameObject& o) { m.setParent(&o, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& top = spawn("top");
    top.setPosition({1, 0, 0});
    auto& middle = spawn("middle", &top);
    middle.setLocalPosition({0, 2, 0});
    auto& leaf = spawn("leaf", &middle);
    leaf.setLocalPosition({0, 0, 1});
    auto& other = spawn("other");
    other.setPosition({-5, 0, 7});
    other.setEulerAngles({0, -30, 0});
    (void)leaf.position(), (void)leaf.rotation(), (void)leaf.composedPosition();  // fill the caches
    // Read after the caches are filled; otherwise a stale cache could never show up below.
    const auto version = leaf.poseVersion();
    const Vec3 before = leaf.position();
    c.change(top, middle, other);
    EXPECT_NE(leaf.poseVersion(), version);
    // Adds up movement, change of scale and turn away from identity, so a change counts whichever
    // of them it affects. "top moved" shifts the leaf by (2, 1, 2), a length of 3. The inner abs
    // treats q and -q as the same rotation.
    EXPECT_GT(glm::length(leaf.position() - before) + glm::length(leaf.lossyScale() - Vec3(1.f)) +
                  std::abs(1.f - std::abs(glm::dot(leaf.rotation(), Quat(1, 0, 0, 0)))),
              1e-4f);
    // The cached values agree with ones composed afresh from the chain.
    glm::mat4 m(1.f);
    // Walks from leaf to root, putting each parent's matrix on the left. For "top scaled" the
    // middle's offset of 2 becomes 6, which puts the leaf at (1, 6, 1).
    for (const GameObject* o = &leaf; o; o = o->parent())
      m = glm::translate(glm::mat4(1.f), o->localPosition()) * glm::mat4_cast(o->localRotation()) *
          glm::scale(glm::mat4(1.f), o->localScale()) * m;
    const Vec3 fresh(m[3]);
    EXPECT_NEAR(glm::length(leaf.position() - fresh), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(leaf.composedPosition() - fresh), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(leaf.transformPoint(Vec3(0.f)) - fresh), 0.f, 1e-4f);
    // Both roots must go: in the last case middle and leaf hang under other, and destroying top
    // alone would leave them behind.
    for (GameObject* o : {&top, &other}) world().destroyNow(o);
  }
}

// Queries for a base class gather every class derived from it, in the order
// the components were made, and forget destroyed ones at once.
TEST_F(WorldTest, BaseClassQueriesMergeEveryDerivedClassInCreationOrder) {
  auto& a = spawn("a").add<Recorder>();
  auto& b = spawn("b").add<Other>();
  auto& c = spawn("c").add<Recorder>();
  auto& d = spawn("d").add<Other>();
  EXPECT_EQ(world().findAll<Script>(), (std::vector<Script*>{&a, &b, &c, &d}));
  EXPECT_EQ(world().findAll<Other>(), (std::vector<Other*>{&b, &d}));
  EXPECT_EQ(world().findFirst<Other>(), &b);
  world().destroyNow(&a.object());
  b.object().setActive(false);
  EXPECT_EQ(world().findFirst<Script>(), &c);
  EXPECT_EQ(world().findAll<Script>(), (std::vector<Script*>{&c, &d}));
  EXPECT_EQ(c.object().get<Other>(), nullptr);
  EXPECT_EQ(d.object().get<Script>(), &d);
  EXPECT_EQ(world().findFirst<Spawner>(), nullptr) << "a class never made answers nothing";
}

// Frame and physics-step hooks run only where a class overrides them, and a
// subclass's own override counts even when its base has none.
struct Quiet : ScriptOf<Quiet> {
  static constexpr std::string_view kClass = "Quiet";
};
// ScriptOf is instantiated for Quiet, not for this class, so a check made on Quiet alone would
// miss both overrides.
struct Loud : Quiet {
  int frames = 0, steps = 0;
  void onFrame() override { ++frames; }
  void onPhysicsStep() override { ++steps; }
};

TEST_F(WorldTest, HookListsFollowOverridesEnablingAndActivity) {
  auto& parent = spawn("parent");
  auto& loud = spawn("loud", &parent).add<Loud>();
  auto& rec = spawn("rec").add<Recorder>();
  frames(3);
  EXPECT_EQ(loud.frames, 3);
  EXPECT_GT(loud.steps, 0);
  loud.setEnabled(false);
  parent.setActive(false);
  frames(2);
  EXPECT_EQ(loud.frames, 3);
  loud.setEnabled(true);
  frames(1);
  EXPECT_EQ(loud.frames, 3) << "still under an inactive parent";
  parent.setActive(true);
  frames(2);
  EXPECT_EQ(loud.frames, 5);
  // The unaffected script sees every frame: 3 + 2 + 1 + 2 = 8. Loud misses the middle three and
  // ends at 5.
  EXPECT_EQ(rec.frameCount, 8);
}

TEST_F(WorldTest, TemplatesBuildFreshTreesAtAPlacement) {
  auto recipe = makeTemplate("bullet", [](World& w) -> GameObject& {
    auto& root = w.create("bullet");
    w.create("a", &root);
    w.create("b", &root);
    root.add<Recorder>().id = "bullet";
    return root;
  });
  auto& one = world().instantiate(*recipe, {1, 2, 3}, eulerToQuat({0, 90, 0}));
  auto& two = world().instantiate(*recipe, {0, 0, 0}, identityQuat());
  EXPECT_NE(&one, &two);
  EXPECT_EQ(one.childCount(), 2u);
  EXPECT_NEAR(one.position().y, 2.f, 1e-6);
  // The hooks run before instantiate returns but after the builder has set the id, or the trace
  // would read "r:created".
  EXPECT_EQ(trace, (std::vector<std::string>{"bullet:created", "bullet:enabled", "bullet:created",
                                             "bullet:enabled"}));
}

// Scenes for the loading tests.
int gSceneBuilds = 0;
// Nothing else names this object; constructing it before the tests run is what lets "test.one" be
// loaded by name.
const test::TestScene testOneScene{"test.one", [](World& w) {
  ++gSceneBuilds;
  w.create("inOne").add<Recorder>().id = "one";
}};
const test::TestScene testTwoScene{"test.two", [](World& w) { w.create("inTwo"); }};
const test::TestScene testKeeperScene{"test.keeper", [](World& w) {
  auto& k = w.create("keeper");
  k.keepAcrossLoads();
}};

TEST_F(WorldTest, SceneLoadsAtEndOfFrameAndKeepsSurvivors) {
  ASSERT_TRUE(load("test.keeper"));
  ObjRef keeper = find("keeper");
  ASSERT_TRUE(world().loadScene("test.one"));
  EXPECT_TRUE(find("keeper"));
  EXPECT_EQ(find("inOne"), nullptr) << "loads wait for the end of the frame";
  frame();
  EXPECT_EQ(world().activeSceneName(), "test.one");
  EXPECT_TRUE(keeper);
  EXPECT_TRUE(find("inOne"));
  ObjRef one = find("inOne");
  world().loadScene("test.two");
  frame();
  EXPECT_FALSE(one);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(world().activeSceneName(), "test.two");
  // The counter is global and "test.one" has been built before, so only the difference counts: one
  // build for the load and one for the reload.
  int builds = gSceneBuilds;
  world().loadScene("test.one");
  frame();
  world().reloadScene();
  frame();
  EXPECT_EQ(gSceneBuilds, builds + 2);
}

TEST_F(WorldTest, UnknownSceneIsAnErrorAndChangesNothing) {
  ASSERT_TRUE(load("test.two"));
  auto mark = log().mark();
  EXPECT_FALSE(world().loadScene("winsene"));
  // Runs a frame because loads take effect at its end; a wrongly queued load would show only now.
  frame();
  EXPECT_EQ(world().activeSceneName(), "test.two");
  EXPECT_TRUE(log().containsSince(mark, "scene 'winsene' is not registered", LogChannel::Error));
}

}  // namespace
}  // namespace sniper
