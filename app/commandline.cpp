/*
 * Turns the text after the program name into a mode, a mission and a modification. The argc/argv
 * form rebuilds that text and hands it to the text form, so both split arguments alike.
 * EscapeCommandText stands apart and prepares text for the console.
 */
#include "app/commandline.h"

#include <string>

#include "baselib/commands/commandargs.h"
#include "baselib/strings/textutil.h"

CommandLine CommandLine::Parse(const char* text) {
  CommandLine line;
  line.mission = "";
  line.mod = "";
  const CommandArgs args(text != nullptr ? text : "");
  const int count = args.GetCount();
  if (count >= 1) {
    const char* first = args.GetArg(0).c_str();
    if (BLStrICmp(first, "-editor") == 0)
      line.mode = kModeEditor;
    else if (BLStrICmp(first, "-game") == 0)
      line.mode = kModeGame;
    else if (BLStrICmp(first, "-safe") == 0)
      line.mode = kModeSafe;
    else if (BLStrICmp(first, "-video") == 0)
      line.mode = kModeVideo;
  }
  // With "-game -mod x" the modification is x; "-mod x" alone has two arguments and makes x the
  // mission.
  if (count == 3 && BLStrICmp(args.GetArg(1).c_str(), "-mod") == 0) {
    const BLString& name = args.GetArg(2);
    if (name.Find('"') >= 0)
      line.mod = name.Length() >= 2 ? name.Mid(1, name.Length() - 2) : BLString("");
    else
      line.mod = name;
  }
  if (count == 2) line.mission = args.GetArg(1);
  return line;
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    const std::string arg(argv[i] != nullptr ? argv[i] : "");
    if (!text.empty()) text += ' ';
    // An empty argument is quoted too, or it would vanish among the separating spaces.
    const bool group = arg.empty() || arg.find_first_of(" ,") != std::string::npos;
    if (group && arg.find('"') == std::string::npos)
      text += '"' + arg + '"';
    else
      text += arg;
  }
  return Parse(text.c_str());
}

BLString EscapeCommandText(const char* text) {
  std::string out;
  bool quoted = false;
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    if (*p == '"') quoted = !quoted;
    // Outside quotes "$" is doubled: $a "$b" becomes $$a "$b".
    if (*p == '$' && !quoted) out += '$';
    out += *p;
  }
  return BLString(out.c_str());
}
