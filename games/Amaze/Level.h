// The rules of a maze level: loads the maze file, builds walls, floor cells and the car, and on
// a swipe slides the car until the next cell is a wall, painting each cell it enters with a
// strip that grows behind it. Won (through the controller) when every floor cell is painted.
//
// Cell (x, y) has its centre at (x + 0.5, 0, y + 0.5); y grows along +z. The grid includes a
// border of walls, so it is the file's inner size plus two each way.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "games/Amaze/GameItem.h"
#include "games/Amaze/MazeFile.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Ref.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace Amaze {

class Car;
class FillBlock;
class FloorBlock;

class Level : public GameItem {
 public:
  enum class State : int { IDLE = 0, SLIDE = 1, END = 2 };
  static constexpr float SWIPE_LIMIT = 0.4f;

  // Level set-up values.
  float slideSpeed = 14;  // cells per second
  engine::Ref<Game> _game;
  std::string blockTemplate = "Block", floorBlockTemplate = "FloorBlock", fillBlockTemplate = "FillBlock";
  engine::Ref<engine::Transform> blockRoot, objectRoot, itemRoot;
  std::vector<std::string> carNames;
  std::vector<engine::Color> colors;
  engine::Ref<engine::Camera> gameCamera;
  std::string dataPath;  // asset path of the maze file, e.g. "Amaze/Maze1.txt"
  // Where a malformed maze file is reported (one line naming the file and line); Error log by default.
  std::function<void(const std::string& why)> onReject;

  std::string templatePath;
  std::map<std::string, std::string> templateCache;  // name -> the template path it was found at

  int width = 0, height = 0;
  std::vector<bool> markers;
  std::vector<engine::Ref<FillBlock>> fillBlocks;
  std::vector<engine::Ref<FloorBlock>> floorBlocks;
  int x = 0, y = 0;
  engine::Ref<Car> car;
  engine::Color fillColor = engine::Color::white();
  int totalFillBlocks = 0, numFillBlocks = 0;
  State state = State::IDLE;
  int slideDir = 0, slideDistance = 0, slideBlock = 0;
  float slideBlockProgress = 0;
  bool newFill = false;
  engine::Ref<FillBlock> curFillBlock;
  bool isDragging = false;
  engine::Vector3 startDragPosition;

  void UpdateGame(float dt) override;
  void ProcessPointerDown(engine::PointerEventData& data);
  void ProcessDrag(engine::PointerEventData& data);
  void ProcessPointerUp(engine::PointerEventData& data);
  void MarkObstacle(int cx, int cy);
  // The floor point (y = 0) under a screen point; false when the camera ray never meets it.
  bool GetGroundPosition(engine::Vector2 screen, engine::Vector3& out) const;
  void SetTemplatePath(const std::string& path) { templatePath = path; }
  bool GetTemplate(const std::string& name, std::string& path);
  engine::GameObject* SpawnObject(const std::string& name, engine::Vector3 position, engine::Transform* parent);
  void Slide(int dir);
  // Builds the level from parsed maze data (what loading the file does once it is read).
  void Build(const MazeData& maze);

  bool IsWall(int cx, int cy) const;
  bool IsPainted(int cx, int cy) const;
  // Cells a slide from (cx, cy) in that direction can enter.
  int SlideLength(int cx, int cy, int dir) const;

 protected:
  void Start() override;

 private:
  void LoadLevel();
  void SetState(State next);
  // A strip in that cell; `scored` raises the score (every cell but the start one).
  void SpawnFill(int cx, int cy, int dir, bool scored);
  int Index(int cx, int cy) const { return cy * width + cx; }
  bool Inside(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < width && cy < height; }
};

// Forwards the input surface's pointer events to the level.
class InputSurface : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
 public:
  engine::Ref<Level> level;
  void OnPointerDown(engine::PointerEventData& d) override;
  void OnDrag(engine::PointerEventData& d) override;
  void OnPointerUp(engine::PointerEventData& d) override;
};

}  // namespace Amaze
