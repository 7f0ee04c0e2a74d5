// Every element id the screens look up is in the bundled layouts, and every text id the in-game
// windows show is in the bundled English and German string tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tempfoldertest.h"

namespace {

// Reads the whole file into one string and collects what the pattern's first group captured in
// each match. A file that can't be opened gives an empty text and so an empty set, which the
// callers turn into a test failure. The set folds repeats: a text with id="a" twice and id="b"
// once gives {a, b}.
std::set<std::string> Matches(const std::string& path, const std::regex& pattern) {
  std::ifstream file(path);
  std::stringstream text;
  // With an unopened file this inserts no characters and only sets the fail state of the
  // stringstream, so the text below is empty and nothing is thrown.
  text << file.rdbuf();
  // The regex iterator keeps iterators into this string, so it has to be a named object that
  // outlives the loop; a temporary from str() would be gone after the loop's first expression.
  const std::string xml = text.str();
  std::set<std::string> found;
  // A default-constructed sregex_iterator is the end mark. The iterator also refers to the
  // caller's regex without copying it; the temporary that IdsOf passes lives until Matches has
  // returned.
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), pattern); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

// The word boundary keeps longer attribute names out: textid="a" gives nothing, id="a" gives a.
// The case counts, and an empty id="" is collected as an empty string.
std::set<std::string> IdsOf(const std::string& path) { return Matches(path, std::regex("\\bid=\"([^\"]*)\"")); }

