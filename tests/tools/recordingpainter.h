#pragma once
// A painter that records every call (and, when asked, passes it on to the real painter, so
// that the null backend records its batches and the window backend draws): lines, outlines,
// fills, gradients, textured quads with their texture, and the scissor box of every clip.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/xpainter.h"

class RecordingPainter : public XPainter {
 public:
  enum Kind { kLine, kLine1, kFrame, kFill, kGradient, kQuad, kScissor };
  struct Call {
    Kind kind;
    float x0, y0, x1, y1;
    uint32_t c[4];
    const VTextureObject* texture;
  };

  explicit RecordingPainter(bool forward = false) : mForward(forward) {}

  void DrawLine(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1) override {
    Add(kLine, x0, y0, x1, y1, c0, c1, 0, 0);
    if (mForward) XPainter::DrawLine(x0, y0, x1, y1, c0, c1);
  }
  void DrawLine1(float x0, float y0, float x1, float y1, uint32_t c) override {
    Add(kLine1, x0, y0, x1, y1, c, c, c, c);
    if (mForward) XPainter::DrawLine1(x0, y0, x1, y1, c);
  }
  void DrawFrame(float x0, float y0, float x1, float y1, uint32_t c) override {
    Add(kFrame, x0, y0, x1, y1, c, c, c, c);
    if (mForward) XPainter::DrawFrame(x0, y0, x1, y1, c);
  }
  void FillRect(float x0, float y0, float x1, float y1, uint32_t c) override {
    Add(kFill, x0, y0, x1, y1, c, c, c, c);
    if (mForward) XPainter::FillRect(x0, y0, x1, y1, c);
  }
  void FillGradient(float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1, uint32_t c2,
                    uint32_t c3) override {
    Add(kGradient, x0, y0, x1, y1, c0, c1, c2, c3);
    if (mForward) XPainter::FillGradient(x0, y0, x1, y1, c0, c1, c2, c3);
  }
  void BindTexture(VTextureObject* texture) override {
    mTexture = texture;
    if (mForward) XPainter::BindTexture(texture);
  }
  void UnbindTexture() override {
    mTexture = nullptr;
    if (mForward) XPainter::UnbindTexture();
  }
  void DrawTexturedQuad(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1,
                        uint32_t c) override {
    Call call{kQuad, x0, y0, x1, y1, {c, c, c, c}, mTexture};
    (void)s0, (void)t0, (void)s1, (void)t1;
    calls.push_back(call);
    if (mForward) XPainter::DrawTexturedQuad(x0, y0, x1, y1, s0, t0, s1, t1, c);
  }

  void Clear() { calls.clear(); }
  int Count(Kind kind) const {
    int n = 0;
    for (const Call& call : calls) n += call.kind == kind ? 1 : 0;
    return n;
  }
  // The calls of a kind, in order.
  std::vector<Call> Of(Kind kind) const {
    std::vector<Call> out;
    for (const Call& call : calls)
      if (call.kind == kind) out.push_back(call);
    return out;
  }
  // Textured quads with the texture.
  int QuadsWith(const VTextureObject* texture) const {
    int n = 0;
    for (const Call& call : calls) n += call.kind == kQuad && call.texture == texture ? 1 : 0;
    return n;
  }
  // A fill or gradient whose corners are the rectangle.
  bool Filled(float x0, float y0, float x1, float y1) const {
    for (const Call& call : calls)
      if ((call.kind == kFill || call.kind == kGradient) && call.x0 == x0 && call.y0 == y0 && call.x1 == x1 &&
          call.y1 == y1)
        return true;
    return false;
  }
  // One line per call, as the viewer prints them.
  std::string Describe(const Call& call) const {
    static const char* const names[] = {"line", "line1", "frame", "fill", "gradient", "quad", "scissor"};
    char text[200];
    std::snprintf(text, sizeof text, "%s %g %g %g %g %08x %08x %08x %08x", names[call.kind], call.x0, call.y0, call.x1,
                  call.y1, call.c[0], call.c[1], call.c[2], call.c[3]);
    return text;
  }

  std::vector<Call> calls;

 protected:
  void SetScissorBox(int left, int top, int right, int bottom) override {
    Add(kScissor, float(left), float(top), float(right), float(bottom), 0, 0, 0, 0);
    if (mForward) XPainter::SetScissorBox(left, top, right, bottom);
  }

 private:
  void Add(Kind kind, float x0, float y0, float x1, float y1, uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3) {
    calls.push_back(Call{kind, x0, y0, x1, y1, {c0, c1, c2, c3}, nullptr});
  }

  bool mForward;
  VTextureObject* mTexture = nullptr;
};
