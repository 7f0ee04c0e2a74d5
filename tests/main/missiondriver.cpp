// The mission driver: the game program whose console lines from standard input gain a player's
// hand. Its clicks go in as the engine's input records (the mouse moved by its motion, then a
// button pressed and let go, each in a frame of its own), so the game takes them as it takes a
// hand's. A click's lines wait for the lines before them; the console lines after it run on, so
// a line file awaits the click's report ("missiondriver: clicked ...") before its next line.
//
//   click X Y [right]         move the cursor to the screen point, then click
//   clickon NAME [right]      the same at the screen point of the named unit's middle, projected
//                             when the cursor gets there (the unit may walk meanwhile)
//
// A click that cannot be made (no such unit, off the screen, the cursor held elsewhere) prints an
// error line "?missiondriver: ..." and makes no click.
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "Game/game.h"
#include "baselib/commands/commandargs.h"
#include "baselib/commands/consolecommand.h"
#include "baselib/console/console.h"
#include "baselib/console/terminalconsole.h"
#include "baselib/strings/blstring.h"
#include "engine/core/vision.h"
#include "engine/input/visinput.h"
#include "engine/scene/visgame.h"
#include "main/programrun.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

using VI3::Game;

// The steps of the click being made, one a frame.
std::deque<std::function<bool()>> gSteps;

void Failed(const std::string& what) { LogPrintf("?missiondriver: %s", what.c_str()); }

// The named unit, or null.
EGenericObject* Named(const std::string& name) {
  if (gScene == nullptr) return nullptr;
  for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n))
    if (n->value != nullptr && n->value->GetName() == name.c_str())
      return dynamic_cast<EGenericObject*>(n->value);
  return nullptr;
}

// The screen point of the unit's middle: the middle of the box a click's ray meets it in (a lying
// person's lies flat beside her position), else her position.
bool ScreenPointOf(EGenericObject* o, float& x, float& y) {
  VisVector_cl at = o->GetPosition();
  VisBoundingBox_cl local;
  if (o->mEntity != nullptr && o->mEntity->GetTraceBoundingBox(local)) {
    const VisBoundingBox_cl box = local.Transformed(o->mEntity->GetRotationMatrix(), o->mEntity->GetPosition());
    at = VisVector_cl((box.m_vMin.x + box.m_vMax.x) * 0.5f, (box.m_vMin.y + box.m_vMax.y) * 0.5f,
                      (box.m_vMin.z + box.m_vMax.z) * 0.5f);
  }
  return Vision::IsInitialized() && Vision::Game.Project2D(at, x, y);
}

// Moves the cursor by the hand's motion to the point that where() gives, waits a frame for it to
// get there, then presses and lets go of the button.
// A left click on a named unit that did not select it (it walked on under slow frames between the
// aim and the press) is made again, as a player would, up to three times.
void QueueClick(std::function<bool(float&, float&)> where, int button, std::string what,
                std::function<bool()> selected = nullptr, int attempt = 1) {
  auto target = std::make_shared<std::pair<int, int>>(0, 0);
  std::deque<std::function<bool()>> steps;
  steps.push_back([where, target, what] {
    float x = 0.0f, y = 0.0f;
    if (!where(x, y)) return false;
    target->first = static_cast<int>(std::lround(x));
    target->second = static_cast<int>(std::lround(y));
    float cx = 0.0f, cy = 0.0f;
    Game::GetCursorPixels(cx, cy);
    VisInput_cl::InjectMouseMotion(target->first - static_cast<int>(cx), target->second - static_cast<int>(cy));
    return true;
  });
  steps.push_back([target, button, what] {
    float cx = 0.0f, cy = 0.0f;
    Game::GetCursorPixels(cx, cy);
    if (static_cast<int>(cx) != target->first || static_cast<int>(cy) != target->second) {
      Failed(what + ": the cursor is at " + std::to_string(static_cast<int>(cx)) + " " +
             std::to_string(static_cast<int>(cy)) + ", not at " + std::to_string(target->first) + " " +
             std::to_string(target->second));
      return false;
    }
    VisInput_cl::InjectMouseButton(button, true);
    return true;
  });
  steps.push_back([button, target, what] {
    VisInput_cl::InjectMouseButton(button, false);
    ConPrintf("missiondriver: clicked %s at %d %d", what.c_str(), target->first, target->second);
    return true;
  });
  if (selected) {
    steps.push_back([] { return true; });  // the frame that takes the release
    steps.push_back([where, button, what, selected, attempt] {
      if (selected() || attempt >= 3) return true;
      ConPrintf("missiondriver: the click on %s did not select it; clicked again", what.c_str());
      QueueClick(where, button, what, selected, attempt + 1);
      return true;
    });
  }
  // A click made again comes before the clicks queued after the first.
  if (attempt > 1)
    gSteps.insert(gSteps.begin(), steps.begin(), steps.end());
  else
    gSteps.insert(gSteps.end(), steps.begin(), steps.end());
}

int ButtonOf(const CommandArgs& a, int at) { return a.GetCount() > at && a.GetArg(at) == "right" ? 1 : 0; }

bool ClickCommand(const BLString& args) {
  const CommandArgs a(args.Text());
  if (a.GetCount() < 2 || a.GetCount() > 3) {
    Failed("usage: click X Y [right]");
    return false;
  }
  const float x = static_cast<float>(std::atof(a.GetArg(0).Text()));
  const float y = static_cast<float>(std::atof(a.GetArg(1).Text()));
  QueueClick(
      [x, y](float& ox, float& oy) {
        ox = x;
        oy = y;
        return true;
      },
      ButtonOf(a, 2), std::string("the point"));
  return true;
}

bool ClickOnCommand(const BLString& args) {
  const CommandArgs a(args.Text());
  if (a.GetCount() < 1 || a.GetCount() > 2) {
    Failed("usage: clickon NAME [right]");
    return false;
  }
  const std::string name = a.GetArg(0).Text();
  std::function<bool()> selected;
  if (ButtonOf(a, 1) == 0)
    selected = [name] {
      EGenericObject* o = Named(name);
      return o != nullptr && o->IsSelected();
    };
  QueueClick(
      [name](float& x, float& y) {
        EGenericObject* o = Named(name);
        if (o == nullptr) {
          Failed("no unit named " + name);
          return false;
        }
        if (!ScreenPointOf(o, x, y) || x < 0.0f || y < 0.0f) {
          Failed(name + " is off the screen");
          return false;
        }
        return true;
      },
      ButtonOf(a, 1), name, selected);
  return true;
}

std::unique_ptr<ConsoleCommand> gClick, gClickOn;

void Started() {
  gClick = std::make_unique<ConsoleCommand>("click", ClickCommand);
  gClickOn = std::make_unique<ConsoleCommand>("clickon", ClickOnCommand);
}

void Ending() {
  gClickOn.reset();
  gClick.reset();
}

// Once per frame: a step of the click being made, else the console's waiting lines.
int DriverFrame() {
  if (!gSteps.empty()) {
    const std::function<bool()> step = gSteps.front();
    gSteps.pop_front();
    if (!step()) gSteps.clear();
    return 0;
  }
  if (TerminalConsole* terminal = ProgramTerminal()) terminal->Poll();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ProgramHooks hooks;
  hooks.frame = DriverFrame;
  hooks.started = Started;
  hooks.ending = Ending;
  return RunProgram(argc, argv, hooks);
}
