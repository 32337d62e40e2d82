#pragma once
// Keeps the player's spawning within what the world can step. Piles of bodies dropped on one
// point make every pair a contact (a thousand crates there are half a million contacts a step),
// so a spot that is taken moves the new object to the nearest free spot around it, or refuses
// it; a frame adds at most a budget of new bodies, the rest wait for the next frames in order;
// and the world holds at most a fixed number of bodies, so memory stays bounded whatever the
// player does. Every refusal tells the player why (a notification, at most one a frame each).
#include <cstdint>
#include <deque>
#include <string>

#include "platform/Math.h"

namespace engine {
class GameObject;
class Scene;
struct Template;
}  // namespace engine

namespace game {

struct CrowdLimits {
  int bodiesPerFrame = 48;   // new rigid bodies one frame may add (a person is about 15)
  int maxLiveBodies = 2500;  // bodies in the world past which nothing more is spawned
  int maxWaiting = 256;      // spawns that may wait for later frames; more are refused
  int searchRings = 6;       // rings of neighbouring spots tried around a taken drop point
};

class CrowdGuard {
 public:
  enum class Verdict { Now, Later, Refused };
  struct Waiting {
    std::string asset;
    bool flipped = false;
    engine::Vec2 point;
    int bodies = 1;
  };

  CrowdLimits limits;

  // Starts a frame's budget. The catalog calls it from its frame hook, before it makes what
  // waits: what is made from there until the next frame hook is stepped together.
  void BeginFrame();
  // The rigid bodies a template makes (at least 1: every spawn costs something).
  static int BodiesIn(const engine::Template& t);

  // May a spawn of this many bodies happen now? Later means it has been put in the queue.
  Verdict Admit(engine::Scene& scene, const Waiting& spawn);
  // Moves a just-made object off a taken spot. False when no spot nearby is free: the caller
  // refuses it. The drop point itself counts as taken only by other moving bodies (a drop that
  // touches the floor is the player's choice); a spot found nearby must be clear of everything.
  bool Place(engine::GameObject& object, const std::string& asset);
  // True (and the player told) when the world already holds all the bodies it may: for spawns
  // whose size is known only once made (saved contraptions).
  bool Full(engine::Scene& scene, const std::string& what);
  // The next waiting spawn whose turn has come this frame, or false.
  bool NextDue(Waiting& out);

  size_t waiting() const { return queue_.size(); }
  int bodiesThisFrame() const { return spent_; }
  uint64_t refusedForRoom() const { return refusedRoom_; }
  uint64_t refusedForCap() const { return refusedCap_; }

 private:
  int WaitingBodies() const;
  void Tell(const engine::Scene& scene, int reason, const std::string& text);

  std::deque<Waiting> queue_;
  long frame_ = 0;
  int spent_ = 0;
  long toldFrame_[3] = {-1, -1, -1};
  uint64_t refusedRoom_ = 0, refusedCap_ = 0;
};

}  // namespace game
