/*
 * Queues formatted screen texts in the core and passes world-point texts on to Vision::Game.
 * VisCore::EndFrame empties the queue, so a lasting text must be printed every frame.
 */
#include "engine/core/vismessage.h"

#include <cstdarg>

#include "engine/core/viscore.h"
#include "engine/scene/visgame.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visstringutil.h"

void VisMessage_cl::Print(int layer, int x, int y, const char* format, ...) {
  (void)layer;
  va_list args;
  va_start(args, format);
  VisDebugText_t t;
  t.text = VisFormatV(format, args);
  va_end(args);
  t.x = float(x);
  t.y = float(y);
  // Copied now, so a later SetTextColor affects only later texts.
  t.color = m_Color;
  VisCore::Get().m_Texts.push_back(std::move(t));
}

void VisMessage_cl::DrawMessage3D(const char* text, const VisVector_cl& pos, int fontSize) {
  Vision::Game.DrawMessage3D(text, pos, fontSize);
}
