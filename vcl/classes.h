// The roots of the class library: objects, and components that own other components.
#pragma once

#include <memory>
#include <vector>

class TObject {
 public:
  virtual ~TObject() = default;
};

// A component belongs to its owner, which frees it, newest first, when it is freed itself.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner) {
    if (AOwner) {
      AOwner->owned_.emplace_back(this);
    }
  }
  ~TComponent() override { DestroyComponents(); }
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

 protected:
  void DestroyComponents() {
    while (!owned_.empty()) {
      owned_.pop_back();
    }
  }

 private:
  std::vector<std::unique_ptr<TComponent>> owned_;
};
