/*
 * Turns a keyboard scan code into the text used in control names by searching a fixed table, with
 * a generated name for codes the table lacks.
 */
#include "input/keynames.h"

namespace {

struct NamedKey {
  int code;
  const char* name;
};

// The codes ascend with gaps, but KeyName does not depend on the order; it takes the first match,
// so a code should appear once. The names are effectively part of the binding format: changing one
// changes the control name that InputManager::Bind looks up, and bindings spelled the old way stop
// resolving. Names should also differ from each other, as "Return" (28) and "Enter" (156) do,
// since lookup by name stops at the first control that matches.
constexpr NamedKey kNames[] = {
    {1, "Escape"},      {2, "1"},          {3, "2"},           {4, "3"},           {5, "4"},
    {6, "5"},           {7, "6"},          {8, "7"},           {9, "8"},           {10, "9"},
    {11, "0"},          {12, "-"},         {13, "="},          {14, "Backspace"},  {15, "Tab"},
    {16, "Q"},          {17, "W"},         {18, "E"},          {19, "R"},          {20, "T"},
    {21, "Y"},          {22, "U"},         {23, "I"},          {24, "O"},          {25, "P"},
    {26, "("},          {27, ")"},         {28, "Return"},     {29, "LCtrl"},      {30, "A"},
    {31, "S"},          {32, "D"},         {33, "F"},          {34, "G"},          {35, "H"},
    {36, "J"},          {37, "K"},         {38, "L"},          {39, ";"},          {40, "'"},
    {41, "^"},          {42, "LShift"},    {43, "\\"},         {44, "Z"},          {45, "X"},
    {46, "C"},          {47, "V"},         {48, "B"},          {49, "N"},          {50, "M"},
    {51, ","},          {52, "."},         {53, "/"},          {54, "RShift"},     {55, "NP*"},
    {56, "LAlt"},       {57, "Space"},     {58, "CapsLock"},   {59, "F1"},         {60, "F2"},
    {61, "F3"},         {62, "F4"},        {63, "F5"},         {64, "F6"},         {65, "F7"},
    {66, "F8"},         {67, "F9"},        {68, "F10"},        {69, "NumLock"},    {70, "ScrollLock"},
    {71, "NP7"},        {72, "NP8"},       {73, "NP9"},        {74, "NP-"},        {75, "NP4"},
    {76, "NP5"},        {77, "NP6"},       {78, "NP+"},        {79, "NP1"},        {80, "NP2"},
    {81, "NP3"},        {82, "NP0"},       {83, "NP."},        {86, "OEM102"},     {87, "F11"},
    {88, "F12"},        {100, "F13"},      {101, "F14"},       {102, "F15"},       {112, "Kana"},
    {115, "AbntC1"},    {121, "Convert"},  {123, "NoConvert"}, {125, "Yen"},       {126, "AbntC2"},
    {141, "NP="},       {144, "PrevTrack"}, {145, "@"},        {146, ":"},         {147, "_"},
    {148, "Kanji"},     {149, "Stop"},     {150, "AX"},        {151, "Unlabeled"}, {153, "NextTrack"},
    {156, "Enter"},     {157, "RCtrl"},    {160, "Mute"},      {161, "Calculator"}, {162, "PlayPause"},
    {164, "MediaStop"}, {174, "VolDown"},  {176, "VolUp"},     {178, "WebHome"},   {179, "NP,"},
    {181, "NP/"},       {183, "PrintScreen"}, {184, "RAlt"},   {197, "Pause"},     {199, "Home"},
    {200, "Up"},        {201, "PgUp"},     {203, "Left"},      {205, "Right"},     {207, "End"},
    {208, "Down"},      {209, "PgDown"},   {210, "Insert"},    {211, "Delete"},    {219, "LWin"},
    {220, "RWin"},      {221, "AppMenu"},  {222, "Power"},     {223, "Sleep"},     {227, "Wake"},
    {229, "WebSearch"}, {230, "Favorites"}, {231, "WebRefresh"}, {232, "WebStop"}, {233, "WebForward"},
    {234, "WebBack"},   {235, "MyComputer"}, {236, "Mail"},    {237, "MediaSelect"},
};

}  // namespace

BLString KeyName(int scanCode) {
  // Codes outside one byte give an empty name, so the fallback below always fits in two digits.
  if (scanCode < 0 || scanCode > 255) return BLString("");
  for (const NamedKey& key : kNames)
    if (key.code == scanCode) return BLString(key.name);
  // Code 84 has no entry and is 5 * 16 + 4, giving "unknown54"; code 0 is in range too and gives
  // "unknown00". The code in the name keeps unnamed keys distinct.
  return BLString::Printf("unknown%02X", scanCode);
}
