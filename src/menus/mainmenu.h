// The main menu: shows the highest unlocked level, the coins and the
// player's name; on a first start it shows the privacy notice and then asks
// for a name (stored while it is typed); its buttons lead to the missions,
// the shops, the achievements panel, the store and privacy pages, and out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/AssetNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

namespace sniper {

class mainmenu : public ScriptOf<mainmenu> {
 public:
  static constexpr std::string_view kClass = "mainmenu";
  static void describe(Operations<mainmenu>& ops) {
    ops("settext", &mainmenu::settext);
    ops("Onloginclick", &mainmenu::Onloginclick);
    ops("disabledialog", &mainmenu::disabledialog);
    ops("Oncontinueclick", &mainmenu::Oncontinueclick);
    ops("OnMissionclick", &mainmenu::OnMissionclick);
    ops("OnStartClick", &mainmenu::OnStartClick);
    ops("OnPlayclick", &mainmenu::OnPlayclick);
    ops("OnShopclick", &mainmenu::OnShopclick);
    ops("OnInviteclick", &mainmenu::OnInviteclick);
    ops("OpenAchievementpanel", &mainmenu::OpenAchievementpanel);
    ops("OnCloseclick", &mainmenu::OnCloseclick);
    ops("Onrateusclick", &mainmenu::Onrateusclick);
    ops("Onmoreappsclick", &mainmenu::Onmoreappsclick);
    ops("Onprivacypolicyclick", &mainmenu::Onprivacypolicyclick);
    ops("Onexitclick", &mainmenu::Onexitclick);
  }

  ObjRef missiondialog;
  Ref<Text> userprofiletext;
  Ref<Text> userlevelno;
  Ref<Slider> levelvalueslider;
  std::int32_t levelvalue = 0;
  ObjRef welcomedialog;
  Ref<Text> welcometext;
  Ref<InputField> inputfieldtext;  // the name field; its text is the typed name
  Ref<Button> loginbtn;
  ObjRef logindialog;
  std::optional<std::string> username;
  ObjRef privacypolicy;
  std::int32_t privacypolicyvalue = 0;
  Ref<AudioSource> source;
  SoundClip btnsound;
  SoundClip welcome;
  void listAssets(AssetNames& out) const override {
    out.clip(btnsound);
    out.clip(welcome);
  }
  ObjRef loading;
  std::int32_t coinsvalue = 0;
  Ref<Text> coinstext;
  ObjRef Achievement;

  void onStart() override;

  void settext();
  void Onloginclick();
  void disabledialog();
  void Oncontinueclick();
  void OnMissionclick();
  void OnStartClick();
  void OnPlayclick();
  void OnShopclick();
  void OnInviteclick();
  void OpenAchievementpanel();
  void OnCloseclick();
  void Onrateusclick();
  void Onmoreappsclick();
  void Onprivacypolicyclick();
  void Onexitclick();

 private:
  void click();
};

}  // namespace sniper
