#pragma once
// The one registration entry: the program and the tests call it first. It
// registers every area's variables and commands once, in a fixed order; a
// later call does nothing.
void RegisterAll();