// Each row pairs a layout with ids that must occur in it. The table is written by hand, so an id
// that a screen newly looks up is checked only once it is added here. Some numbered families are
// sampled by a few members, such as button0, button25 and button49 or seat0 and seat11; others,
// such as crew0 to crew11, are listed in full.
TEST(BundledLayouts, HoldEveryIdTheirScreensUse) {
  // A plain aggregate, so that a row can be written as a path followed by a braced list of ids.
  struct Case {
    // Relative to the source tree; SourcePath makes the path to open from it. The failure messages
    // print it as it stands here.
    const char* file;
    // Compared letter by letter with the layout's ids, so capitals and unusual spellings such as
    // Budget, TextDisplay or bntPotCrewp0 have to stay exactly as the layout has them.
    std::vector<std::string> ids;
  } const cases[] = {
      {"data/base/UI/Game/MainMenu/Notice.xml", {"textMessage", "btnOk", "btnCancel", "bmpModalDialogBG"}},
      {"data/base/UI/Game/MainMenu/mainmenu.xml",
       {"startgame", "freeplay", "multiplayer", "savegames", "options", "mods", "back2game", "quit", "credits",
        "helpText", "textVersion"}},
      {"data/base/UI/Game/MainMenu/mainmenu_video.xml", {"video"}},
      {"data/base/UI/Game/loading/loading.xml",
       {"briefing", "progressbar", "background", "btnContinue", "btnCancel", "name", "creationTime", "textMessage"}},
      {"data/base/UI/Game/MainMenu/Credits/credits.xml", {"boxCredits", "btnCancel"}},
      {"data/base/UI/Game/MainMenu/mods/modsmenu.xml",
       {"btnOk", "btnCancel", "btnScrollUp", "btnScrollDown", "listMods", "textAuthor", "textComment", "btnSelect",
        "bmpIcon", "textNameNormal", "textNameSelected", "bmpSelectedBG"}},
      {"data/base/UI/Game/MainMenu/LoadSave/loadsavemenu.xml",
       {"btnOk", "btnCancel", "btnScrollDown", "btnScrollUp", "btnSelectLoad", "btnSelectSave", "listSavegames",
        "btnSelect", "bmpScreenshot", "textNameNormal", "textNameSelected", "textDateNormal", "textDateSelected",
        "textTimeNormal", "textTimeSelected", "textGameTimeNormal", "textGameTimeSelected", "bmpSelectedBG",
        "editName"}},
      {"data/base/UI/Game/MainMenu/Options/Optionsmenu.xml",
       {"btnCancel", "btnOk", "btnSelectGameOptions", "btnSelectGfxOptions", "btnSelectSoundOptions",
        "btnSelectMultiplayerOptions", "boxGameOptions", "boxGfxOptions", "boxSoundOptions", "boxMultiplayerOptions",
        "defRadioBtnTextColorEnabled", "defRadioBtnTextColorDisabled", "textCampaign", "btnCampaignLeft",
        "btnCampaignRight", "textTooltips", "btnTooltipsLeft", "btnTooltipsRight", "textHighlightNewVehicles",
        "btnHighlightNewVehiclesLeft", "btnHighlightNewVehiclesRight", "textScrollspeed", "btnScrollspeedLeft",
        "btnScrollspeedRight", "textTutorial", "btnTutorialLeft", "btnTutorialRight", "sliderVolumeMusic",
        "sliderVolumeFX", "sliderVolumeVideos", "textScreenResolution", "btnScreenResolutionLeft",
        "btnScreenResolutionRight", "sliderBrightness", "textColorDepth", "btnColorDepthLeft", "btnColorDepthRight",
        "textGfxDetails", "btnGfxDetailsLeft", "btnGfxDetailsRight", "textParticleDetails", "btnParticleDetailsLeft",
        "btnParticleDetailsRight", "textObjectShadows", "btnObjectShadowsLeft", "btnObjectShadowsRight",
        "textFloorShadows", "btnFloorShadowsLeft", "btnFloorShadowsRight", "editServername", "btnVoice",
        "textVoiceOnOff", "btnVoiceOnOffLeft", "btnVoiceOnOffRight"}},
      {"data/base/UI/Game/MainMenu/Freeplay/freeplaymenu.xml",
       {"btnCancel", "btnOk", "btnSelectNeverending", "btnSelectChallenge", "boxNeverending", "boxChallenge"}},
      {"data/base/UI/Game/IngamePage.xml", {"ingamepage"}},
      {"data/base/UI/Game/PausePage.xml", {"btnClickDetector", "bmpPitchBlack", "click"}},
      {"data/base/UI/Game/Navigator/navigator.xml",
       {"btnFireDept", "btnPolice", "btnAmbulance", "btnTHW", "btnOpen", "btnClose", "Budget", "timeofday",
        "Countdown", "Survivors", "btnGroup", "btnGroup1", "btnGroup2", "btnGroup3", "btnGroup4", "btnGroup5",
        "btnGroup6", "btnSpeed0", "btnSpeed1", "btnSpeed2", "btnSpeed3", "bmpCountdownBG", "btnTimeOfDay",
        "btnCountdown", "boxCommands", "button0", "button25", "button49", "buttonEqu0", "buttonEqu9"}},
      {"data/base/UI/Game/radar/radar.xml",
       {"radarbackground", "radarbox", "radar_map", "radar_map_button", "radar_square", "radar_position1",
        "radar_position2", "radar_position3", "radar_men", "radar_vehicles", "radar_fires", "radar_injuries",
        "radardisplay", "radar_clip", "btnOpen", "btnClose"}},
      {"data/base/UI/Game/GameSpeedWindow/GameSpeedWindow.xml", {"speedicon"}},
      {"data/base/UI/Game/HelptextWindow/HelptextWindow.xml", {"helptext"}},
      {"data/base/UI/Game/Supervisor/Supervisor.xml", {"btnOpenClose"}},
      {"data/base/UI/Game/popupdialog.xml", {"button0", "button9", "bmpButton0", "bmpButton9"}},
      {"data/base/UI/Game/infobar/infobar.xml",
       {"btnOpen", "btnClose", "Infotext", "dlg", "selection", "passengers", "transports", "info", "selected",
        "selstate", "transprtwon", "transprtwoff", "transprhcon", "transprhcoff", "transprtw", "transprhc", "contam",
        "transrep", "transrepon", "seat0", "seat11", "seat0state", "seat11state", "selectedinfo", "repair", "ekg",
        "0", "1"}},
      {"data/base/UI/Game/BaseWindow/BaseWindow.xml",
       {"btnOpen", "btnClose", "boxMessageTicker", "messagetext", "map_box", "boxObjectives", "boxTipps", "boxQuests",
        "boxScores", "btn1", "btn5", "player0", "player3", "textName", "textScore", "ob_maintext", "ob_button9",
        "ob_text9", "ob_status9", "ob_score9", "btnSelect9", "scrollTipps", "bmpScrollbar", "map_basis",
        "map_mission", "map_basistext", "map_missiontext", "point0", "point29", "btnStartMission0",
        "btnStartMission24", "textMissionName", "btnNextMissionText", "vh_background4", "vh_point4",
        "vh_conection4", "vh_name4", "vh_content4", "vh_staticremainarrivaltime4", "vh_remainarrivaltime4",
        "vh_Box4", "q_button0", "q_text0", "q_buy0", "q_button9", "q_text9", "q_buy9"}},
      {"data/base/UI/Game/MainMenu/Voice/voicemenu.xml",
       {"btnCancel", "btnOk", "btnYes", "btnNo", "btnStart", "boxDisplayText", "TextDisplay", "progressbar"}},
      {"data/base/UI/Game/VehicleBrowser/VehicleBrowser.xml",
       {"btnClose", "listVehicles", "btnSelect", "textPrice", "imgSlots", "textRemainingTime", "imgCountBG",
        "textCount"}},
      {"data/base/UI/Game/VehicleBrowser/VehicleInfo.xml",
       {"v_bitmap_p", "budget_p", "budget_p_FP", "v_name_p", "bntPotCrewp0", "bntPotCrewp1", "bntPotCrewp2",
        "bntPotCrewp3", "bntPotCrewp4", "bntPotCrewp5", "bntActCrewp0", "bntActCrewp1", "bntActCrewp2",
        "bntActCrewp3", "bntActCrewp4", "bntActCrewp5", "bntEquipp0", "bntEquipp1", "bntEquipp2", "bntEquipp3",
        "bntEquipp4", "bntEquipp5", "boxFreeplay", "boxMission", "btnIcon", "btnOk", "btnTargetOk", "btnCancel",
        "btnFreeplayBuy", "btnFreeplaySell", "textRemainingParkingSpaceTitle", "textRemainingParkingSpace",
        "bmpWndBackground", "textPrice", "textVehicleCounter", "textHelp", "textRemainingBudget",
        "textRemainingBudget_FP", "bmpPauseOverlay", "btnInfo", "overlay", "textCount", "btnCountUp",
        "btnCountDown"}},
      {"data/base/UI/Game/VehicleBrowser/AddInfo.xml",
       {"btnCloseAddInfo", "btnScrollDown", "btnScrollUp", "scrollText", "bmpAddInfoModel", "bmpAddInfoIcon",
        "textAddInfoPrice", "textAddInfoCounter", "textAddInfoName", "boxAddInfoName"}},
      {"data/base/UI/Game/TransEvacMenu/TransEvacMenu.xml",
       {"transevac_menu", "btnSend", "listSquads", "currentBudget", "remainingBudget", "info", "background",
        "defButtonImgSlot", "defButtonImgSlotVehicle", "btnSelect", "textPrice", "imgSlots", "group0", "group1",
        "group2", "group3", "crew0", "crew1", "crew2", "crew3", "crew4", "crew5", "crew6", "crew7", "crew8",
        "crew9", "crew10", "crew11", "vehicle0", "vehicle1", "vehicle2", "vehicle3", "vehicle4", "vehicle5",
        "vehicle6", "vehicle7"}},
      {"data/base/UI/Game/MainMenu/Campaign/campaignmenu.xml",
       {"btnOk", "btnCancel", "btnNewCampaign", "btnContinueCampaign", "btnPeluneMissions", "btnScrollDown",
        "btnScrollUp", "listMissions", "btnAwardAmbulance", "btnAwardPolice", "btnAwardFire", "btnAwardDog",
        "btnAwardCivilProtection", "btnAwardSpecial", "btnSelect", "textIndexNormal", "textIndexSelected",
        "textNameNormal", "textNameSelected", "textEfficiencyNormal", "textEfficiencySelected", "bmpSelectedBG"}},
      {"data/base/UI/Game/Freeplay/Earning.xml", {"btnClose", "textMessage"}},
      {"data/base/UI/Game/Freeplay/FreeplayBuySell.xml",
       {"textObjectTitle", "textObjectName", "textPriceTitle", "textPriceValue", "textBudgetTitle",
        "textBudgetValue", "textMessage", "textParking", "btnOk", "btnClose"}},
      {"data/base/UI/Game/Notice/Notice.xml", {"boxButtons", "boxNoButtons", "textMessage", "btnOk", "btnCancel",
                                                "bmpModalDialogBG"}},
      {"data/base/UI/Game/Notice/NoticeAwardMP.xml", {"btnOk"}},
      {"data/base/UI/Game/Awards/trophy.xml", {"textAward", "bmpAwardBackground", "btnClose"}},
      {"data/base/UI/Game/MissionResult/MissionFailed.xml",
       {"textReason", "btnRepeat", "btnMainMenu", "boxMessageTicker", "messagetext"}},
      {"data/base/UI/Game/MissionResult/MissionSucceeded.xml",
       {"btnMainMenu", "btnNextMission", "btnContinue", "btnRepeat", "btnBack", "bmpBackground", "textTitle",
        "textMedal", "textTime", "textTimeTitle", "bmpTimeScale", "bmpTimeEval", "textBudget", "textBudgetTitle",
        "bmpBudgetScale", "bmpBudgetEval", "textPersonDmgTitle", "bmpPersonDmgScale", "bmpPersonDmgEval",
        "textPropertyDmgTitle", "bmpPropertyDmgScale", "bmpPropertyDmgEval", "textEfficiency",
        "textEfficiencyTitle", "boxMessageTicker", "messagetext"}},
      {"data/base/UI/Game/Tutorial/TutorialInstruction.xml", {"textInstruction"}},
      {"data/base/UI/Game/Tutorial/tutorialmessage.xml", {"boxContents", "bmpBackground", "textMessage", "btnAbort"}},
      {"data/base/UI/Game/Tutorial/TutorialNotice.xml", {"textMessage", "btnOk", "btnCancel", "bmpModalDialogBG"}},
      {"data/base/UI/Game/Tutorial/tutorialoverlay.xml", {"bmpVisibleOverlay"}},
  };
  // A missing id is only an EXPECT, so one run reports the missing ids of several layouts. The
  // ASSERT on an empty set leaves the whole test, and the rows after it are then not checked in
  // that run.
  for (const Case& c : cases) {
    // The layout is read once per row; the id checks below are lookups in this set.
    const std::set<std::string> ids = IdsOf(SourcePath(c.file));
    // No ids at all means the file is missing, unreadable or holds no id attribute. Stopping here
    // gives one message with the path instead of one failure for each expected id.
    ASSERT_FALSE(ids.empty()) << c.file;
    // A set counts 0 or 1, so this asks for presence only; an id that stands twice in the layout
    // passes too. If a layout held just btnOk and its row asked for btnOk and btnCancel, the one
    // failure would end in ": btnCancel".
    for (const std::string& id : c.ids) EXPECT_EQ(ids.count(id), 1u) << c.file << ": " << id;
  }
}

