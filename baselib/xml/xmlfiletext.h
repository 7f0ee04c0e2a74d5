#pragma once
// The bytes of XML files. Reading takes 8-bit text (UTF-8; a byte that is
// no part of a valid sequence stands for the character of the same code) or
// UTF-16 in either byte order, told apart by the first two bytes; writing
// gives UTF-16 little-endian behind the bytes FF FE.
#include <cstddef>
#include <string>

#include "baselib/xml/xmlstring.h"

class XmlDocument;

// Largest XML or parameter file that is read into memory.
constexpr long kXmlMaxFileSize = 64L * 1024 * 1024;

// The text of a file's bytes, ending at its first zero character. False, with
// an empty text, for UTF-16 of an odd number of bytes (a cut file).
bool XmlDecodeFileText(const void* data, size_t size, XmlString* text);

// The bytes of a saved document: FF FE and the indented form.
void XmlEncodeFileText(const XmlDocument& document, std::string* bytes);
