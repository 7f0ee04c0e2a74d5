/*
 * Plays one sequence of a fixed kind for an entity and, for skeletal ones, fades out the sequence
 * that came before. Start selects the sequence, Advance moves its time and the fade, and Stop
 * clears both. Steps that may change the pose tell the owner through InvalidatePose; the owner may
 * be null. After the owner's model changes, OnModelChanged has to run so that sequences the new
 * model lacks are dropped.
 */
#include "engine/model/visanimation.h"

#include <cmath>

#include "engine/model/visanimsequence.h"
#include "engine/scene/visbaseentity.h"
#include "engine/model/vismodel.h"

VisAnimation_cl::VisAnimation_cl(VisBaseEntity_cl* owner, int kind) : m_pOwner(owner), m_iKind(kind) {}

bool VisAnimation_cl::Start(int sequenceId, int flags, float speed, float blendTime, float endTime) {
  VisModelInterface_cl* model = m_pOwner ? m_pOwner->GetModel() : nullptr;
  VisAnimSequence_cl* seq = model ? model->GetSequenceByID(sequenceId) : nullptr;
  if (!seq || seq->GetType() != m_iKind) return false;
  if (!Start(seq, flags, speed, blendTime, endTime)) return false;
  // The id is stored last because the Start overload called above resets it to 0.
  m_iSequenceId = sequenceId;
  return true;
}

bool VisAnimation_cl::Start(VisAnimSequence_cl* seq, int flags, float speed, float blendTime, float endTime) {
  if (!seq || seq->GetType() != m_iKind) return false;
  m_iSequenceId = 0;
  // A negative speed selects the normal speed 1, while 0 is kept and holds the time still.
  const float sp = speed < 0.0f ? 1.0f : speed;
  float end = seq->GetLength();
  // endTime can only shorten the clip; a negative value or one beyond the length plays it in full.
  if (endTime >= 0.0f && endTime < end) end = endTime;
  // Time, direction and a running fade are kept on this path. A finished clip does not take it and
  // starts again from 0.
  if (seq == m_pSequence && !(flags & VANIM_RESTART) && !m_bFinished) {
    // The same sequence goes on; only its settings change.
    m_iFlags = flags;
    m_fSpeed = sp;
    m_fEnd = end;
    m_bHalted = false;
    return true;
  }
  if (m_iKind == VIS_MODELANIM_SKELETAL && blendTime > 0.0f && !(flags & VANIM_NOBLEND) && m_pSequence) {
    m_pBlendFrom = m_pSequence;
    // The old clip is held at this time during the fade, as Advance moves only the new one. A
    // start in the middle of a fade replaces the earlier source.
    m_fBlendFromTime = m_fTime;
    m_fBlendTotal = m_fBlendLeft = blendTime;
  } else {
    m_pBlendFrom = nullptr;
    m_fBlendTotal = m_fBlendLeft = 0.0f;
  }
  m_pSequence = seq;
  m_iFlags = flags;
  m_fSpeed = sp;
  m_fEnd = end;
  m_fTime = 0.0f;
  m_iDirection = 1;
  m_bHalted = false;
  m_bFinished = false;
  if (m_pOwner) m_pOwner->InvalidatePose();
  return true;
}

void VisAnimation_cl::Stop() {
  m_pSequence = nullptr;
  m_pBlendFrom = nullptr;
  m_iSequenceId = 0;
  m_fTime = 0.0f;
  m_fBlendLeft = m_fBlendTotal = 0.0f;
  m_bHalted = false;
  m_bFinished = true;
  if (m_pOwner) m_pOwner->InvalidatePose();
}

bool VisAnimation_cl::Halt() {
  if (!m_pSequence || m_bHalted) return false;
  m_bHalted = true;
  return true;
}

bool VisAnimation_cl::Continue() {
  if (!m_pSequence || !m_bHalted) return false;
  m_bHalted = false;
  return true;
}

bool VisAnimation_cl::IsHalted(int) const { return m_pSequence && m_bHalted; }

// While a sequence is set, a looping clip never counts as finished.
bool VisAnimation_cl::IsFinished(int) const { return !m_pSequence || (m_bFinished && !(m_iFlags & VANIM_LOOP)); }

float VisAnimation_cl::GetCurTime(int) const { return m_pSequence ? m_fTime : 0.0f; }

