#pragma once
// Reads an XML file of the sound system without the file system's and the parser's own
// messages, so that its caller reports a missing or damaged file in one line.
#include "baselib/strings/blstring.h"

class XmlDocument;

// False with the reason ("missing", "empty", the parser's error) when the file gives no document.
bool ReadSoundXml(const char16_t* file, XmlDocument& document, BLString& reason);
