#pragma once
// Reading numbers and texts from the attributes of the XML "Specs"
// files, in the C locale whatever the user's locale: the leading number of
// the text, 0 when there is none.
#include "baselib/strings/blstring.h"

class XmlElement;

// True and the value when the attribute is present.
bool SpecFloat(const XmlElement& element, const char* name, float* value);
bool SpecInt(const XmlElement& element, const char* name, int* value);
// The attribute as narrow text; empty when absent.
BLString SpecText(const XmlElement& element, const char* name);
// The number as text in the format ("%.2f" and the like).
BLString SpecFormat(const char* format, float value);