bool VisAnimation_cl::SetCurTime(float time, int) {
  if (!m_pSequence) return false;
  // The negated test also turns a time that is no number into 0.
  if (!(time >= 0.0f)) time = 0.0f;
  if (time > m_fEnd) time = m_fEnd;
  m_fTime = time;
  // Moving a one-shot clip to its end finishes it, and moving it back clears the mark so that
  // Advance goes on.
  m_bFinished = !(m_iFlags & VANIM_LOOP) && m_fEnd > 0.0f && time >= m_fEnd;
  if (m_pOwner) m_pOwner->InvalidatePose();
  return true;
}

float VisAnimation_cl::GetCurrentPhase(int) const { return m_pSequence && m_fEnd > 0.0f ? m_fTime / m_fEnd : 0.0f; }

bool VisAnimation_cl::SetCurrentPhase(float phase, int layer) {
  if (!m_pSequence) return false;
  if (phase < 0.0f) phase = 0.0f;
  if (phase > 1.0f) phase = 1.0f;
  return SetCurTime(phase * m_fEnd, layer);
}

float VisAnimation_cl::GetBlendWeight() const {
  if (!m_pBlendFrom || m_fBlendTotal <= 0.0f || m_fBlendLeft <= 0.0f) return 0.0f;
  // Weight of the old sequence, falling from 1 to 0: with 0.1 left of a 0.4 fade it is 0.25.
  return m_fBlendLeft / m_fBlendTotal;
}

void VisAnimation_cl::Advance(float dt) {
  if (!m_pSequence || dt == 0.0f) return;
  // Remembered before the source may be cleared below, so that the step that ends the fade still
  // refreshes the pose.
  const bool blending = m_pBlendFrom != nullptr;
  if (m_pBlendFrom) {
    // The fade runs on plain dt, independent of the clip's speed, and goes on while the clip is
    // halted.
    m_fBlendLeft -= dt;
    if (m_fBlendLeft <= 0.0f) {
      m_pBlendFrom = nullptr;
      m_fBlendLeft = 0.0f;
    }
  }
  if (m_bHalted || (m_bFinished && !(m_iFlags & VANIM_LOOP))) {
    // A halted or finished clip keeps its pose; only a fading blend changes it.
    if (blending && m_pOwner) m_pOwner->InvalidatePose();
    return;
  }
  m_fTime += dt * m_fSpeed * static_cast<float>(m_iDirection);
  const float end = m_fEnd;
  if (m_iFlags & VANIM_LOOP) {
    if (end <= 0.0f) {
      m_fTime = 0.0f;
    } else if (m_iFlags & VANIM_PINGPONG) {
      // Fold the time into [0, end], reversing at each end.
      for (int guard = 0; guard < 64 && (m_fTime > end || m_fTime < 0.0f); ++guard) {
        // With end 2, a time of 2.5 folds to 1.5 and then runs backwards; -0.3 folds to 0.3 and
        // runs forwards again.
        m_fTime = m_fTime > end ? 2.0f * end - m_fTime : -m_fTime;
        m_iDirection = -m_iDirection;
      }
      // A step too long for 64 folds restarts at 0, which bounds the loop.
      if (m_fTime > end || m_fTime < 0.0f) m_fTime = 0.0f;
    } else {
      // fmod keeps the sign, hence the correction below: with end 2, a time of 5 becomes 1, and
      // -0.5 becomes 1.5.
      m_fTime = std::fmod(m_fTime, end);
      if (m_fTime < 0.0f) m_fTime += end;
    }
  } else if (m_fTime >= end) {
    m_fTime = end;
    m_bFinished = true;
  } else if (m_fTime <= 0.0f && m_fSpeed * static_cast<float>(m_iDirection) < 0.0f) {
    // Reached only when moving backwards, so a clip resting at 0 with zero speed is not marked
    // finished.
    m_fTime = 0.0f;
    m_bFinished = true;
  }
  if (m_pOwner) m_pOwner->InvalidatePose();
}

void VisAnimation_cl::OnModelChanged() {
  VisModelInterface_cl* model = m_pOwner ? m_pOwner->GetModel() : nullptr;
  // Looks for the very same sequence object among the model's sequences of this kind; without a
  // model nothing is found.
  auto has = [model, this](VisAnimSequence_cl* s) {
    if (!s || !model) return false;
    for (int i = 0; i < model->GetSequenceCount(m_iKind); ++i)
      if (model->GetSequence(m_iKind, i) == s) return true;
    return false;
  };
  // A missing fade source just ends the fade, while a missing current sequence stops playback
  // altogether.
  if (m_pBlendFrom && !has(m_pBlendFrom)) m_pBlendFrom = nullptr;
  if (m_pSequence && !has(m_pSequence)) Stop();
}
