// The two shop scenes as the game's author set them up: "characterselection"
// with eight snipers and "gunselection" with five rifles, at rising prices.
// Both are the same carousel: one model and one panel per item (panel child
// 0 the lock sign, child 1 the owned sign), Buy and Equip buttons, the coin
// balance, browse and back buttons, the video-coins button and a loader.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/SceneCatalog.h"
#include "content/AdsContent.h"
#include "content/Prefabs.h"
#include "content/RifleTable.h"
#include "content/MenuWidgets.h"
#include "menus/characterselection.h"
#include "menus/ShopStatBars.h"
#include "menus/gunselection.h"
#include "platform/audio/Audio.h"
#include "platform/render/Rendering.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/World.h"
#include "platform/components/fps/ScopeOptics.h"
#include "state/Keys.h"

namespace sniper {
namespace {

using namespace menus;

struct ShopItem {
  const char* name;
  std::int32_t price;
  Color colour;
  const char* mesh;  // each item's own model
};

const ShopItem kCharacters[keys::characterCount] = {
    {"RECRUIT", 0, prefabs::kCharacterUniforms[0], "sniper1"},
    {"RANGER", 500, prefabs::kCharacterUniforms[1], "sniper2"},
    {"SHADOW", 1000, prefabs::kCharacterUniforms[2], "sniper3"},
    {"ARCTIC", 2000, prefabs::kCharacterUniforms[3], "sniper4"},
    {"MARKSMAN", 3500, prefabs::kCharacterUniforms[4], "sniper5"},
    {"DESERT FOX", 5000, prefabs::kCharacterUniforms[5], "sniper6"},
    {"JUNGLE GHOST", 7500, prefabs::kCharacterUniforms[6], "sniper7"},
    {"LEGEND", 10000, prefabs::kCharacterUniforms[7], "sniper8"},
};

const ShopItem kGunItems[keys::gunCount] = {
    {kRifles[0].name, kRifles[0].price, kRifles[0].colour, "rifle1"},
    {kRifles[1].name, kRifles[1].price, kRifles[1].colour, "rifle2"},
    {kRifles[2].name, kRifles[2].price, kRifles[2].colour, "rifle3"},
    {kRifles[3].name, kRifles[3].price, kRifles[3].colour, "rifle4"},
    {kRifles[4].name, kRifles[4].price, kRifles[4].colour, "rifle5"},
};

// How steady each rifle holds in the scope (0..1): heavier rifles with a
// bipod and a cheek rest sway less.
constexpr float kRifleStability[keys::gunCount] = {0.45f, 0.55f, 0.62f, 0.74f, 0.86f};

// The stat bars of the rifle shop, at the right of the rifle on show.
void buildRifleStats(World& w, GameObject& root, ShopCarousel& shop) {
  GameObject& box = panel(w, root, "Stats", rectAt(1.f, 0.5f, -560.f, 50.f, 600.f, 400.f));
  auto& bars = box.add<ShopStatBars>();
  bars.shop = &shop;
  label(w, box, "Title", "STATS  (MARK: EQUIPPED)", rectAt(1.f, 0.5f, -560.f, 215.f, 560.f, 44.f), 26.f, palette::caption);
  ShopStatBars::Row damage, magnification, magazine, stability;
  for (int k = 0; k < keys::gunCount; ++k) {
    const ShopRifleFigures f = shopRifleFigures(k);
    damage.values.push_back(f.damage);
    // The top of the scope's range.
    magnification.values.push_back(f.maxMagnification);
    magazine.values.push_back(static_cast<float>(f.magazine));
    stability.values.push_back(kRifleStability[k] * 100.f);
  }
  damage.full = 180.f;
  magnification.full = 12.f;
  magnification.decimals = 1;
  magnification.suffix = "x";
  magazine.full = 12.f;
  stability.full = 100.f;
  struct StatLine {
    const char* name;
    const char* caption;
    ShopStatBars::Row* row;
  };
  const StatLine lines[] = {{"Damage", "DAMAGE", &damage}, {"Magnification", "MAGNIFICATION", &magnification},
                        {"Magazine", "MAGAZINE", &magazine}, {"Stability", "STABILITY", &stability}};
  float y = 130.f;
  for (const StatLine& line : lines) {
    GameObject& row = w.create(line.name, &box);
    label(w, row, "Caption", line.caption, rectAt(1.f, 0.5f, -755.f, y, 190.f, 50.f), 24.f);
    GameObject& barObj = w.create("Bar", &row);
    Image& bar = barObj.add<Image>();
    bar.sprite = "bar";
    bar.filled = true;
    bar.color = palette::gold;
    bar.rect = rectAt(1.f, 0.5f, -545.f, y, 200.f, 18.f);
    GameObject& markObj = w.create("Equipped", &row);
    Image& mark = markObj.add<Image>();
    mark.sprite = "pill";
    mark.color = palette::text;
    mark.rect = rectAt(1.f, 0.5f, -545.f, y, 6.f, 32.f);
    Text& value = label(w, row, "Value", "", rectAt(1.f, 0.5f, -355.f, y, 170.f, 40.f), 24.f);
    line.row->bar = &bar;
    line.row->equippedMark = &mark;
    line.row->text = &value;
    bars.rows.push_back(*line.row);
    y -= 80.f;
  }
}



struct ShopLook {
  const char* title;
  const char* displayName;  // the item display area
  Vec3 modelScale;
  float modelHeight;  // of the model's origin above the display's floor
  float modelYaw;     // degrees: how the model turns to the camera
  float modelSide = 0.f;  // moves the model left (-) to leave room beside it
};

// Builds the scene around `shop`, which the caller has added to its object;
// returns the item display area.
GameObject& buildShop(World& w, ShopCarousel& shop, const ShopItem* items, int count,
               const ShopLook& look, GameObject& root) {
  GameObject& camObj = w.create("ShopCamera");
  camObj.setPosition(Vec3{0.f, 1.4f, -5.f});
  Camera& cam = camObj.add<Camera>();
  cam.fieldOfView = 40.f;
  cam.isMain = true;

  GameObject& display = w.create(look.displayName);
  display.setPosition(Vec3{look.modelSide, 0.f, 0.f});
  for (int k = 0; k < count; ++k) {
    GameObject& model = w.create(std::string(items[k].name), &display);
    model.add<MeshRenderer>(items[k].mesh, items[k].colour);
    model.setLocalPosition(Vec3{0.f, look.modelHeight, 0.f});
    model.setLocalScale(look.modelScale);
    model.setLocalEulerAngles(Vec3{0.f, look.modelYaw, 0.f});
    model.setActive(k == 0);  // the shop opens on item 1
    shop.Cars.push_back(model);
    shop.CarPrices.push_back(items[k].price);
  }

  GameObject& soundObj = w.create("Sound", &root);
  shop.musicsource = &soundObj.add<AudioSource>();
  shop.object().add<AudioSource>();  // plays the not-enough sound
  shop.carunlocked = "unlock";
  shop.notenoughgems = "notenough";
  shop.buttonsound = "btnclick";
  shop.carequipedsound = "equip";

  GameObject& header = panel(w, root, "Header", fullWidth(1.f, -70.f, 140.f));
  label(w, header, "Title", look.title, rectAt(0.5f, 1.f, 0.f, -70.f, 800.f, 90.f), 64.f, palette::gold);
  label(w, header, "CoinsLabel", "COINS", rectAt(1.f, 1.f, -380.f, -70.f, 160.f, 60.f), 34.f);
  shop.coinstext = &balanceLabel(w, header, rectAt(1.f, 1.f, -180.f, -70.f, 220.f, 70.f), 48.f);

  for (int k = 0; k < count; ++k) {
    GameObject& p = panel(w, root, "Item" + std::to_string(k + 1),
                          rectAt(0.5f, 0.f, 0.f, 330.f, 700.f, 150.f), palette::panel, k == 0);
    GameObject& lock = panel(w, p, "Lock", rectAt(0.5f, 0.f, -280.f, 330.f, 80.f, 80.f), palette::lock);
    lock.get<Image>()->sprite = "lock";
    label(w, lock, "Price", std::to_string(items[k].price),
          rectAt(0.5f, 0.f, 220.f, 300.f, 200.f, 50.f), 36.f, palette::gold);
    GameObject& owned = panel(w, p, "Owned", rectAt(0.5f, 0.f, -280.f, 330.f, 80.f, 80.f), palette::good, false);
    owned.get<Image>()->sprite = "tick";
    label(w, p, "Name", items[k].name, rectAt(0.5f, 0.f, 0.f, 350.f, 500.f, 70.f), 48.f);
    shop.carunlocklockbutton.push_back(p);
  }

  Button& buy = button(w, root, "Buy", "BUY", rectAt(0.5f, 0.f, 0.f, 180.f, 380.f, 120.f), shop, "OnBuyClick");
  Button& equip = button(w, root, "Equip", "Equip", rectAt(0.5f, 0.f, 0.f, 180.f, 380.f, 120.f), shop, "OnEquipCar", {}, palette::good);
  shop.carepuipandbuybutton = {buy.object(), equip.object()};

  button(w, root, "Previous", "<", rectAt(0.f, 0.5f, 160.f, 0.f, 140.f, 200.f), shop, "onpreviouscar", {}, palette::quietButton);
  button(w, root, "Next", ">", rectAt(1.f, 0.5f, -160.f, 0.f, 140.f, 200.f), shop, "onnext", {}, palette::quietButton);
  button(w, root, "Back", "BACK", rectAt(0.f, 1.f, 150.f, -70.f, 220.f, 90.f), shop, "onbackclick", {}, palette::quietButton);
  button(w, root, "Home", "HOME", rectAt(0.f, 0.f, 150.f, 80.f, 220.f, 90.f), shop, "OnBackClick", {}, palette::quietButton);
  Button& videoCoins = button(w, root, "VideoCoins", "+100 COINS (VIDEO)", rectAt(1.f, 0.f, -260.f, 80.f, 440.f, 100.f), shop, "Onwatchvideogemsclick", {}, palette::good);
  // The coins come only after a rewarded video went on screen.
  bindRewardedOffer(videoCoins, shop, "Onwatchvideogemsclick");
  return display;
}

void buildCharacterShop(World& w) {
  GameObject& root = canvas(w);
  GameObject& shopObj = w.create("CharacterShop", &root);
  characterselection& shop = shopObj.add<characterselection>();
  shop.Characters = buildShop(w, shop, kCharacters, keys::characterCount,
            ShopLook{"SNIPERS", "Characters", Vec3{1.8f, 1.8f, 1.8f}, 0.6f, 150.f}, root);
  sceneLoader(w, root);
}

void buildGunShop(World& w) {
  GameObject& root = canvas(w);
  GameObject& shopObj = w.create("GunShop", &root);
  gunselection& shop = shopObj.add<gunselection>();
  shop.Guns = buildShop(w, shop, kGunItems, keys::gunCount,
            ShopLook{"RIFLES", "Guns", Vec3{2.4f, 2.4f, 2.4f}, 1.55f, 105.f, -0.9f}, root);
  buildRifleStats(w, root, shop);
  // Each rifle's scope range under its name.
  const float unzoomed = optics::kDefaultBaseFov;  // the mission's unzoomed view
  for (int k = 0; k < keys::gunCount; ++k)
    if (GameObject* panel = shop.carunlocklockbutton[static_cast<std::size_t>(k)].get())
      label(w, *panel, "Scope",
            optics::rangeText(optics::checkedScopeRange(kRifles[k].zoomFov, kRifles[k].maxMagnification, unzoomed)),
            rectAt(0.5f, 0.f, -60.f, 290.f, 340.f, 50.f), 32.f, palette::gold);
  button(w, root, "RateUs", "RATE US", rectAt(1.f, 1.f, -520.f, -200.f, 220.f, 80.f), shop, "Onrateusclick", {}, palette::quietButton);
  button(w, root, "Privacy", "PRIVACY", rectAt(1.f, 1.f, -280.f, -200.f, 220.f, 80.f), shop, "OnPrivacyPolicyclick", {}, palette::quietButton);
  sceneLoader(w, root);
}

}  // namespace

void registerShopScenes() {
  addScene("characterselection", buildCharacterShop);
  addScene("gunselection", buildGunShop);
}

}  // namespace sniper
