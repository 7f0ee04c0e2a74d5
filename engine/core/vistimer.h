#pragma once
// The engine clock: frame durations, slow motion and a forced frame rate. The clock source can
// be replaced (tests run timing on simulated time).

typedef double (*VisClockFunc_t)(void* userData);  // seconds, monotonic

class VisTimer_cl {
 public:
  // Measures the frame since the previous update.
  void Update();
  // Duration of the last frame in seconds, scaled by the slow-motion factor.
  float GetTimeDifference() const { return m_fDelta; }
  // Duration of the last frame in units of the time base (unscaled).
  float GetFrameTime() const { return m_fRawDelta; }
  float GetTimeBase() const { return 1.0f; }
  // Scaled time since the first update.
  double GetTime() const { return m_dTime; }

  void SetSlowMotion(bool on) { m_bSlowMotion = on; }
  bool GetSlowMotion() const { return m_bSlowMotion; }
  void SetSlowMotionTimeScale(float scale) { m_fTimeScale = scale; }
  float GetSlowMotionTimeScale() const { return m_fTimeScale; }
  // With a rate above 0 every update advances by exactly 1 / rate seconds.
  void SetForcedFrameRate(int fps) { m_iForcedFps = fps; }
  int GetForcedFrameRate() const { return m_iForcedFps; }
  // Frames longer than this are cut to it (seconds; default 0.5).
  void SetMaxTimeDifference(float seconds) { m_fMaxDelta = seconds; }

  void SetClock(VisClockFunc_t clock, void* userData);
  void Reset();
  // Seconds of the current clock source.
  double Now() const;

 private:
  VisClockFunc_t m_pClock = nullptr;
  void* m_pClockUser = nullptr;
  bool m_bStarted = false;
  double m_dLast = 0.0;
  double m_dTime = 0.0;
  float m_fDelta = 0.0f, m_fRawDelta = 0.0f;
  bool m_bSlowMotion = false;
  float m_fTimeScale = 1.0f;
  int m_iForcedFps = 0;
  float m_fMaxDelta = 0.5f;
};
