// Prints through the console window against the terminal console alone, in the same run: each
// iteration makes 10,000 prints with the console window as the program's console (passing every
// line on to a terminal console that writes to /dev/null), then 10,000 with that terminal
// console as the program's console. The counter "ratio" is the time per print of the first over
// the second (the goal: at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "baselib/console/terminalconsole.h"
#include "tests/tools/benchsession.h"
#include "tools/xconsoleview.h"
#include "tools/xconsolewindow.h"
#include "tools/xguimenu.h"

namespace {

constexpr int kPrints = 10000;

struct ConsoleSession {
  ConsoleSession() {
    sink = std::fopen("/dev/null", "w");
    terminal = std::make_unique<TerminalConsole>(-1, sink, false);
    Console::SetCurrent(terminal.get());
    program = std::make_unique<ToolBenchProgram>("tools_console_benchmark");
    program->Start();
    window = XGUIMenu::GetExisting()->GetConsoleWindow();
  }
  ~ConsoleSession() {
    program.reset();
    Console::SetCurrent(nullptr);
    terminal.reset();
    if (sink != nullptr) std::fclose(sink);
  }
  std::FILE* sink = nullptr;
  std::unique_ptr<TerminalConsole> terminal;
  std::unique_ptr<ToolBenchProgram> program;
  XConsoleWindow* window = nullptr;
};

ConsoleSession& GetConsoleSession() {
  static ConsoleSession session;
  return session;
}

using ConsoleClock = std::chrono::steady_clock;

double PrintMany() {
  const auto start = ConsoleClock::now();
  for (int i = 0; i < kPrints; ++i) ConPrintf("?line %d of the benchmark, with a few words", i);
  return std::chrono::duration<double, std::nano>(ConsoleClock::now() - start).count();
}

void BM_ConsoleWindowAgainstTerminal(benchmark::State& state) {
  ConsoleSession& s = GetConsoleSession();
  double windowed = 0.0, alone = 0.0;
  for (auto _ : state) {
    Console::SetCurrent(s.window);
    windowed += PrintMany();
    Console::SetCurrent(s.terminal.get());
    alone += PrintMany();
  }
  Console::SetCurrent(s.window);
  const double prints = static_cast<double>(state.iterations()) * kPrints;
  state.counters["window_ns"] = windowed / prints;
  state.counters["terminal_ns"] = alone / prints;
  state.counters["ratio"] = alone > 0.0 ? windowed / alone : 0.0;
  state.counters["rows"] = s.window->GetView()->GetVisibleRows();
}

BENCHMARK(BM_ConsoleWindowAgainstTerminal)->Unit(benchmark::kMillisecond);

}  // namespace
