// The in-game interface's hot paths against bare baselines in the same run: one frame of the
// whole interface (the command row of 30 units' commands, the radar with 200 blips, the base
// window open, the info bar, the ticker with its lines) against placing its visible masks whole and
// drawing its texts in their fonts, sizes and colours directly, the command panel's
// refresh for 30 selected units with 30 commands each against asking the same checks directly,
// the radar's blip placement for 2,500 unit positions (a refresh after the first: every
// blip exists) against a loop mapping the same positions, the radar's whole refresh over a scene
// of 2,000 persons, 500 vehicles and 16,384 objects against a loop mapping the same persons' and
// vehicles' positions and asking each object whether it burns, and the briefing map's box
// placement for five clustered vehicles (its counters report the boxes placed, how many lie
// inside the map's margins and how many pairs overlap). Null backend unless KV4_VIDEO says otherwise.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Gui/cvi3actions.h"
#include "Gui/cvi3basewindow.h"
#include "Gui/cvi3briefingmap.h"
#include "Gui/cvi3infos.h"
#include "Gui/cvi3messageticker.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/radar.h"
#include "app/registrations/gameregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/threads/timer.h"
#include "engine/render/visscreenmask.h"
#include "gfx/textmanager.h"
#include "tests/gfx/benchprogram.h"
#include "ui/uigeneralbutton.h"
#include "ui/uimanager.h"
#include "ui/uistatictext.h"
#include "ui/uivirtualscreen.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

class BenchCommand : public GameCommand {
 public:
  explicit BenchCommand(const std::string& name) : GameCommand(BLString(name.c_str()), nullptr, false) {}
  bool CheckPossible(EGenericObject* caller) override { return caller != nullptr; }
  bool CheckTarget(EGenericObject* caller, EActor* target, int) override { return caller != nullptr && target == nullptr; }
  bool CheckGroupVisibility(EGenericObject*) override { return true; }
};

constexpr int kUnits = 30;
constexpr int kCommands = 30;

struct Session : GfxBenchProgram {
  Session() : GfxBenchProgram("gui_hud_benchmark", true) {
    StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
    SceneLink& link = GetSceneLink();
    link.findCommand = [](const char* name) { return GameCommandManager::GetInstance()->FindCommand(BLString(name)); };
    link.commandName = [](const GameCommand* command) { return command->GetName().Text(); };
    link.commandGroup = [](const GameCommand* command) { return command->GetGroup(); };
    InitUserInterface();
    gScene = new EScene();
    gGame = new VI3::Game();
    mission = std::make_unique<EMission>();
    gGame->SetMission(mission.get());
    CreateIngameGui();
    for (int c = 0; c < kCommands; ++c) commands.push_back(std::make_unique<BenchCommand>("Bench" + std::to_string(c)));
    for (int u = 0; u < kUnits; ++u) {
      EGenericObject* unit = new EGenericObject(ACTOR_OBJECT);
      unit->SetName(BLString::Printf("unit%d", u).ToWide());
      gScene->AddActor(unit, false);
      unit->SetCommandable(true);
      for (auto& c : commands) unit->AssignCommand(c->GetName(), true);
      gScene->Select(unit);
      units.push_back(unit);
    }
  }
  ~Session() {
    DestroyIngameGui();
    gGame->SetMission(nullptr);
    delete gGame;
    gGame = nullptr;
    delete gScene;
    gScene = nullptr;
    commands.clear();
    ShutdownUserInterface();
    UIManager::Destroy();
  }

  std::unique_ptr<EMission> mission;
  std::vector<std::unique_ptr<BenchCommand>> commands;
  std::vector<EGenericObject*> units;
};

Session& GetSession() {
  static Session session;
  return session;
}

