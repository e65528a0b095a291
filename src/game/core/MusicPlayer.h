#pragma once
// The background music as the game manager starts it (presentation/MusicController implements it).
namespace game {

class MusicPlayer {
public:
  virtual bool IsPlaying() const = 0;
  virtual void PlayMusic() = 0;

protected:
  ~MusicPlayer() = default;
};

} // namespace game
