#pragma once
// An entity's animation component: plays one sequence of one kind (muscle or skeletal) of the
// entity's model, by registered sequence id.

#include <vector>

class VisAnimSequence_cl;
class VisBaseEntity_cl;

// Start flags.
enum VisAnimFlags_e {
  VANIM_LOOP = 1,        // repeat from the start at the end
  VANIM_PINGPONG = 2,    // with VANIM_LOOP: play forward and backward in turn
  VANIM_RESTART = 256,   // start from 0 even when the sequence already plays
  VANIM_NOBLEND = 1024,  // jump to the sequence without blending from the previous pose
};

class VisAnimation_cl {
 public:
  VisAnimation_cl(VisBaseEntity_cl* owner, int kind);
  VisAnimation_cl(const VisAnimation_cl&) = delete;
  VisAnimation_cl& operator=(const VisAnimation_cl&) = delete;

  int GetKind() const { return m_iKind; }
  // speed -1: 1.0; blendTime -1: none (skeletal only); endTime -1: the sequence's length.
  // False when the model has no sequence of this kind under the id.
  bool Start(int sequenceId, int flags = 0, float speed = -1.0f, float blendTime = -1.0f, float endTime = -1.0f);
  bool Start(VisAnimSequence_cl* sequence, int flags = 0, float speed = -1.0f, float blendTime = -1.0f,
             float endTime = -1.0f);
  // Ends the sequence; the entity returns to its rest pose.
  void Stop();
  // Freezes or resumes the time; false when nothing plays or the state does not change.
  bool Halt();
  bool Continue();
  bool IsHalted(int layer = 1) const;
  // True when a sequence ran to its end without looping (also when nothing plays).
  bool IsFinished(int layer = 1) const;
  bool IsPlaying() const { return m_pSequence != nullptr; }

  float GetCurTime(int layer = 1) const;
  bool SetCurTime(float time, int layer = 1);
  // Phase: time as a fraction 0..1 of the length.
  float GetCurrentPhase(int layer = 1) const;
  bool SetCurrentPhase(float phase, int layer = 1);
  float GetSpeed() const { return m_fSpeed; }
  // 1 forward, -1 backward (the second half of a ping-pong loop).
  int GetDirection() const { return m_iDirection; }
  void SetDirection(int direction) { m_iDirection = direction < 0 ? -1 : 1; }
  void SetSpeed(float speed) { m_fSpeed = speed; }
  int GetFlags() const { return m_iFlags; }
  VisAnimSequence_cl* GetCurrentSequence() const { return m_pSequence; }
  int GetCurrentSequenceID() const { return m_iSequenceId; }

  // Advances the time by dt seconds (the engine's animation pass).
  void Advance(float dt);
  // Blending from the pose before the last start: weight of the old pose (0 = none).
  float GetBlendWeight() const;
  VisAnimSequence_cl* GetBlendSource() const { return m_pBlendFrom; }
  float GetBlendSourceTime() const { return m_fBlendFromTime; }
  // Forgets a sequence that the model no longer has.
  void OnModelChanged();

 private:
  VisBaseEntity_cl* m_pOwner;
  int m_iKind;
  VisAnimSequence_cl* m_pSequence = nullptr;
  int m_iSequenceId = 0;
  int m_iFlags = 0;
  float m_fSpeed = 1.0f;
  float m_fTime = 0.0f;
  float m_fEnd = 0.0f;
  int m_iDirection = 1;
  bool m_bHalted = false;
  bool m_bFinished = true;
  VisAnimSequence_cl* m_pBlendFrom = nullptr;
  float m_fBlendFromTime = 0.0f;
  float m_fBlendTotal = 0.0f;
  float m_fBlendLeft = 0.0f;
};