void BM_RefreshCommands(benchmark::State& state) {
  GetSession();
  CVi3Actions* panel = ingame::CommandPanel();
  size_t shown = 0;
  for (auto _ : state) {
    const auto& valid = panel->RefreshCommands(-1, -1, true, false);
    shown = valid.size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["valid"] = static_cast<double>(shown);
  if (shown != static_cast<size_t>(kCommands)) state.SkipWithError("the row does not hold every command");
}

// The checks the refresh asks of each command: whether any unit may use it, and whether a unit
// may use it on the target (nothing under the mouse) as the command and the mission see it. The
// commands are called as the game's commands, found by name, not as the benchmark's own class
// (whose checks the compiler would inline).
void BM_DirectChecks(benchmark::State& state) {
  Session& s = GetSession();
  EMission* mission = s.mission.get();
  std::vector<GameCommand*> commands;
  for (auto& c : s.commands) commands.push_back(GameCommandManager::GetInstance()->FindCommand(c->GetName()));
  for (GameCommand* c : commands)
    if (c == nullptr) {
      state.SkipWithError("a command is not registered");
      return;
    }
  int valid = 0;
  for (auto _ : state) {
    valid = 0;
    for (GameCommand* c : commands) {
      bool possible = false, ok = false;
      for (EGenericObject* u : s.units) possible = c->CheckPossible(u) || possible;
      for (EGenericObject* u : s.units)
        if (!ok && c->CheckTarget(u, nullptr, -1) && mission->OnCheckCommand(c->GetName().Text(), u, nullptr))
          ok = true;
      valid += possible && ok ? 1 : 0;
    }
    benchmark::DoNotOptimize(valid);
  }
  state.counters["valid"] = valid;
}

constexpr int kPositions = 2500;

std::vector<VisVector_cl> Positions() {
  std::vector<VisVector_cl> p;
  for (int i = 0; i < kPositions; ++i)
    p.emplace_back(static_cast<float>((i * 7919) % 8000), static_cast<float>((i * 104729) % 6000), 0.0f);
  return p;
}

void BM_RadarPlaceBlips(benchmark::State& state) {
  GetSession();
  VI3Interface::Radar* radar = ingame::Radar();
  radar->SetWorldBounds(8000, 6000, 0, 0);
  const std::vector<VisVector_cl> positions = Positions();
  // A refresh after the first: every position finds its blip (the elements exist).
  radar->RemoveAllBlips();
  for (const VisVector_cl& p : positions) radar->PlaceBlip(p, VI3Interface::Radar::kFireDeptVehicle, false);
  const size_t blips = radar->GetBlips().size();
  for (auto _ : state) {
    for (const VisVector_cl& p : positions) radar->PlaceBlip(p, VI3Interface::Radar::kFireDeptVehicle, false);
    benchmark::DoNotOptimize(radar->GetBlips().data());
  }
  if (radar->GetBlips().size() != blips) state.SkipWithError("a placement made a new blip");
  state.counters["blips"] = static_cast<double>(blips);
  radar->RemoveAllBlips();
}

void BM_MapPositions(benchmark::State& state) {
  GetSession();
  VI3Interface::Radar* radar = ingame::Radar();
  radar->SetWorldBounds(8000, 6000, 0, 0);
  const std::vector<VisVector_cl> positions = Positions();
  float sum = 0.0f;
  for (auto _ : state) {
    for (const VisVector_cl& p : positions) {
      float x = 0.0f, y = 0.0f;
      radar->WorldToRadar(p.x, p.y, x, y);
      sum += x + y;
    }
    benchmark::DoNotOptimize(sum);
  }
}

// The interface as a player sees it: every unit's commands in the row, 200 vehicles on the radar,
// the info bar with its 24 seats taken, the base window open, two ticker lines. The vehicles are hidden again for the radar's scene.
std::vector<EVehicle*>& InterfaceVehicles() {
  static std::vector<EVehicle*> vehicles;
  return vehicles;
}

// The scene the radar refreshes from, made once: persons of the squad and vehicles spread over
// the map, and plain objects that do not burn (the mission counts usable objects, so the radar
// looks at them).
constexpr int kScenePersons = 2000, kSceneVehicles = 500, kSceneObjects = 16384;

struct RadarScene {
  RadarScene() {
    GetSession();
    for (int i = 0; i < kSceneObjects; ++i) {
      EGenericObject* object = new EGenericObject(ACTOR_OBJECT);
      gScene->AddActor(object, false);
      object->SetPosition(VisVector_cl(static_cast<float>((i * 31) % 8000), static_cast<float>((i * 17) % 6000), 0));
      objects.push_back(object);
    }
    for (int i = 0; i < kSceneVehicles; ++i) {
      EVehicle* vehicle = new EVehicle();
      gScene->AddActor(vehicle, false);
      vehicle->SetVehicleRole(i % 2 == 0 ? 8 : 1);
      vehicle->SetPosition(VisVector_cl(static_cast<float>((i * 7919) % 8000), static_cast<float>((i * 104729) % 6000), 0));
      vehicles.push_back(vehicle);
    }
    for (int i = 0; i < kScenePersons; ++i) {
      EPerson* person = new EPerson();
      gScene->AddActor(person, false);
      person->SetRole(ROLE_SQUAD, false);
      person->SetPosition(VisVector_cl(static_cast<float>((i * 3571) % 8000), static_cast<float>((i * 6007) % 6000), 0));
      persons.push_back(person);
    }
    GetSession().mission->SetCounter(BLString("Usable Objects"), 1);
    for (EVehicle* vehicle : InterfaceVehicles()) vehicle->mHidden = true;
  }
  std::vector<EGenericObject*> objects;
  std::vector<EVehicle*> vehicles;
  std::vector<EPerson*> persons;
};

RadarScene& GetRadarScene() {
  static RadarScene scene;
  return scene;
}

void BM_RadarRefreshScene(benchmark::State& state) {
  GetRadarScene();
  VI3Interface::Radar* radar = ingame::Radar();
  radar->SetWorldBounds(8000, 6000, 0, 0);
  radar->RemoveAllBlips();
  Timer* clock = UIManager::GetExisting() != nullptr ? UIManager::GetExisting()->GetClock() : nullptr;
  if (clock == nullptr) {
    state.SkipWithError("no interface clock");
    return;
  }
  // Each refresh a second after the one before, so that every call refreshes.
  auto refresh = [&] {
    clock->SetTicks(clock->GetTicks() + 1000);
    radar->RefreshBlips();
  };
  // The first refreshes make the blips and merge those that came to share a cell.
  refresh();
  refresh();
  const size_t blips = radar->GetBlips().size();
  for (auto _ : state) {
    refresh();
    benchmark::DoNotOptimize(radar->GetBlips().data());
  }
  state.counters["blips"] = static_cast<double>(radar->GetBlips().size());
  if (radar->GetBlips().size() != blips || blips == 0) state.SkipWithError("the refresh changed the blips");
  radar->RemoveAllBlips();
}

void BM_MapScenePositions(benchmark::State& state) {
  RadarScene& scene = GetRadarScene();
  VI3Interface::Radar* radar = ingame::Radar();
  radar->SetWorldBounds(8000, 6000, 0, 0);
  float sum = 0.0f;
  int burning = 0;
  for (auto _ : state) {
    auto map = [&](const VisVector_cl& p) {
      float x = 0.0f, y = 0.0f;
      radar->WorldToRadar(p.x, p.y, x, y);
      sum += x + y;
    };
    for (EVehicle* v : scene.vehicles) map(v->GetPosition());
    for (EPerson* p : scene.persons) map(p->GetPosition());
    for (EGenericObject* o : scene.objects) burning += o->IsBurning() ? 1 : 0;
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(burning);
  }
  state.counters["positions"] = kScenePersons + kSceneVehicles;
}

// Five vehicles a few seconds apart near the mission: their boxes are placed around them.
void BM_BriefingMapClusteredBoxes(benchmark::State& state) {
  GetSession();
  CVi3BriefingMap* map = ingame::BriefingMap();
  if (map == nullptr || map->GetMapBox() == nullptr) {
    state.SkipWithError("no briefing map");
    return;
  }
  CVi3BriefingMap::ResetIconRings();
  map->Reset();
  map->ShowElements();
  map->SetBasePosition(100.0f, 300.0f);
  map->SetMissionPosition(700.0f, 300.0f);
  map->Update();
  for (int i = 0; i < CVi3BriefingMap::kBoxes; ++i) map->AddOrderedVehicle(0, 6, i + 1, 100.0f + 2.0f * i);
  map->AddElapsedTime(90.0f);
  map->Update();
  for (auto _ : state) {
    map->UpdateBoxes();
    benchmark::ClobberMemory();
  }
  const float w = map->GetMapBox()->GetWidth(), h = map->GetMapBox()->GetHeight();
  std::vector<BriefingMapRect> rects;
  int inside = 0, overlaps = 0;
  for (int n = 0; n < CVi3BriefingMap::kBoxes; ++n) {
    if (!map->GetBox(n).inUse) continue;
    const BriefingMapRect r = map->BoxRect(n);
    if (r.left >= 25.0f && r.top >= 25.0f && r.right <= w - 5.0f && r.bottom <= h - 5.0f) ++inside;
    for (const BriefingMapRect& o : rects)
      if (r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom) ++overlaps;
    rects.push_back(r);
  }
  state.counters["boxes"] = map->GetBoxesInUse();
  state.counters["inside"] = inside;
  state.counters["overlaps"] = overlaps;
  map->Reset();
}

void ShowFullInterface() {
  static bool shown = false;
  if (shown) return;
  shown = true;
  GetSession();
  ingame::CommandPanel()->RefreshCommands(-1, -1, true, false);
  VI3Interface::Radar* radar = ingame::Radar();
  radar->SetWorldBounds(8000, 6000, 0, 0);
  radar->FinishShow();
  radar->RemoveAllBlips();
  for (int i = 0; i < 200; ++i) {
    EVehicle* vehicle = new EVehicle();
    gScene->AddActor(vehicle, false);
    vehicle->SetVehicleRole(8);
    vehicle->SetPosition(VisVector_cl(static_cast<float>(200 + (i % 20) * 380), static_cast<float>(200 + (i / 20) * 560), 0));
    InterfaceVehicles().push_back(vehicle);
  }
  // The info bar shows a vehicle with every seat taken: 12 crew and 12 injured passengers
  // (hidden inside it, so off the radar); the vehicle shares the first vehicle's blip.
  cvar::z4_poll_selinfo().SetBool(false);
  EVehicle* carrier = new EVehicle();
  gScene->AddActor(carrier, false);
  carrier->SetVehicleRole(8);
  carrier->SetPosition(VisVector_cl(200.0f, 200.0f, 0.0f));
  for (int i = 0; i < 2 * CVi3Infos::kSeats; ++i) {
    EPerson* person = new EPerson();
    gScene->AddActor(person, false);
    person->mHidden = true;
    if (i < CVi3Infos::kSeats) {
      carrier->mPassengers.push_back(person->mID);
    } else {
      person->mState = EPerson::PERSONSTATE_INJURED;
      person->mClassified = true;
      carrier->mTransports.push_back(person->mID);
    }
  }
  InterfaceVehicles().push_back(carrier);
  CVi3Infos::ShowObjectInfo(carrier);
  if (CVi3BaseWindow* base = ingame::BaseWindow()) base->OpenAndShow();
  if (CVi3MessageTicker* ticker = ingame::MessageTicker()) {
    ticker->AddLocalizedMessage("ID_STATIC_OK", 1.0f, 1.0f, 1.0f);
    ticker->AddLocalizedMessage("ID_STATIC_CANCEL", 1.0f, 0.5f, 0.0f);
  }
  for (int i = 0; i < 40; ++i) {
    UIManager::GetExisting()->Render();
    TextManager::GetInstance()->UpdateScreenMasks();
  }
}

// What a frame of the interface shows: each visible mask as placed (place, size, texture range, rotation,
// colour, order), each shown text in its font, size and colour and where it stands.
struct PlacedMask {
  VisScreenMask_cl* mask;
  float x, y, w, h;
  float u0, v0, u1, v1;
  float angle;
  VColorRef colour;
  int order;
};
struct PlacedText {
  float x, y;
  BLWString text, font;
  float scale;
  VColorRef colour;
};

VColorRef ColourRef(const Colour& c) { return VColorRef(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()); }

void CollectTexts(UIContainer& container, std::vector<PlacedText>& out) {
  for (UIElement* child : container.GetChildren()) {
    if (child->IsSleeping()) continue;
    PlacedText placed{0.0f, 0.0f, BLWString(), BLWString(), 1.0f, VColorRef(255, 255, 255, 255)};
    if (auto* t = dynamic_cast<UIStaticText*>(child)) {
      placed.text = t->GetText();
      placed.font = t->GetFont();
      placed.scale = t->GetTextScale();
      placed.colour = ColourRef(t->GetColour());
    }
    if (const auto* b = dynamic_cast<const UIGeneralButton*>(child)) {
      const UIButtonStateRecord& r = b->GetRecord(UIS_NORMAL);
      placed.text = r.text;
      placed.font = r.font;
      placed.scale = r.textHeight;
      placed.colour = ColourRef(r.textColour);
    }
    if (!placed.text.IsEmpty()) {
      child->GetScreenPosition(placed.x, placed.y);
      out.push_back(placed);
    }
    if (UIContainer* inner = child->AsContainer()) CollectTexts(*inner, out);
  }
}

void BM_RenderInterface(benchmark::State& state) {
  ShowFullInterface();
  UIManager* manager = UIManager::GetExisting();
  TextManager* text = TextManager::GetInstance();
  for (auto _ : state) {
    manager->Render();
    text->UpdateScreenMasks();
  }
  std::vector<VisScreenMask_cl*> masks;
  VisScreenMask_cl::GetMasksInDrawOrder(masks);
  int visible = 0;
  for (VisScreenMask_cl* m : masks) visible += m->IsVisible() ? 1 : 0;
  state.counters["masks"] = visible;
  state.counters["blips"] = static_cast<double>(ingame::Radar()->GetBlips().size());
  int seats = 0;
  if (auto* bar = dynamic_cast<CVi3Infos*>(GetIngameWindows().infoBar))
    for (int i = 0; i < CVi3Infos::kSeats; ++i) {
      const UIGeneralButton* passenger = bar->GetPassengerSeat(i).button;
      const UIGeneralButton* transport = bar->GetTransportSeat(i).button;
      seats += (passenger != nullptr && !passenger->IsSleeping() ? 1 : 0) + (transport != nullptr && !transport->IsSleeping() ? 1 : 0);
    }
  state.counters["seats"] = seats;
  std::vector<PlacedText> texts;
  CollectTexts(manager->GetRoot(), texts);
  state.counters["texts"] = static_cast<double>(texts.size());
}

// The bare work of the frame: every visible mask placed whole, every text drawn in its font, size
// and colour.
void BM_PlaceMasksAndTexts(benchmark::State& state) {
  ShowFullInterface();
  std::vector<VisScreenMask_cl*> all;
  VisScreenMask_cl::GetMasksInDrawOrder(all);
  std::vector<PlacedMask> masks;
  for (VisScreenMask_cl* m : all) {
    if (!m->IsVisible()) continue;
    PlacedMask placed{m, 0, 0, 0, 0, 0, 0, 0, 0, m->GetRotationAngle(), m->GetColor(), m->GetOrder()};
    m->GetPos(placed.x, placed.y);
    m->GetTargetSize(placed.w, placed.h);
    m->GetTextureRange(placed.u0, placed.v0, placed.u1, placed.v1);
    masks.push_back(placed);
  }
  std::vector<PlacedText> texts;
  CollectTexts(UIManager::GetExisting()->GetRoot(), texts);
  TextManager* text = TextManager::GetInstance();
  const float screenHeight = UIScreenHeight();
  for (auto _ : state) {
    for (const PlacedMask& m : masks) {
      m.mask->SetPos(m.x, m.y);
      m.mask->SetTargetSize(m.w, m.h);
      m.mask->SetTextureRange(m.u0, m.v0, m.u1, m.v1);
      m.mask->SetRotationAngle(m.angle);
      m.mask->SetColor(m.colour);
      m.mask->SetOrder(m.order);
      m.mask->SetVisibleBitmask(0xffffffffu);
    }
    int order = 0;
    for (const PlacedText& t : texts) {
      text->SetFont(t.font);
      text->SetColor(t.colour);
      text->SetTextScale(screenHeight * t.scale / 768.0f);
      text->DrawLineAt(t.x, t.y, ++order, t.text);
    }
    text->UpdateScreenMasks();
  }
  state.counters["masks"] = static_cast<double>(masks.size());
  state.counters["texts"] = static_cast<double>(texts.size());
}

BENCHMARK(BM_RenderInterface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceMasksAndTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshCommands)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectChecks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RadarPlaceBlips)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPositions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RadarRefreshScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapScenePositions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BriefingMapClusteredBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace
