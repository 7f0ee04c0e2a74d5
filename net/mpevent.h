#pragma once
// MPEvent: the base of the multiplayer events that host and clients exchange.
// On the wire an event is its type number followed by its own fields; the
// receiver makes the event of that number, reads it and executes it.
class Archive;

class MPEvent {
 public:
  // The player index of the host: the sender of every event a client gets
  // from the session's host.
  static constexpr int kHost = 0;

  explicit MPEvent(int type) : mType(type) {}
  virtual ~MPEvent();
  MPEvent(const MPEvent&) = delete;
  MPEvent& operator=(const MPEvent&) = delete;

  int GetType() const { return mType; }
  virtual const char* GetName() const = 0;
  // Runs the event on the receiving machine; sender is the player index of
  // the peer it came from.
  virtual void Execute(int sender) = 0;
  // The event's own fields; false when the stream refused or ended.
  virtual bool Write(Archive& stream) = 0;
  virtual bool Read(Archive& stream) = 0;
  // True for the kinds a client sends its host: the reader then gives the event the sender's
  // player index before it reads it.
  virtual bool WantsSender() const { return false; }

 private:
  int mType;
};
