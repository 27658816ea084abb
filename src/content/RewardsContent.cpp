// Layout and wiring of the reward panels. Positions are reference pixels of
// the 1920x1080 canvas; the two reward cards sit in the menu's right-hand
// column, the achievements panel and the notices are centred over it.
#include "content/RewardsContent.h"

#include <string>

#include "content/MenuWidgets.h"
#include "platform/components/achievements/Achievements.h"
#include "platform/core/Animation.h"
#include "platform/components/rewards/DailyRewards.h"
#include "platform/core/Engine.h"
#include "rewards/AchievementElement.h"
#include "rewards/AchievementsManager.h"
#include "rewards/AdvanceFeaturesManager.h"
#include "rewards/RewardsCatalog.h"
#include "rewards/achievementcontroller.h"

namespace sniper {
namespace {

using namespace menus;

// A dialog with a title, a body and an OK button, hidden until shown.
GameObject& noticeDialog(World& w, GameObject& parent, std::string name, const std::string& title,
                         Text** body, Script& okTarget, std::string okOperation) {
  GameObject& d = dialog(w, parent, std::move(name), centred(0.f, 0.f, 900.f, 420.f));
  label(w, d, "Title", title, centred(0.f, 130.f, 800.f, 80.f), 56.f, palette::gold);
  Text& t = label(w, d, "Body", "", centred(0.f, 10.f, 800.f, 120.f), 40.f);
  // The label's address goes out through the pointer so the caller can fill the text later; a
  // caller with no use for it may pass null.
  if (body) *body = &t;
  // Nothing here closes the dialog: OK only names an operation on okTarget, so that script must
  // carry one spelled exactly like okOperation.
  button(w, d, "Ok", "OK", centred(0.f, -140.f, 300.f, 90.f), okTarget, std::move(okOperation));
  return d;
}

// The right-hand column of the menu.
UiRect right(float ox, float oy, float width, float height) {
  return rectAt(1.f, 0.5f, ox, oy, width, height);
}

// Offset from the canvas's right edge, hence negative. On a 1920-wide canvas a 380-wide card
// centred here spans 1510 to 1890, which leaves a margin of 30.
constexpr float kColumnX = -220.f;

// Each child's rectangle is worked out from the same x and y as the background's, in canvas
// coordinates and not relative to the root. The icon, for example, is centred at -825 inside a row
// that starts at -875. Moving an entry therefore means shifting its children's rectangles too, and
// a new child must also be placed from x and y.
TemplateRef achievementEntryTemplate() {
  return makeTemplate("AchievementEntry", [](World& w) -> GameObject& {
    // Entry 0's place; the list view moves every copy to its own row.
    const float x = -445.f, y = 330.f;
    GameObject& root = w.create("AchievementEntry");
    Image& background = root.add<Image>();
    background.rect = centred(x, y, 860.f, 100.f);
    background.color = palette::panel;
    background.sprite = "panel";
    root.add<Animator>();
    AchievementElement& e = root.add<AchievementElement>();
    GameObject& iconObj = w.create("Icon", &root);
    Image& icon = iconObj.add<Image>();
    icon.rect = centred(x - 380.f, y, 80.f, 80.f);
    e.icon = &icon;
    e.header = &label(w, root, "Header", "", centred(x - 170.f, y + 22.f, 340.f, 40.f), 30.f,
                      palette::gold);
    e.state = &label(w, root, "State", "", centred(x - 170.f, y - 22.f, 340.f, 30.f), 22.f);
    e.rewardText = &label(w, root, "Reward", "", centred(x + 95.f, y + 22.f, 130.f, 40.f), 30.f,
                          palette::gold);
    GameObject& coin = w.create("Coin", &root);
    Image& coinImage = coin.add<Image>();
    coinImage.sprite = "coin";
    coinImage.color = palette::gold;
    coinImage.rect = centred(x + 175.f, y + 22.f, 34.f, 34.f);
    // The bar runs from 0 to 1, so progress has to be given as a fraction of the goal and not as a
    // raw count.
    e.progressBar =
        &slider(w, root, "Progress", centred(x + 115.f, y - 24.f, 200.f, 16.f), 0.f, 1.f, 0.f);
    // Bound to OnAchivementClaimed by the entry itself when it starts.
    GameObject& claimObj =
        panel(w, root, "Claim", centred(x + 335.f, y, 150.f, 64.f), palette::good);
    Button& claim = claimObj.add<Button>();
    // The button copies the panel's rectangle so that the clickable area matches the drawn one;
    // the caption below reuses it as well.
    claim.rect = claimObj.get<Image>()->rect;
    claim.color = palette::good;
    label(w, claimObj, "Label", "CLAIM", claim.rect, 28.f);
    e.claimButton = &claim;
    return root;
  });
}

}  // namespace

GameObject& buildRewardsHub(World& world) {
  GameObject& hub = world.create("AdvanceFeaturesManager");
  hub.add<AdvanceFeaturesManager>();
  return hub;
}

GameObject& buildDailyRewardsPanel(World& world, GameObject& parent) {
  // The result is dropped here: the call is made for its effect on the engine, before the panel
  // that depends on the rewards is built.
  gameRewards(world.engine());
  const float cy = 170.f;
  GameObject& card = panel(world, parent, "DailyRewardPanel", right(kColumnX, cy, 380.f, 400.f));
  DailyRewardsPanel& p = card.add<DailyRewardsPanel>();
  label(world, card, "Title", "DAILY REWARD", right(kColumnX, cy + 165.f, 360.f, 50.f), 34.f,
        palette::gold);
  // Days 1-4 on the first row, 5-7 on the second.
  for (int i = 0; i < DailyRewards::kDays; ++i) {
    const bool firstRow = i < 4;
    // Steps of 90 leave 6 between tiles 84 wide. Day 1 (i = 0) lands at -355 and day 4 at -85; day
    // 5 restarts the count with i - 4 = 0 at -310, and day 7 ends at -130, so both rows are
    // centred on the column.
    const float x = kColumnX + (firstRow ? -135.f + 90.f * static_cast<float>(i)
                                         : -90.f + 90.f * static_cast<float>(i - 4));
    const float y = cy + (firstRow ? 85.f : -20.f);
    GameObject& tile = panel(world, card, "Day" + std::to_string(i + 1), right(x, y, 84.f, 96.f));
    // Slots are filled by day index, so the panel's array must hold at least DailyRewards::kDays
    // entries.
    auto& slot = p.days[static_cast<std::size_t>(i)];
    slot.mark = tile.get<Image>();
    slot.label = &label(world, tile, "Label", "", right(x, y + 24.f, 84.f, 30.f), 20.f);
    slot.prize =
        &label(world, tile, "Prize", "", right(x, y - 14.f, 84.f, 36.f), 26.f, palette::gold);
  }
  p.status = &label(world, card, "Status", "", right(kColumnX, cy - 100.f, 360.f, 36.f), 24.f);
  p.claimButton = &button(world, card, "Claim", "CLAIM", right(kColumnX, cy - 160.f, 260.f, 64.f),
                          p, "ClaimDailyReward", {}, palette::good);
  Text* body = nullptr;
  // The notice is a child of the card, so hiding the card hides it too, although its rectangle is
  // centred on the whole canvas.
  p.notice =
      noticeDialog(world, card, "Notice", "DAILY REWARD", &body, p, "CloseDailyRewardNotice");
  p.noticeText = body;
  return card;
}

GameObject& buildTimedRewardsPanel(World& world, GameObject& parent) {
  const auto& rewards = gameRewards(world.engine());
  const float cy = -200.f;
  GameObject& card = panel(world, parent, "TimeRewardPanel", right(kColumnX, cy, 380.f, 300.f));
  TimedRewardsPanel& p = card.add<TimedRewardsPanel>();
  label(world, card, "Title", "FREE SUPPLIES", right(kColumnX, cy + 120.f, 360.f, 46.f), 32.f,
        palette::gold);
  // The engine's list decides the number of rows. Their centres fall at -145, -217 and -289, and
  // the card's lower edge is at -350; a fourth row would land at -361, so a longer list needs a
  // taller card or a smaller step.
  for (std::size_t i = 0; i < rewards.timedRewards().size(); ++i) {
    const float y = cy + 55.f - 72.f * static_cast<float>(i);
    GameObject& row = world.create("Reward" + std::to_string(i + 1), &card);
    TimedRewardsPanel::Row r;
    r.name = &label(world, row, "Name", "", right(kColumnX - 90.f, y + 14.f, 180.f, 30.f), 20.f);
    r.prize = &label(world, row, "Prize", "", right(kColumnX - 90.f, y - 16.f, 180.f, 28.f), 22.f,
                     palette::gold);
    r.status = &label(world, row, "Status", "", right(kColumnX + 35.f, y, 110.f, 30.f), 20.f);
    // The claim carries the zero-based index as text: the row named "Reward1" sends "0".
    r.claimButton = &button(world, row, "Claim", "CLAIM", right(kColumnX + 130.f, y, 100.f, 54.f),
                            p, "ClaimTimedReward", std::to_string(i), palette::good);
    // Rows are pushed in list order, so rows[i] and the index its button sends refer to the same
    // timed reward.
    p.rows.push_back(r);
  }
  Text* body = nullptr;
  p.notice =
      noticeDialog(world, card, "Notice", "SUPPLIES COLLECTED", &body, p, "CloseTimedRewardNotice");
  p.noticeText = body;
  return card;
}

GameObject& buildAchievementsPanel(World& world, GameObject& canvas, GameObject& mainMenuPanel,
                                   AchievementsManager** managerOut) {
  gameAchievements(world.engine());
  GameObject& p = dialog(world, canvas, "AchievementPanel", centred(0.f, 0.f, 1800.f, 1000.f));
  // The manager hangs on the canvas and not on the panel it opens, so it stays active while that
  // panel is hidden.
  GameObject& managerObj = world.create("AchievementsManager", &canvas);
  AchievementsManager& manager = managerObj.add<AchievementsManager>();
  manager.achievementPanel = p;
  manager.mainMenuPanel = mainMenuPanel;
  if (managerOut) *managerOut = &manager;

  label(world, p, "Title", "ACHIEVEMENTS", centred(0.f, 440.f, 900.f, 90.f), 64.f, palette::gold);
  GameObject& list = world.create("List", &p);
  AchievementListView& view = list.add<AchievementListView>();
  view.entryTemplate = achievementEntryTemplate();
  // A step of 890 carries an 860-wide entry from -445 to 445 with 30 between the columns, and both
  // fit the 1800-wide panel. The next row goes from 330 down to 218.
  view.columns = 2;
  view.columnStep = Vec2{890.f, 0.f};
  view.rowStep = Vec2{0.f, -112.f};
  button(world, p, "Close", "CLOSE", centred(0.f, -440.f, 300.f, 80.f), manager,
         "CloseAchievementsPanel", {}, palette::quietButton);
  return p;
}

GameObject& buildMilestoneNotices(World& world, GameObject& canvas) {
  GameObject& holder = world.create("Milestones", &canvas);
  // Each activation pays: whoever shows it shows it once per milestone.
  holder.setActive(false);
  // Added once the holder is already inactive, so building the notices does not count as showing
  // them; keep this order.
  achievementcontroller& controller = holder.add<achievementcontroller>();
  for (const auto& m : achievementcontroller::kMilestones) {
    Text* body = nullptr;
    GameObject& notice =
        noticeDialog(world, holder, "Congratulations" + std::to_string(m.level), "CONGRATULATIONS!",
                     &body, controller, "CloseCongratulations");
    // The body pointer is set by noticeDialog on every pass, so it needs no null check. Level and
    // bonus come from the same table entry, and the notices are stored in table order, so index i
    // means the same milestone in both.
    body->text = "MISSION " + std::to_string(m.level) + " MILESTONE\nBONUS +" +
                 std::to_string(m.bonus) + " COINS";
    controller.Congratulations.push_back(notice);
  }
  return holder;
}

GameObject& addAchievementUnlockBanner(World& world, GameObject& canvas) {
  GameObject& holder = world.create("AchievementUnlock", &canvas);
  AchievementUnlockNotice& notice = holder.add<AchievementUnlockNotice>();
  // Anchored to the top edge: centred 75 below it and 120 high, the banner covers 15 to 135. It
  // starts hidden, while the script sits on the holder above it and so stays active to show it.
  GameObject& banner = panel(world, holder, "Banner", rectAt(0.5f, 1.f, 0.f, -75.f, 900.f, 120.f),
                             palette::dialog, false);
  notice.banner = banner;
  notice.text = &label(world, banner, "Text", "", rectAt(0.5f, 1.f, 0.f, -75.f, 880.f, 110.f), 34.f,
                       palette::gold);
  return holder;
}

RewardsMenuObjects addRewardsToMainMenu(World& world, GameObject& canvas,
                                        GameObject& mainMenuPanel) {
  RewardsMenuObjects out;
  out.hub = &buildRewardsHub(world);
  // On the main panel, so whatever hides the menu (settings, achievements)
  // hides the reward cards with it.
  out.dailyRewardMainPanel = &buildDailyRewardsPanel(world, mainMenuPanel);
  out.timeRewardMainPanel = &buildTimedRewardsPanel(world, mainMenuPanel);
  out.achievementPanel =
      &buildAchievementsPanel(world, canvas, mainMenuPanel, &out.achievementsManager);
  // Needs both earlier steps: the timed card must exist, and buildAchievementsPanel must have
  // written the manager's address into out.
  out.achievementsManager->timeManagerPanel = *out.timeRewardMainPanel;
  addAchievementUnlockBanner(world, canvas);
  return out;
}

}  // namespace sniper
