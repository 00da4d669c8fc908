#pragma once
#include <vector>

#include "base/tickable.h"

namespace demo {

/// Ticks its members in list order. Does not own them.
class TickGroup : public Tickable {
  public:
    void add(Tickable* member) { members.push_back(member); }
    void tick() override {
        for (Tickable* member : members) member->tick();
    }
    void prepareTick() override {
        for (Tickable* member : members) member->prepareTick();
    }
    void preparePicture(float alpha) override {
        for (Tickable* member : members) member->preparePicture(alpha);
    }

    std::vector<Tickable*> members;
};

}  // namespace demo
