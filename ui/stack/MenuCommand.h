#pragma once
// Requests that wait for the view stack to be ready; run in arrival order, one per frame.
#include <functional>
#include <string>

#include "framework/views/UILayer.h"
#include "platform/engine/object/Ref.h"

class UIManager;
class UIView;

class MenuCommand {
 public:
  virtual ~MenuCommand() = default;
  virtual void Run(UIManager& manager) = 0;
};

class PushMenuCommand final : public MenuCommand {
 public:
  PushMenuCommand(std::string p, UILayer l, std::function<void(UIView*)> cb)
      : path(std::move(p)), layer(l), callback(std::move(cb)) {}
  void Run(UIManager& manager) override;
  std::string path;
  UILayer layer;
  std::function<void(UIView*)> callback;
};

class PopMenuCommand final : public MenuCommand {
 public:
  PopMenuCommand(UILayer l, std::function<void()> cb) : layer(l), callback(std::move(cb)) {}
  // Pops `view` only, wherever it is in the stack.
  PopMenuCommand(UIView* view, UILayer l, std::function<void()> cb)
      : layer(l), callback(std::move(cb)), targeted(true), target(view) {}
  void Run(UIManager& manager) override;
  UILayer layer;
  std::function<void()> callback;
  bool targeted = false;
  engine::Ref<UIView> target;
};

class GetTopMenuCommand final : public MenuCommand {
 public:
  GetTopMenuCommand(UILayer l, std::function<void(UIView*)> cb) : layer(l), callback(std::move(cb)) {}
  void Run(UIManager& manager) override;
  UILayer layer;
  std::function<void(UIView*)> callback;
};
