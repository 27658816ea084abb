// Canvas layout at phone and desktop shapes, drawing order, and which
// widget a pointer reaches.
#include "platform/ui/UiLayout.h"

#include "platform/ui/ControlArrangement.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/SceneFixture.h"

namespace sniper {
namespace {

class UiLayoutTest : public test::SceneFixture {
 protected:
  // Spawns a named object under `parent`, adds one W to it and sets its rect. The result is the
  // widget, not the object, so tests go through object() to switch it off or to hang a child on
  // it.
  template <class W>
  W& widget(const char* name, GameObject* parent, UiRect rect) {
    auto& w = spawn(name, parent).add<W>();
    w.rect = rect;
    return w;
  }
};

TEST(UiLayoutPlacement, AnchorsKeepWidgetsPlacedAtEveryScreenShape) {
  // A 200x100 widget anchored to the top-right corner, 20 px in from both edges.
  UiRect corner{{1.f, 1.f}, {-120.f, -70.f}, {200.f, 100.f}};
  UiRect centre{{0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f}};
  struct Shape {
    float w, h;
  };
  for (Shape s : {Shape{1920, 1080}, Shape{2400, 1080}, Shape{1280, 720}, Shape{1280, 1024}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    UiLayout layout(s.w, s.h);
    // The tighter side decides how the 1920x1080 reference is scaled: 2400x1080 gives min(1, 1.25)
    // = 1 from the height, 1280x1024 gives min(0.948, 0.667) = 0.667 from the width.
    float k = std::min(s.h / 1080.f, s.w / 1920.f);
    EXPECT_FLOAT_EQ(layout.scale(), k);
    ScreenRect r = layout.place(corner);
    // Offsets run from the anchor to the rect's centre, so the gap is the offset less half the
    // size: 120 - 100 = 20 across and 70 - 50 = 20 up, both times the scale.
    EXPECT_NEAR(s.w - (r.x + r.w), 20.f * k, 1e-3f);
    EXPECT_NEAR(s.h - (r.y + r.h), 20.f * k, 1e-3f);
    EXPECT_NEAR(r.w, 200.f * k, 1e-3f);
    EXPECT_NEAR(r.h, 100.f * k, 1e-3f);
    ScreenRect c = layout.place(centre);
    EXPECT_NEAR(c.centre().x, s.w / 2, 1e-3f);
    EXPECT_NEAR(c.centre().y, s.h / 2, 1e-3f);
    // The reference canvas's left and right edges stay on screen.
    ScreenRect left = layout.place(UiRect{{0.5f, 0.5f}, {-910.f, 0.f}, {100.f, 100.f}});
    ScreenRect right = layout.place(UiRect{{0.5f, 0.5f}, {910.f, 0.f}, {100.f, 100.f}});
    // The outer edges lie 910 + 50 = 960 from the centre, half the reference width. Where the
    // width decides the scale they meet the screen edge exactly, as in 640 - 960 * 2/3 = 0 at
    // 1280x1024, so the tolerance is there for rounding.
    EXPECT_GE(left.x, -1e-3f);
    EXPECT_LE(right.x + right.w, s.w + 1e-3f);
  }
}

TEST(UiLayoutPlacement, StretchedRectsFillEveryShapeAndAnchorsKeepToTheSafeArea) {
  const UiRect full = UiRect::fullScreen();
  const UiRect header = UiRect::fullWidth(1.f, -70.f, 140.f);
  const UiRect corner{{1.f, 0.f}, {-120.f, 70.f}, {200.f, 100.f}};
  struct Shape {
    float w, h;
    SafeInsets insets;
  };
  const Shape shapes[] = {
      {1024, 768, {}},  {1280, 720, {}},  {2340, 1080, {}},
      {2560, 1080, {}}, {2340, 1080, {90.f, 40.f, 20.f, 0.f}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " inset left " << s.insets.left);
    UiLayout layout(s.w, s.h, s.insets);
    ScreenRect f = layout.place(full);
    EXPECT_NEAR(f.x, 0.f, 1e-3f);
    EXPECT_NEAR(f.y, 0.f, 1e-3f);
    EXPECT_NEAR(f.w, s.w, 1e-3f);
    EXPECT_NEAR(f.h, s.h, 1e-3f);
    ScreenRect h = layout.place(header);
    // A stretched rect ignores the insets: with 90 on the left and 40 on the right the header
    // still starts at 0 and spans all 2340. Only its height follows the scale.
    EXPECT_NEAR(h.x, 0.f, 1e-3f);
    EXPECT_NEAR(h.w, s.w, 1e-3f);
    EXPECT_NEAR(h.h, 140.f * layout.scale(), 1e-3f);
    // A corner control keeps its distance from the safe area's edges.
    const ScreenRect safe = layout.safeArea();
    // In the last shape the safe area runs from x = 90 to 2300 and starts at y = 20, so the
    // 20-unit gaps are measured from 2300 and 20, not from the screen's 2340 and 0.
    ScreenRect c = layout.place(corner);
    EXPECT_NEAR(safe.x + safe.w - (c.x + c.w), 20.f * layout.scale(), 1e-3f);
    EXPECT_NEAR(c.y - safe.y, 20.f * layout.scale(), 1e-3f);
  }
}

TEST(UiLayoutPlacement, InsetsThatLeaveNoRoomAreClampedOrIgnored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Insets are listed left, right, bottom, top. The negative left and the NaN bottom count as 0,
  // the right one is cut to 2000 / 4 = 500 and the top 100 is kept, leaving 1500 by 900.
  UiLayout layout(2000.f, 1000.f, SafeInsets{-50.f, 5000.f, nan, 100.f});
  const ScreenRect safe = layout.safeArea();
  EXPECT_FLOAT_EQ(safe.x, 0.f);
  EXPECT_FLOAT_EQ(safe.w, 1500.f);  // at most a quarter of the width per edge
  EXPECT_FLOAT_EQ(safe.y, 0.f);
  EXPECT_FLOAT_EQ(safe.h, 900.f);
  EXPECT_GT(layout.scale(), 0.f);
}

TEST_F(UiLayoutTest, ArrangedControlsCarryTheirChildrenAndStayOnScreen) {
  auto& canvas = spawn("Canvas");
  auto& zoomObject = spawn("Zoom", &canvas);
  auto& zoom = zoomObject.add<Image>();
  zoom.rect = UiRect{{1.f, 0.f}, {-480.f, 230.f}, {160.f, 160.f}, {}, true};
  auto& caption = widget<Text>("Label", &zoomObject, zoom.rect);
  // The label repeats its parent's rect but is not arranged itself, so any move or growth it shows
  // below must come from the control it hangs under.
  caption.rect.arranged = false;
  auto& ammo = widget<Text>("Ammo", &canvas, UiRect{{0.92f, 0.08f}, {0.f, 0.f}, {220.f, 60.f}});
  ammo.rect.handed = true;

  ControlArrangement a;
  a.leftHanded = true;
  // Step 2 stands for a factor of 1.25, which turns the 160-unit control into the 200 expected
  // below.
  a.setSizeStep(2);
  const UiLayout layout(2340.f, 1080.f, {}, &a);
  auto placed = layout.collect(world());
  ASSERT_EQ(placed.size(), 3u);
  const float s = layout.scale();
  // Mirrored to the left edge and 1.25 times the size; the label with it.
  EXPECT_NEAR(placed[0].rect.centre().x, 480.f * s, 1e-2f);
  EXPECT_NEAR(placed[0].rect.w, 200.f * s, 1e-2f);
  EXPECT_NEAR(placed[1].rect.centre().x, placed[0].rect.centre().x, 1e-2f);
  EXPECT_NEAR(placed[1].rect.w, placed[0].rect.w, 1e-2f);
  // A handed readout changes sides but keeps its size.
  EXPECT_NEAR(placed[2].rect.centre().x, 2340.f * 0.08f, 1e-2f);
  EXPECT_NEAR(placed[2].rect.w, 220.f * s, 1e-2f);

  // Dragged far off screen, the control stays whole at the edge.
  a.setOffset("Zoom", layout.shapeKey(), {-9000.f, 9000.f});
  // The layout was built before the offset was set and still has to show it, so it reads the
  // arrangement through the pointer it was given. The arrangement must therefore outlive the
  // layout. The offset is stored per object name and screen shape.
  placed = layout.collect(world());
  EXPECT_NEAR(placed[0].rect.x, 0.f, 1e-2f);
  EXPECT_NEAR(placed[0].rect.y + placed[0].rect.h, 1080.f, 1e-2f);
  EXPECT_NEAR(placed[1].rect.x, 0.f, 1e-2f);
}

TEST(UiLayoutPlacement, DegenerateScreenDoesNotDivideByZero) {
  UiLayout layout(0.f, 0.f);
  // The plain ratio would be min(0, 0) = 0, so the layout has to substitute a positive scale
  // before anything divides by it.
  EXPECT_GT(layout.scale(), 0.f);
  ScreenRect r = layout.place(UiRect{});
  EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.w));
}

TEST_F(UiLayoutTest, CollectsActiveWidgetsOfCanvasesInHierarchyOrder) {
  auto& canvas = spawn("Canvas");
  auto& panel = spawn("Panel", &canvas);
  auto& background = panel.add<Image>();
  auto& label = widget<Text>("Label", &panel, {});
  auto& hidden = spawn("Hidden", &canvas);
  widget<Button>("Inside", &hidden, {});
  // Switching off an object removes its whole subtree, so the button inside is not collected.
  // Disabling a component, as done next, removes just that widget.
  hidden.setActive(false);
  auto& disabled = widget<Text>("Disabled", &canvas, {});
  disabled.setEnabled(false);
  auto& loose = spawn("NotACanvas");
  loose.add<Text>("ignored");
  auto& second = spawn("Canvas");
  auto& top = second.add<Text>("on top");
  frame();

  auto placed = UiLayout(1920, 1080).collect(world());
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].widget, &background);
  EXPECT_EQ(placed[1].widget, &label);
  // Depth counts levels below the canvas: Panel is 1 and its label 2.
  EXPECT_EQ(placed[1].depth, 2);
  EXPECT_EQ(placed[2].widget, &top);
}

