#pragma once
// UdpBroadcastSocket: sends key/value queries (to one address or as a
// broadcast) and answers, and hands what arrives to its listener: a query with
// a list for the listener's answers, which go straight back to the asker; an
// answer, when it carries the id of the last query sent (or any id, when the
// socket accepts any), with the seconds since that send. It has no thread:
// the main thread polls it once per frame.
//
// Objects come from a pool: CreateUdpSocket and ReleaseUdpSocket.
#include <vector>

#include "net/keyvaluemessage.h"

class UdpSocketListener {
 public:
  virtual ~UdpSocketListener() = default;
  // The socket releases the message after the call.
  virtual void OnAnswer(const char* sender, KeyValueMessage* answer, float secondsSinceSend) = 0;
  // Answers added to the list are sent to the asker, the last one first, and
  // released by the socket.
  virtual void OnQuery(const char* sender, KeyValueMessage* query, std::vector<KeyValueMessage*>& answers) = 0;
};

class UdpBroadcastSocket {
 public:
  virtual ~UdpBroadcastSocket() = default;

  // Binds the port on every local address (broadcast on, address reuse on);
  // false without a listener, with port 0 or when a socket call fails; true
  // at once when open.
  virtual bool Open(int port, UdpSocketListener* listener, bool acceptAnyId) = 0;
  // As Open, on a port the system chooses (without address reuse): a socket that only asks
  // gets the answers to its queries alone.
  virtual bool OpenAnyPort(UdpSocketListener* listener, bool acceptAnyId) = 0;
  // The bound port; 0 while closed.
  virtual int GetPort() const = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Sends the message as a query to the port at the dotted address, or as a
  // broadcast when the address is empty or not dotted; a fresh query id
  // unless keepId is set. False for texts of 0 or more than 2047 bytes.
  virtual bool Send(int port, const KeyValueMessage* message, const char* address, bool keepId) = 0;
  // Handles at most one waiting datagram; false only when the socket fails.
  virtual bool Poll() = 0;
  virtual uint16_t GetLastQueryId() const = 0;
};

// Null when the pool is exhausted.
UdpBroadcastSocket* CreateUdpSocket();
void ReleaseUdpSocket(UdpBroadcastSocket* socket);