// Works in two steps: first it gathers text ids from the windows' layouts and from the names
// listed below, then it looks up the whole collection in each string table. The check runs one
// way, so a table may hold names that no window uses.
TEST(BundledStrings, NameEveryTextTheInGameWindowsShow) {
  // The quotes belong to the pattern, so an id counts only when it is a whole quoted value:
  // "ID_SOLVED" matches, "see ID_SOLVED" does not. The group leaves the quotes out, which makes
  // the result comparable with the tables' names.
  const std::regex quotedId("\"(ID_[A-Za-z0-9_]+)\"");
  // One set for all folders, so a text shared by several windows is looked up once per table.
  std::set<std::string> ids;
  // Folders below data/base/UI/Game. Of the main menu only the campaign's folder is walked, so the
  // texts of its other pages are not covered by this test.
  for (const char* folder : {"BaseWindow", "Navigator", "radar", "infobar", "VehicleBrowser", "TransEvacMenu",
                             "Freeplay", "MissionResult", "Notice", "Awards", "Tutorial", "MainMenu/Campaign"}) {
    // The std::string is needed for the join, because + does not work on two character pointers.
    const std::filesystem::path path = SourcePath(std::string("data/base/UI/Game/") + folder);
    // Has to come before the iterator, whose constructor throws for a folder that does not exist;
    // this way the failure names the path instead of ending in an exception.
    ASSERT_TRUE(std::filesystem::is_directory(path)) << path;
    // Goes into subfolders as well. The extension is compared exactly, so only names ending in a
    // lower-case .xml are read.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
      if (entry.path().extension() == ".xml")
        for (const std::string& id : Matches(entry.path().string(), quotedId)) ids.insert(id);
  }
  // Guards the gathering itself: if the pattern no longer fitted the layouts, few or no ids would
  // be found and the lookups below would prove little. It must stay above the inserts that follow,
  // since those add 19 ids on their own and would satisfy it without a single layout.
  EXPECT_GT(ids.size(), 10u);
  // Texts the windows build from names: the base window's tabs and their tooltips, the objectives'
  // states, the radar's camera slots.
  for (const char* page : {"MAP", "OBJECTIVES", "BRIEFING", "TIPS", "QUESTS", "SCORES"}) {
    // MAP gives ID_STATIC_MAP here and ID_TOOLTIP_MAP on the next line, so the six pages add
    // twelve ids.
    ids.insert(std::string("ID_STATIC_") + page);
    ids.insert(std::string("ID_TOOLTIP_") + page);
  }
  // These are complete ids. One that a layout has already supplied is simply absorbed by the set.
  for (const char* id : {"ID_SOLVED", "ID_FAILED", "ID_RUNNING", "ID_TOOLTIP_RADAR_POSITION1",
                         "ID_TOOLTIP_RADAR_POSITION3", "ID_TOOLTIP_RADAR_POSITION_SET", "ID_STATIC_AWARDS"})
    ids.insert(id);
  // Fits only entries whose single attribute is name, with the closing bracket right after the
  // quote. An entry written with a further attribute would not be collected and its text would be
  // reported as missing.
  const std::regex named("<string name=\"([^\"]+)\">");
  // Both tables are held against the same ids, so a text that only one language lacks fails for
  // that table alone.
  for (const char* table : {"data/base/Specs/strings.xml", "data/lang/de/Specs/strings.xml"}) {
    // The same reader as for the layouts; here the captured group is the name of a string entry.
    const std::set<std::string> names = Matches(SourcePath(table), named);
    // An empty set points to a wrong path or another form of entry. It ends the test before each
    // id is reported as missing, and also before the table after it is read.
    ASSERT_FALSE(names.empty()) << table;
    // The test goes on after a miss, so one run lists the missing texts of both tables, each with
    // the path of its table.
    for (const std::string& id : ids) EXPECT_EQ(names.count(id), 1u) << table << ": " << id;
  }
}

}  // namespace
