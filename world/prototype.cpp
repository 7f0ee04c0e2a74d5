#include "world/prototype.h"

Prototype::Prototype() : mFileName(u""), mName(u"") {}

Prototype::~Prototype() = default;
