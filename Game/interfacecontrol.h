#pragma once
// The mission scripts' control of the in-game interface through the screens'
// entries interfaceControl and interfaceQuery. Without the screens the
// headless side keeps what a query reads back: an element's visibility
// ("<Element>.Sleep" hides it, ".WakeUp" shows it, ".Open" shows it unless
// it sleeps, ".Close" closes it) and the last value given to every other
// operation of an element and name; each call is logged as the headless
// screens log theirs.
#include <map>
#include <string>

namespace screens {

void InterfaceControl(const char* operation, const char* name = nullptr, int value = 0);
int InterfaceQuery(const char* query, const char* name = nullptr);
// The headless side alone: the screens' entries hand on what they do not act on.
void HeadlessInterfaceControl(const char* operation, const char* name = nullptr, int value = 0);
int HeadlessInterfaceQuery(const char* query, const char* name = nullptr);

// The headless state: "<Element>.IsVisible", "<Element>.IsOpen" and
// "<Element>.<Operation>[ <name>]" to the last value.
std::map<std::string, int>& HeadlessInterface();

}  // namespace screens
