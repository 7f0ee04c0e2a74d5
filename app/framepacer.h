#pragma once
// The main loop's frame pacing: while a game runs, its fixed steps follow their own clock, one
// step's length apart, and frames are drawn between them as often as the display shows them
// and as long as a frame ends before the next step;
// otherwise (no game, a paused game) a frame follows at the display's pace while the picture
// changes, and an idle loop waits for input or the next step's time instead of drawing. The host
// supplies the frames, the game's step and the clock, so the pacing runs on simulated time in
// tests.

// 1 for the first frame of a game step, 0 for the others.
extern bool gFirstFrame;

class FramePacer {
 public:
  class Host {
   public:
    virtual ~Host() = default;
    // One pass of the frame: input, console, game update (with the game's step when first) and,
    // when the picture changed, its drawing; false when the program is to end.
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
    // Sleeps for about the seconds given, or less when input arrives.
    virtual void WaitForInput(double seconds) = 0;
    // Seconds between two pictures of the display (its refresh period); 0 without a display.
    virtual double GetFrameInterval() = 0;
    // Whether the last Frame drew a picture.
    virtual bool WasFrameDrawn() = 0;
    // The frame step fraction, the share of a step that one frame's time is, for the world's
    // objects: each adds it to its render interpolation factor once per frame.
    virtual void SetFrameShare(float share) = 0;
  };

  explicit FramePacer(Host& host) : mHost(host) {}

  // One frame of the loop and the wait after it; false when a frame asked to end the program.
  bool Pass();
  // Waits until the clock reaches the time by sleeping. Returns at once when the time has passed.
  void WaitUntil(double time);

  // The time of the next fixed step while a game runs.
  double GetNextStepTime() const { return mNextStep; }

 private:
  bool IdlePass();
  void ShareFrame(double start, double stepLength);

  Host& mHost;
  bool mStepping = false;
  double mNextStep = 0.0;
  double mLastFrameStart = -1.0;
  double mFrameGap = 0.0;
  double mFrameCost = 0.0;  // how long the last frame between steps took
};
