#pragma once
// MPGameListener: what the session links need of the game session. The game
// (VI3::Game) implements it; the links call it on the main thread, inside
// their Poll.
class MemoryArchive;

class MPGameListener {
 public:
  virtual ~MPGameListener() = default;

  // The game mode by number; only the host lobby (7) admits clients.
  virtual int GetGameMode() const = 0;
  // Occupied player slots (the host's included) and the session's maximum.
  virtual int GetNumPlayers() const = 0;
  virtual int GetMaxPlayers() const = 0;

  // Host: a client was admitted to the slot (0 to 2, player slot + 1), or has
  // gone; a batch arrived from the player.
  virtual void OnClientConnected(int slot) = 0;
  virtual void OnClientDisconnected(int slot) = 0;
  virtual void OnClientData(int player, MemoryArchive& archive) = 0;
  // Writes the batch that refuses a client with the text id.
  virtual void WriteDisconnectionReason(const char* textId, MemoryArchive& archive) = 0;

  // Client: the connect's outcome, a batch from the host, the end.
  virtual void OnConnectedToServer(bool success) = 0;
  virtual void OnServerData(MemoryArchive& archive) = 0;
  virtual void OnServerConnectionLost() = 0;
};
