/*
 * Turns clock readings into frame durations and sums them into a scaled running time.
 */
#include "engine/core/vistimer.h"

#include <chrono>

double VisTimer_cl::Now() const {
  if (m_pClock) return m_pClock(m_pClockUser);
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void VisTimer_cl::SetClock(VisClockFunc_t clock, void* userData) {
  m_pClock = clock;
  m_pClockUser = userData;
  // The new clock may count from another origin, so the next update must not subtract the old
  // reading.
  m_bStarted = false;
}

void VisTimer_cl::Reset() {
  m_bStarted = false;
  m_dTime = 0.0;
  m_fDelta = m_fRawDelta = 0.0f;
}

void VisTimer_cl::Update() {
  const double now = Now();
  double raw;
  if (m_iForcedFps > 0) {
    raw = 1.0 / m_iForcedFps;
  } else if (!m_bStarted) {
    raw = 0.0;
  } else {
    raw = now - m_dLast;
    if (raw < 0.0) raw = 0.0;
    // With the default limit, a 2 s stall advances time by only 0.5 s.
    if (raw > m_fMaxDelta) raw = m_fMaxDelta;
  }
  m_bStarted = true;
  // Stored under a forced rate too, so measuring can resume without a jump.
  m_dLast = now;
  m_fRawDelta = static_cast<float>(raw);
  m_fDelta = m_bSlowMotion ? m_fRawDelta * m_fTimeScale : m_fRawDelta;
  m_dTime += m_fDelta;
}