TEST_F(UiLayoutTest, PointerReachesTheTopmostControlThroughLabels) {
  auto& canvas = spawn("Canvas");
  UiRect middle{{0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f}};
  auto& under = widget<Button>("Under", &canvas, middle);
  auto& play = widget<Button>("Play", &canvas, middle);
  auto& label = widget<Text>("Label", play.object().parent(), middle);  // a sibling label on top
  (void)label;
  auto& own = widget<Text>("Caption", &play.object(), middle);  // the button's own label
  (void)own;
  frame();
  UiLayout layout(1920, 1080);
  // At scale 1 the shared rect covers x 760 to 1160 and y 440 to 640, so (960, 540) lies in all
  // four widgets and only drawing order and ownership decide.
  auto placed = layout.collect(world());
  // The caption belongs to Play; the sibling label lets the pointer through.
  EXPECT_EQ(UiLayout::hitTest(placed, {960.f, 540.f}), &play);
  EXPECT_EQ(UiLayout::hitTest(placed, {10.f, 10.f}), nullptr);
  play.object().setActive(false);
  // The placed list is a snapshot, so it has to be collected again after the switch. Play's
  // caption leaves with it, and the sibling label still lets the pointer through to Under.
  placed = layout.collect(world());
  EXPECT_EQ(UiLayout::hitTest(placed, {960.f, 540.f}), &under);
}

