#pragma once
// The main loop's frame pacing: while a game runs, exactly one fixed step per
// group of frames, as many frames per step as fit into the step's length,
// spread evenly over it; otherwise frames back to back. The host supplies the
// frames, the game's step and the clock, so the pacing runs on simulated time
// in tests.

// 1 for the first frame of a game step, 0 for the others.
extern bool gFirstFrame;

class FramePacer {
 public:
  class Host {
   public:
    virtual ~Host() = default;
    // Draws one frame; false when the program is to end.
    virtual bool Frame(bool first) = 0;
    // A game exists and its simulation runs.
    virtual bool IsSimulationRunning() = 0;
    // Seconds of one fixed step (speed and time scale included).
    virtual double GetStepLength() = 0;
    virtual double GetTimeScale() = 0;
    // One more fixed step of the game.
    virtual void RunFixedStep() = 0;
    virtual float GetGameSpeed() = 0;
    virtual float GetTicksPerSecond() = 0;
    // Seconds, monotonic.
    virtual double Now() = 0;
    // Sleeps the thread for about the seconds given.
    virtual void Sleep(double seconds) = 0;
    // The frame step fraction, 1 / frames per step (1 when a frame is longer
    // than a step), for the world's objects: each adds it to its render
    // interpolation factor once per frame.
    virtual void SetFrameShare(float share) = 0;
  };

  static constexpr double kStartFrameTime = 0.025;
  static constexpr int kStartFramesPerStep = 2;
  static constexpr int kMaxFramesPerStep = 10;

  explicit FramePacer(Host& host) : mHost(host) {}

  // One pass of the loop; false when a frame asked to end the program.
  bool Pass();
  // Waits until the clock reaches the time: sleeps until shortly before it,
  // then spins. Returns at once when the time has passed.
  void WaitUntil(double time);

  double GetSmoothedFrameTime() const { return mSmoothed; }
  int GetFramesPerStep() const { return mFramesPerStep; }

 private:
  Host& mHost;
  double mSmoothed = kStartFrameTime;
  int mFramesPerStep = kStartFramesPerStep;
  double mPreviousPassTime = 0.0;
};

// 0 to 10 frames per step for the smoothed frame time s: the first i from 0 to
// 9 for which s > step / (i + 1), else 10; from i = previous + 1 on, s counts
// 1.2 times. 1 while the game speed is below 0.01.
int ComputeFramesPerStep(double smoothed, int previous, double stepLength, float gameSpeed);