TEST_F(UiLayoutTest, OpaqueImageBlocksWhatLiesBelowAndClearOneDoesNot) {
  auto& canvas = spawn("Canvas");
  UiRect full{{0.5f, 0.5f}, {0.f, 0.f}, {1920.f, 1080.f}};
  auto& button = widget<Button>("Menu", &canvas, {{0.5f, 0.5f}, {0.f, 0.f}, {300.f, 100.f}});
  auto& popup = widget<Image>("Popup", &canvas, full);
  frame();
  UiLayout layout(1920, 1080);
  // An image is not a control, so a blocked press reports null, the same answer as a press on
  // empty canvas.
  EXPECT_EQ(UiLayout::hitTest(layout.collect(world()), {960.f, 540.f}), nullptr);
  popup.color.a = 0.f;
  EXPECT_EQ(UiLayout::hitTest(layout.collect(world()), {960.f, 540.f}), &button);
}

TEST_F(UiLayoutTest, SliderAndInputFieldAreControls) {
  auto& canvas = spawn("Canvas");
  auto& slider = widget<Slider>("Volume", &canvas, {{0.25f, 0.5f}, {0.f, 0.f}, {300.f, 40.f}});
  auto& field = widget<InputField>("Name", &canvas, {{0.75f, 0.5f}, {0.f, 0.f}, {300.f, 60.f}});
  // The handle lies over the slider's centre, where an opaque image would normally block. As the
  // slider's child it passes the press to the slider instead.
  auto& handle = widget<Image>("Handle", &slider.object(), {{0.25f, 0.5f}, {0.f, 0.f}, {40.f, 40.f}});
  (void)handle;
  frame();
  auto placed = UiLayout(1920, 1080).collect(world());
  // The anchors put the centres at 0.25 * 1920 = 480 and 0.75 * 1920 = 1440.
  EXPECT_EQ(UiLayout::hitTest(placed, {480.f, 540.f}), &slider);
  EXPECT_EQ(UiLayout::hitTest(placed, {1440.f, 540.f}), &field);
}

}  // namespace
}  // namespace sniper

namespace sniper {
namespace {

// A banner's strip along an edge: every widget lands between the strips,
// the bottom-anchored ones just above the bottom strip.
TEST(UiLayoutPlacement, WidgetsLayOutBetweenTheReservedStrips) {
  const UiRect bottomLeft{{0.f, 0.f}, {100.f, 50.f}, {200.f, 100.f}};
  const UiRect top{{0.5f, 1.f}, {0.f, -50.f}, {400.f, 100.f}};
  const UiRect fullHeight{{0.5f, 0.5f}, {0.f, 0.f}, {1920.f, 1080.f}};
  struct Strips {
    float bottom, top;
  };
  for (Strips s : {Strips{0.f, 0.f}, Strips{50.f, 0.f}, Strips{0.f, 90.f}, Strips{67.f, 40.f}}) {
    SCOPED_TRACE(testing::Message() << s.bottom << "/" << s.top);
    UiLayout layout(1280.f, 720.f, SafeInsets{0.f, 0.f, s.bottom, s.top});
    // The centre is 50 up and half the height is 50, so the lower edge rests on the strip at
    // whatever scale the layout picks.
    EXPECT_NEAR(layout.place(bottomLeft).y, s.bottom, 1e-3f);
    const ScreenRect t = layout.place(top);
    EXPECT_NEAR(t.y + t.h, 720.f - s.top, 1e-3f);
    const ScreenRect f = layout.place(fullHeight);
    // A rect of the full 1080 reference height must fit between the strips, so they lower the
    // scale too: strips of 67 and 40 leave 613 of 720, which allows at most 613 / 1080 = 0.568.
    EXPECT_GE(f.y, s.bottom - 1e-3f);
    EXPECT_LE(f.y + f.h, 720.f - s.top + 1e-3f);
  }
}

// A modal dialog dims the screen behind it and takes the presses that miss
// its own button; the buttons behind it are out of reach while it shows.
TEST_F(UiLayoutTest, AModalDialogSwallowsPressesMeantForWhatIsBehindIt) {
  auto& canvas = spawn("Canvas");
  auto& behind = widget<Button>("Behind", &canvas, UiRect{{0.f, 0.f}, {150.f, 100.f}, {200.f, 100.f}});
  auto& dialog = spawn("Dialog", &canvas);
  auto& panel = dialog.add<Image>();
  panel.rect = UiRect{{0.5f, 0.5f}, {0.f, 0.f}, {800.f, 500.f}};
  panel.modal = true;
  auto& ok = widget<Button>("Ok", &dialog, UiRect{{0.5f, 0.5f}, {0.f, -150.f}, {300.f, 100.f}});
  struct Case {
    const char* what;
    bool shown;
    Vec2 at;
    Widget* reaches;
    // Tells apart two presses that both reach null: one outside the dialog, taken by the dimmed
    // surround, and one on the dialog's own body. The panel covers x 560 to 1360 and y 290 to 790,
    // so (150, 100) is outside and (960, 700) inside.
    bool swallowed;
  };
  const Case cases[] = {
      {"button behind, dialog hidden", false, {150.f, 100.f}, &behind, false},
      {"button behind, dialog shown", true, {150.f, 100.f}, nullptr, true},
      {"dialog's own button", true, {960.f, 390.f}, &ok, false},
      {"dialog's body", true, {960.f, 700.f}, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog.setActive(c.shown);
    const auto placed = UiLayout(1920.f, 1080.f).collect(world());
    // Reset for each case, so that a true can come only from this call.
    bool swallowed = false;
    EXPECT_EQ(UiLayout::hitTest(placed, c.at, &swallowed), c.reaches);
    EXPECT_EQ(swallowed, c.swallowed);
    // Collecting adds one scrim entry for the shown modal panel, and none once the dialog is
    // inactive.
    const auto scrims = std::count_if(placed.begin(), placed.end(), [](const PlacedWidget& p) { return p.scrim; });
    EXPECT_EQ(scrims, c.shown ? 1 : 0);
  }
}

}  // namespace
}  // namespace sniper
